/*
 * Gives a fuzz target somewhere to write its input and a game to load it into. A target usually
 * calls UseGeneratedData first, which links the data set into the work folder and makes that the
 * game's base folder, then builds a HeadlessGame, whose constructor loads from there. WriteInput
 * then places each input in the same folder for a loader to open by path. The game's state lives
 * in process-wide globals, which HeadlessGame fills and resets.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "audio/AudioInstall.h"
#include "audio/KSample.h"
#include "audio/PlayMusic.h"
#include "graphics/KDisplay.h"
#include "graphics/KFont.h"
#include "graphics/KGraphic.h"
#include "platform/Platform.h"
#include "shell/ShellGlobals.h"
#include "shell/SoundBank.h"
#include "system/KSystem.h"
#include "MakeTemporaryFolder.h"

namespace fuzzing {

namespace {

namespace fs = std::filesystem;

class TemporaryFolder {
public:
    TemporaryFolder()
    {
        path = MakeTemporaryFolder("quorvex-fuzz");
        owner = getpid();
    }
    ~TemporaryFolder()
    {
        // A forked child must not take its parent's folder away.
        if (getpid() != owner)
            return;
        // The error code overload keeps a failed removal from throwing out of a destructor, which
        // would end the process.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
    pid_t owner = 0;
};

bool IsOrHolds(const fs::path& entry, const fs::path& own)
{
    // True when entry runs out first, compared name by name: for own "gfx/fonts", "gfx" matches,
    // but "gf" and "gfx/fonts/a" do not.
    const auto [entryEnd, ownAt] = std::mismatch(entry.begin(), entry.end(), own.begin(), own.end());
    return entryEnd == entry.end();
}

// Links every entry of source into target, except those that are or hold one of the own
// folders: those are made and filled the same way.
void LinkTree(const fs::path& source, const fs::path& target, const fs::path& relative,
              const std::vector<fs::path>& own)
{
    fs::create_directories(target);
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
        const fs::path name = entry.path().filename();
        const fs::path inner = relative / name;
        const bool opened = std::any_of(own.begin(), own.end(),
                                        [&](const fs::path& folder) { return IsOrHolds(inner, folder); });
        if (opened && entry.is_directory())
            LinkTree(entry.path(), target / name, inner, own);
        else
            fs::create_symlink(entry.path(), target / name);
    }
}

}  // namespace

const fs::path& WorkFolder()
{
    // Made on the first call and destroyed at normal exit; abort skips that, so a crashing run
    // leaves its folder behind.
    static const TemporaryFolder folder;
    return folder.path;
}

std::string WriteInput(std::string_view relativePath, const uint8_t* data, size_t size)
{
    const fs::path path = WorkFolder() / relativePath;
    // A parent that is itself a link would lead the write into the generated set, so such a folder
    // must be among UseGeneratedData's ownFolders.
    fs::create_directories(path.parent_path());
    // Never through a link into the generated data set.
    fs::remove(path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path.string();
}

fs::path GeneratedData()
{
    return QUORVEX_SEED_DATA;
}

void UseGeneratedData(std::initializer_list<std::string_view> ownFolders)
{
    const fs::path data = GeneratedData();
    if (!fs::is_directory(data / "sprites")) {
        std::fprintf(stderr, "no generated data set in %s: build the data target first\n", data.c_str());
        std::exit(2);
    }
    std::vector<fs::path> own;
    for (std::string_view folder : ownFolders)
        own.emplace_back(folder);
    // Once per process: create_symlink throws when the name already exists.
    LinkTree(data, WorkFolder() / "data", {}, own);
    KSystem::SetBaseFolder(WorkFolder().c_str());
}

HeadlessGame::HeadlessGame(Sound sound)
{
    // Chosen before LoadSoundBank, so that the sounds load against the right device or none.
    if (sound == Sound::VirtualDevice)
        InstallVirtualAudioDevice();
    else
        platform::Current().audio = nullptr;
    headless.renderer.SetRecording(false);
    display = std::make_unique<KDisplay>();
    shellGlobals.TheDisplay = display.get();
    display->CreateGameWindow(800, 600, 16, true, "Quorvex");
    LoadSoundBank();
    mainFont = std::make_unique<KFont>(KSystem::MakePath("data\\gfx\\trebuchet.tga"), TrebuchetCharTable);
    shellGlobals.MainFont = mainFont.get();
}

HeadlessGame::~HeadlessGame()
{
    // The body runs before the members go, so music and sounds are freed while headless still
    // exists.
    delete musicGlobals.CurrentMusic;
    musicGlobals = MusicGlobals();
    FreeSoundBank();
    // Drops the raw pointers to the display and font before their owners destroy them.
    shellGlobals = ShellGlobals();
}

void Broken(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, condition);
    std::abort();
}

}  // namespace fuzzing
