#pragma once

#include <cstdint>
#include <optional>

#include "FrameInput.h"
#include "ReplayFile.h"

namespace sim {

// Which screen the last frame showed, told from the game's state (the pause from the input that
// toggles it).
enum class Screen { session, pause, gameOver, congratulations, menu };

const char* ScreenName(Screen screen);

// What the summary reports about a run, kept up to date frame by frame.
struct RunStats {
    int64_t frames = 0;
    int32_t levelReached = 0;
    int32_t levelsCleared = 0;
    bool routeFinished = false;
    int32_t score = 0;
    int32_t continues = 0;
    int32_t shipLosses = 0;
    bool sessionSeen = false;  // a game session has run
};

// Follows the run from the game's state after every frame: levels started and cleared, ships
// lost, continues, the screen on show.
class RunTracker {
public:
    // Once per presented frame, with the number of frames presented so far and the clock value
    // the frame ran with. A level that started during the frame (the first one too, a restart
    // after a continue too) is returned with the clock value its random numbers were seeded from.
    std::optional<LevelSeed> Observe(int64_t frames, uint32_t clock);
    // The input that the next frame is played with (P toggles the pause).
    void NextInput(const FrameInput& input);

    Screen CurrentScreen() const { return screen; }
    const RunStats& Stats() const { return stats; }

private:
    Screen ScreenFromState() const;
    void FollowShip();

    RunStats stats;
    Screen screen = Screen::menu;
    int32_t lastLevel = 0;
    bool shipWasAlive = false;
    bool paused = false;
};

}  // namespace sim
