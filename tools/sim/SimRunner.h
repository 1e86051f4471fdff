#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "FrameInput.h"
#include "FrameTrace.h"
#include "GameHost.h"
#include "MenuPilot.h"
#include "Player.h"
#include "ReplayFile.h"
#include "RunSummary.h"
#include "RunTracker.h"
#include "SimOptions.h"

namespace sim {

// The process's exit code: 0 for a run that ended normally (the frame limit, the route's end, or
// the game over of a run without the autopilot).
enum ExitCode : int {
    exitOk = 0,
    exitFailed = 1,  // a replay did not verify, or the run ended as it should not have
    exitError = 2,   // a bad command line, missing or damaged data, a file that cannot be read or written
};

// One run of the game: sets it up, plays it frame by frame with the chosen player, records or
// verifies a replay, traces, and sums up.
class SimRunner {
public:
    explicit SimRunner(const SimOptions& options);
    ~SimRunner();
    SimRunner(const SimRunner&) = delete;
    SimRunner& operator=(const SimRunner&) = delete;

    // Plays the run instead of the player the options choose, through the menus and the end
    // screens too, until the frame limit or Stop. Before Run.
    void SetPlayer(std::unique_ptr<Player> custom);
    ExitCode Run();
    // Ends the run after the frame being ended (from the frame observer).
    void Stop();
    Screen CurrentScreen() const { return tracker.CurrentScreen(); }
    // Called after every frame with the number of frames so far (soak tests, benchmarks).
    void SetFrameObserver(std::function<void(int64_t)> observer) { frameObserver = std::move(observer); }
    const RunSummary& Summary() const { return summary; }
    // Why the run failed or could not run; empty when it went well.
    const std::string& Problem() const { return problem; }

private:
    bool Prepare();
    bool ChoosePlayer();
    bool OpenOutputs();
    bool CheckRoute();
    void PlaySession();
    void PlayFromMenu();
    void StartAtLevel(int32_t level);
    void OnFrameHook();
    void EndOfFrame();
    void DuringWait();
    void Checkpoint();
    void CheckSeed(const LevelSeed& seed);
    void Fail(const std::string& what);
    bool ShouldEnd() const;
    void EndRun();
    FrameInput NextInput();
    void SetInput(const FrameInput& input);
    ExitCode Finish();

    SimOptions options;
    GameSettings settings;
    GameHost host;
    std::unique_ptr<Player> player;
    MenuPilot menuPilot{settings.route};
    int64_t framesInMenu = 0;
    RunTracker tracker;
    FrameTrace trace;
    std::optional<ReplayWriter> recording;
    std::optional<Replay> replay;
    size_t nextCheckpoint = 0;  // of the replay being verified
    size_t nextSeed = 0;
    int64_t frameLimit = 0;
    int64_t frames = 0;
    uint64_t framesSeen = 0;  // frames presented when the hook last ran
    int32_t waitsInARow = 0;
    FrameInput input;
    std::string finalHash;
    std::string problem;
    bool failed = false;
    bool ended = false;  // the run is over; the game is winding down
    bool stopRequested = false;
    bool customPlayer = false;
    std::chrono::steady_clock::time_point started;
    uint32_t clockAtStart = 0;
    RunSummary summary;
    std::function<void(int64_t)> frameObserver;
};

}  // namespace sim
