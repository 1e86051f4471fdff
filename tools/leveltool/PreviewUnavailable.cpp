// The Windows build's level tool: its review pictures are drawn with cairo, which that build
// does not have. Everything else of the tool works as on Linux.
#include "ContentError.h"
#include "Preview.h"

namespace leveltool {

namespace {

[[noreturn]] void NoPictures(const std::filesystem::path& png)
{
    throw ContentError(png.string() + ": this build of the level tool draws no review pictures (the Linux build does)");
}

}  // namespace

void PreviewLevel(const LevelData&, const AlienPictures&, const LevelNotes&, const std::filesystem::path& png)
{
    NoPictures(png);
}

void PreviewDivePaths(const std::vector<NamedDivePath>&, const std::filesystem::path& png)
{
    NoPictures(png);
}

void ReleaseTextCaches() {}

}  // namespace leveltool
