#include "ProgramFixture.h"

#include <memory>

#include "audio/AudioInstall.h"
#include "audio/PlayMusic.h"
#include "audio/SoundGlobals.h"
#include "graphics/KDisplay.h"
#include "graphics/KFont.h"
#include "input/KControls.h"
#include "platform/headless/VirtualAudioSample.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "shell/Preferences.h"
#include "shell/ShellGlobals.h"
#include "shell/SoundBank.h"
#include "shell/TopLevelFlow.h"

namespace {

// The menu click is the bank's 27th entry; every entry makes one voice, in load order.
constexpr size_t ClickVoice = 26;

void ResetProcessState()
{
    ResetSessionGlobals();
    preferences = PreferenceGlobals();
    shellGlobals = ShellGlobals();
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
    headless.window.SetFrameHook([this] { OnFrame(); });
}

ProgramFixture::~ProgramFixture()
{
    headless.window.SetFrameHook({});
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
    while (next < script.size() && script[next]())
        ++next;
    if (next >= script.size() || frames >= frameLimit)
        headless.window.RequestClose();
}

void ProgramFixture::Do(std::function<void()> action)
{
    Then([action = std::move(action)] {
        action();
        return true;
    });
}

void ProgramFixture::WaitFrames(int count)
{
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

void ProgramFixture::Tap(KKey key)
{
    Key(key, true);
    WaitFrames(3);
    Key(key, false);
    WaitFrames(3);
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
    return voices.size() > ClickVoice ? voices[ClickVoice]->TimesPlayed() : 0;
}

bool ProgramFixture::FrameCleared(float r, float g, float b) const
{
    for (const platform::headless::DrawRecord& draw : headless.renderer.Draws())
        if (draw.kind == platform::headless::DrawRecord::Kind::Clear && draw.color == platform::Color{r, g, b, 1.0f})
            return true;
    return false;
}
