/*
 * Plays the whole program against headless services, steered by a script. The step methods only
 * queue work; it runs from the window's frame hook once RunProgramWith has started the program, so
 * a test queues its steps first. When the script is finished, or the frame limit is reached, the
 * hook asks the window to close. Other helpers write level files and read back what was drawn or
 * played.
 */
#include "ProgramFixture.h"

#include <cstring>
#include <memory>
#include <string>

#include "audio/AudioInstall.h"
#include "audio/PlayMusic.h"
#include "audio/SoundGlobals.h"
#include "graphics/KDisplay.h"
#include "graphics/KFont.h"
#include "input/KControls.h"
#include "player/ControlBindings.h"
#include "platform/headless/VirtualAudioSample.h"
#include "session/LevelFile.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "shell/MenuPage.h"
#include "shell/Preferences.h"
#include "shell/ShellGlobals.h"
#include "shell/SoundBank.h"
#include "shell/TopLevelFlow.h"

namespace {

// The menu click is the bank's 27th entry; every entry makes one voice, in load order.
constexpr size_t ClickVoice = 26;

// These globals outlive a test, so the fixture resets them both before and after one.
void ResetProcessState()
{
    ResetSessionGlobals();
    preferences = PreferenceGlobals();
    shellGlobals = ShellGlobals();
    controlBindings = DefaultBindings();
    displayState = DisplayState();
    soundGlobals.MusicVolume = 100;
    soundGlobals.EffectsVolume = 100;
}

}  // namespace

ProgramFixture::ProgramFixture()
{
    UseGameData();
    audio = &InstallVirtualAudioDevice();
    ResetProcessState();
    // The hook holds this fixture's address, which is why the destructor takes it off first.
    headless.window.SetFrameHook([this] { OnFrame(); });
}

ProgramFixture::~ProgramFixture()
{
    headless.window.SetFrameHook({});
    // Both deletes must come before the resets that follow them: those overwrite the pointers,
    // which would otherwise leak or be left dangling.
    delete musicGlobals.CurrentMusic;
    musicGlobals = MusicGlobals();
    delete shellGlobals.MainFont;  // kept to the process's end by the game
    ResetProcessState();
}

int ProgramFixture::RunProgramWith(std::vector<int> launcherClicks)
{
    headless.dialogs.SetDialogClicks(std::move(launcherClicks));
    return RunProgram();
}

void ProgramFixture::OnFrame()
{
    ++frames;
    // Runs as many steps as are ready within one frame. A step that returns false stays current
    // and is tried again on the next frame.
    while (next < script.size() && script[next]())
        ++next;
    // The limit ends a run whose condition never comes true, leaving steps unplayed.
    if (next >= script.size() || frames >= frameLimit)
        headless.window.RequestClose();
}

void ProgramFixture::Do(std::function<void()> action)
{
    // Returning true lets the script move on within the same frame, so neighbouring actions share
    // one.
    Then([action = std::move(action)] {
        action();
        return true;
    });
}

void ProgramFixture::WaitFrames(int count)
{
    // Copies of the step share this counter. With 3 it reads 3, 2 and 1 on three frames and passes
    // on the next, so the following step runs three frames later; 0 passes at once.
    auto left = std::make_shared<int>(count);
    Then([left] { return (*left)-- <= 0; });
}

void ProgramFixture::WaitUntil(std::function<bool()> condition)
{
    Then(std::move(condition));
}

void ProgramFixture::Key(KKey key, bool down)
{
    Do([this, key, down] { headless.input.SetKey(KKeyScancode(key), down); });
}

// The waits keep press and release in separate frames, so two taps of one key count as two
// presses. One tap takes six frames.
void ProgramFixture::Tap(KKey key)
{
    Key(key, true);
    WaitFrames(3);
    Key(key, false);
    WaitFrames(3);
}

// Unlike Tap, there is no wait after the release; the caller adds one if the program has to see it
// first.
void ProgramFixture::Click(int x, int y)
{
    Mouse(x, y, true);
    WaitFrames(3);
    Mouse(x, y, false);
}

void ProgramFixture::Mouse(int x, int y, bool button)
{
    Do([this, x, y, button] { headless.input.SetMouse(x, y, button); });
}

void ProgramFixture::CloseWindow()
{
    Do([this] { headless.window.RequestClose(); });
}

int ProgramFixture::ClickCount() const
{
    const auto& voices = audio->Samples();
    // Gives 0 while the bank has not yet made its 27th voice.
    return voices.size() > ClickVoice ? voices[ClickVoice]->TimesPlayed() : 0;
}

bool ProgramFixture::FrameCleared(float r, float g, float b) const
{
    for (const platform::headless::DrawRecord& draw : headless.renderer.Draws())
        if (draw.kind == platform::headless::DrawRecord::Kind::Clear && draw.color == platform::Color{r, g, b, 1.0f})
            return true;
    return false;
}

bool ProgramFixture::MenuPageShown() const
{
    // The menu is recognised by its clear colour alone. FrameCleared compares floats exactly, so
    // the channels have to be scaled just as the page scales them.
    constexpr menupage::Rgb8 page = menupage::pageColour;
    return FrameCleared(page.r / 255.0f, page.g / 255.0f, page.b / 255.0f);
}

// Writes the files at once instead of queuing a step, so they are in place before the program
// starts. Numbering begins at 1: the first level gives level1.lev and the entries L1, B1=0 and
// S1=1.
void ProgramFixture::WriteEagleRoute(const std::vector<LevelData>& levels)
{
    std::string ini = "[DATA]\r\n";
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string name = "data\\levels\\eagle\\level" + std::to_string(i + 1) + ".lev";
        const std::vector<std::byte> image = WriteLevelImage(levels[i]);
        WriteBytes(name, {reinterpret_cast<const unsigned char*>(image.data()),
                          reinterpret_cast<const unsigned char*>(image.data()) + image.size()});
        ini += "L" + std::to_string(i + 1) + "=" + name + "\r\nB" + std::to_string(i + 1) + "=0\r\nS" +
               std::to_string(i + 1) + "=1\r\n";
    }
    WriteBytes("data\\levels\\eagle\\levels.ini", {ini.begin(), ini.end()});
}

// One layer with one active alien and a start time of -100, for games that should go on without
// its wave arriving.
LevelData ProgramFixture::EndlessLevel()
{
    LevelData level;
    level.layerCount = 1;
    std::strncpy(level.levelName.data(), "Endless", level.levelName.size() - 1);
    level.layers[0].startTime = -100;
    level.layers[0].aliens[0].kind = 1;
    level.layers[0].aliens[0].active = 1;
    level.layers[0].aliens[0].width = 40;
    level.layers[0].aliens[0].height = 40;
    return level;
}
