// Any bytes as a content file of the level tool: a level or dive path, in text or binary form, and
// a route list beside the shipped level texts. Reading either refuses with a ContentError or gives
// a level that the checks can judge and whose text is exact: it compiles back to the same bytes.
// A text the tool itself compiled must always have such a text; only a binary file may hold
// values that no text can carry.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "AlienPictures.h"
#include "Checks.h"
#include "ContentError.h"
#include "ContentFiles.h"
#include "FuzzSupport.h"
#include "RouteText.h"

using namespace leveltool;

namespace {

namespace fs = std::filesystem;

const AlienPictures* pictures = nullptr;
const MusicTracks* music = nullptr;

void CheckContent(const fs::path& file)
{
    LoadedContent loaded;
    try {
        loaded = LoadContent(file, *pictures);
    } catch (const ContentError&) {
        return;
    }
    const bool isLevel = loaded.kind == ContentKind::Level;
    const std::vector<Finding> findings = isLevel ? CheckLevel(*loaded.level) : CheckDivePath(*loaded.path);
    for (const Finding& finding : findings)
        Describe(finding, loaded.source.file, &loaded.source);
    try {
        isLevel ? ExactLevelText(*loaded.level, *pictures) : ExactDivePathText(*loaded.path, *pictures);
    } catch (const ContentError& error) {
        if (loaded.fromText)
            fuzzing::Broken(error.what(), __FILE__, __LINE__);
    }
}

void CheckRoute(const fs::path& file)
{
    try {
        RouteIniText(ReadRoute(file, *music));
    } catch (const ContentError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    pictures = new AlienPictures(AlienPictures::FromDataFolder(fuzzing::GeneratedData()));
    const fs::path levels = fs::path(QUORVEX_CONTENT_DIR) / "levels";
    music = new MusicTracks(ReadMusicTracks(levels / "music.toml"));
    const fs::path route = fuzzing::WorkFolder() / "eagle";
    fs::create_directories(route);
    for (const auto& entry : fs::directory_iterator(levels / "eagle"))
        fs::create_symlink(entry.path(), route / entry.path().filename());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckContent(fuzzing::WriteInput("content.toml", data, size));
    CheckRoute(fuzzing::WriteInput("eagle/route.toml", data, size));
    return 0;
}
