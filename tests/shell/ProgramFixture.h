#pragma once

#include <functional>
#include <vector>

#include "ShellFixture.h"
#include "input/KKey.h"
#include "session/LevelModel.h"
#include "platform/headless/VirtualAudio.h"

// Plays the whole program on the headless backends from a script: each step runs at a frame end
// (or while the program waits for input) and says when it is done, so a test reads as what a
// player does. The audio is the virtual device, the data the build's own.
class ProgramFixture : public ShellFixture {
protected:
    using Step = std::function<bool()>;

    ProgramFixture();
    ~ProgramFixture() override;

    // Runs the program with the launcher answered by these clicks; returns its exit code. When
    // the script has run out or frameLimit frame ends have passed, the window is closed.
    int RunProgramWith(std::vector<int> launcherClicks);

    // Route 1 ("eagle") made of these levels.
    void WriteEagleRoute(const std::vector<LevelData>& levels);
    // A level that never ends: its one wave waits for a time the level clock never reaches.
    static LevelData EndlessLevel();

    // Script steps.
    void Then(Step step) { script.push_back(std::move(step)); }
    void Do(std::function<void()> action);
    void WaitFrames(int frames);
    void WaitUntil(std::function<bool()> condition);
    void Key(KKey key, bool down);
    void Tap(KKey key);  // down for a few frames, then up for a few
    void Mouse(int x, int y, bool button = false);
    void Click(int x, int y);  // the button held there for a few frames, then let go
    void CloseWindow();

    // What the frame being ended drew: a clear in this colour.
    bool FrameCleared(float r, float g, float b) const;
    // A clear in the main menu's page colour: the menu is on show.
    bool MenuPageShown() const;
    // Times the menu click ("gotbonus.wav") has played so far.
    int ClickCount() const;
    int FramesRun() const { return frames; }
    bool ScriptFinished() const { return next >= script.size(); }

    int frameLimit = 20000;
    platform::VirtualAudio* audio = nullptr;

private:
    void OnFrame();

    std::vector<Step> script;
    size_t next = 0;
    int frames = 0;
};
