/*
 * Each picture writer turns a drawn Picture into pixels, writes them under the data or resources
 * folder and hands the same pixels to Remember, which collects them until TakeEntries empties the
 * list. Game paths go through DataFile, resource names are joined to their folder directly. Only
 * the list is shared between threads and locked; the file writing happens outside the lock.
 */
#include "Output.h"

#include "ImageFiles.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace picturegen {

std::filesystem::path Output::DataFile(const std::string& gamePath) const
{
    std::string relative = gamePath;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    const std::string prefix = "data/";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It is case-sensitive and runs after the slashes are turned: "data\gfx\mouse.tga" becomes
    // "gfx/mouse.tga" under the data folder.
    if (relative.rfind(prefix, 0) != 0) {
        throw std::runtime_error("not a data path: " + gamePath);
    }
    return folders.data / relative.substr(prefix.size());
}

void Output::Tga(const std::string& gamePath, Picture& picture, const std::string& group)
{
    RgbaImage image = picture.ToRgba();
    // Transparent pixels come out of ToRgba black; two passes carry the edge colours outwards, so
    // that smoothing at the rim does not mix in black.
    BleedEdges(image, 2);
    WriteTga(DataFile(gamePath), image);
    Remember(group, gamePath, std::move(image), false);
}

void Output::Bmp(const std::string& gamePath, Picture& picture, const std::string& group)
{
    RgbaImage image = picture.ToRgba(true);
    WriteBmp(DataFile(gamePath), image);
    Remember(group, gamePath, std::move(image), false);
}

void Output::Jpeg(const std::string& gamePath, Picture& picture, const std::string& group)
{
    RgbaImage image = picture.ToRgba(true);
    WriteJpeg(DataFile(gamePath), image, 92);
    Remember(group, gamePath, std::move(image), false);
}

void Output::Text(const std::string& gamePath, const std::string& text)
{
    const std::filesystem::path path = DataFile(gamePath);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // A file that could not be opened also leaves the stream failed, so this one test covers that
    // too.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void Output::ResourcePng(const std::string& name, Picture& picture, const std::string& group)
{
    WritePng(folders.resources / name, picture);
    Remember(group, "resources/" + name, picture.ToRgba(), false);
}

void Output::ResourceBmp(const std::string& name, Picture& picture, const std::string& group)
{
    RgbaImage image = picture.ToRgba(true);
    WriteBmp(folders.resources / name, image);
    Remember(group, "resources/" + name, std::move(image), false);
}

void Output::ReviewPage(const std::string& group, const std::string& label, Picture& picture)
{
    Remember(group, label, picture.ToRgba(), true);
}

void Output::Remember(const std::string& group, const std::string& label, RgbaImage image,
                      bool page)
{
    std::lock_guard lock(mutex);
    entries.push_back({group, label, std::move(image), page});
}

std::vector<ReviewEntry> Output::TakeEntries()
{
    std::lock_guard lock(mutex);
    std::vector<ReviewEntry> taken = std::move(entries);
    // A moved-from vector has no promised content, so it is cleared before the next entries
    // arrive.
    entries.clear();
    std::sort(taken.begin(), taken.end(), [](const ReviewEntry& a, const ReviewEntry& b) {
        return a.group != b.group ? a.group < b.group : a.label < b.label;
    });
    return taken;
}

}  // namespace picturegen
