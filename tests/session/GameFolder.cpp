/*
 * Gives a test a temporary game folder: the constructor creates it and makes it the KSystem base
 * folder, the write methods fill it through PathOf, and the destructor deletes it.
 */
#include "GameFolder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "system/KSystem.h"
#include "MakeTemporaryFolder.h"

GameFolder::GameFolder()
{
    root = MakeTemporaryFolder("quorvex-test");
    KSystem::SetBaseFolder(root.c_str());
}

GameFolder::~GameFolder()
{
    KSystem::SetBaseFolder(nullptr);
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::string GameFolder::PathOf(const std::string& gamePath) const
{
    std::string relative = gamePath;
    std::ranges::replace(relative, '\\', '/');
    return (root / relative).string();
}

void GameFolder::WriteBytes(const std::string& gamePath, std::span<const std::byte> bytes) const
{
    const std::filesystem::path path = PathOf(gamePath);
    // An ofstream does not create missing folders, so the parents are made first.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void GameFolder::WriteText(const std::string& gamePath, const std::string& text) const
{
    WriteBytes(gamePath, std::as_bytes(std::span(text.data(), text.size())));
}

void GameFolder::Remove(const std::string& gamePath) const
{
    std::filesystem::remove(PathOf(gamePath));
}
