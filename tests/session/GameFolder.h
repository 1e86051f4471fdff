#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

// A folder of its own under the system's temporary folder that stands in for the game's folder
// while it exists: game paths such as "data\levels\x.lev" resolve inside it.
class GameFolder {
public:
    GameFolder();
    ~GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;

    // The absolute path of a game path, with either separator.
    std::string PathOf(const std::string& gamePath) const;
    void WriteBytes(const std::string& gamePath, std::span<const std::byte> bytes) const;
    void WriteText(const std::string& gamePath, const std::string& text) const;
    void Remove(const std::string& gamePath) const;

private:
    std::filesystem::path root;
};
