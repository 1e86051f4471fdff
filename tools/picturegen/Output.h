#pragma once

#include "Picture.h"

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace picturegen {

// Where the generator writes: the game's data folder, the desktop resources, the review sheets,
// and where it reads its sources.
struct Folders {
    std::filesystem::path data;
    std::filesystem::path resources;
    std::filesystem::path review;
    std::filesystem::path content;
};

// One picture as the review sheets show it.
struct ReviewEntry {
    std::string group;
    std::string label;
    RgbaImage image;
    bool ownPage = false;  // a page of its own (annotated sheet, font sample) instead of a tile
};

// Writes the files of the picture set and remembers every picture for the review sheets.
// Shared by the worker threads.
class Output {
public:
    explicit Output(Folders folders) : folders(std::move(folders)) {}

    const Folders& Dirs() const { return folders; }
    // The file of a game path such as "data\gfx\mouse.tga".
    std::filesystem::path DataFile(const std::string& gamePath) const;

    void Tga(const std::string& gamePath, Picture& picture, const std::string& group);
    void Bmp(const std::string& gamePath, Picture& picture, const std::string& group);
    void Jpeg(const std::string& gamePath, Picture& picture, const std::string& group);
    void Text(const std::string& gamePath, const std::string& text);
    void ResourcePng(const std::string& name, Picture& picture, const std::string& group);
    void ResourceBmp(const std::string& name, Picture& picture, const std::string& group);
    void ReviewPage(const std::string& group, const std::string& label, Picture& picture);

    // Every entry so far, sorted by group and label so the sheets do not depend on threads.
    std::vector<ReviewEntry> TakeEntries();

private:
    void Remember(const std::string& group, const std::string& label, RgbaImage image, bool page);

    Folders folders;
    std::mutex mutex;
    std::vector<ReviewEntry> entries;
};

}  // namespace picturegen
