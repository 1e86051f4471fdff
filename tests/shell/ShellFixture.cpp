/*
 * Gives each shell test a game folder of its own and points the program's base folder at it, so
 * files written through game paths land there. The constructor prepares the folder and the
 * destructor removes it with everything made inside.
 */
#include "ShellFixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "shell/ShellGlobals.h"
#include "system/KSystem.h"
#include "MakeTemporaryFolder.h"

ShellFixture::ShellFixture()
{
    root = MakeTemporaryFolder("quorvex-shell");
    std::filesystem::create_directories(root / "data");
    KSystem::SetBaseFolder(root.c_str());
    // Globals outlive a single test in the same process, so they are put back to their starting
    // values here.
    shellGlobals = ShellGlobals();
}

ShellFixture::~ShellFixture()
{
    KSystem::SetBaseFolder(nullptr);
    // With an error code remove_all does not throw, and an exception leaving a destructor would
    // end the whole test run. Links are removed as links, so the build's data behind them stays.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

// Turns "data\x.stt" into root/data/x.stt. The path must be relative, since joining an absolute
// one would drop root.
std::string ShellFixture::PathOf(const std::string& gamePath) const
{
    std::string relative = gamePath;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return (root / relative).string();
}

void ShellFixture::WriteBytes(const std::string& gamePath, const std::vector<unsigned char>& bytes) const
{
    const std::filesystem::path path = PathOf(gamePath);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<unsigned char> ShellFixture::ReadBytes(const std::string& gamePath) const
{
    std::ifstream in(PathOf(gamePath), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool ShellFixture::Exists(const std::string& gamePath) const
{
    return std::filesystem::exists(PathOf(gamePath));
}

// Call it at most once per test: creating a link whose name already exists throws.
void ShellFixture::UseGameData() const
{
    const std::filesystem::path build = QUORVEX_BUILD_DIR;
    // Tests write their own routes: the build's stay untouched. The launcher's settings there are
    // the player's: a test starts without them, as on a new player's machine, and never writes
    // through a link into them.
    for (const auto& entry : std::filesystem::directory_iterator(build / "data"))
        if (entry.path().filename() != "levels" && entry.path().extension() != ".stt")
            std::filesystem::create_symlink(entry.path(), root / "data" / entry.path().filename());
    std::filesystem::create_directory_symlink(build / "resources", root / "resources");
}

std::filesystem::path ShellFixture::MakeFolder(const char* name)
{
    const std::filesystem::path folder = root / "elsewhere" / name;
    std::filesystem::create_directories(folder);
    return folder;
}
