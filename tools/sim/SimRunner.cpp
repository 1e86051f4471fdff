#include "SimRunner.h"

#include <filesystem>

#include "Autopilot.h"
#include "GameStateHash.h"
#include "graphics/KDisplay.h"
#include "session/LevelDefinitions.h"
#include "session/LevelPreparation.h"
#include "session/Session.h"
#include "session/SessionGlobals.h"
#include "shell/TopLevelFlow.h"
#include "system/KSystem.h"
#include "world/KamikazePaths.h"

namespace sim {

namespace {

// A game that waits this long for a key to be let go waits for ever.
constexpr int32_t kLongestWait = 100000;

}  // namespace

SimRunner::SimRunner(const SimOptions& runOptions) : options(runOptions), settings(runOptions.game) {}

SimRunner::~SimRunner() = default;

bool SimRunner::Prepare()
{
    if (!ChoosePlayer()) {
        return false;
    }
    menuPilot = MenuPilot(settings.route);
    if (settings.fromMenu && settings.level != 1) {
        problem = "--level starts a session directly: it does not go with --from-menu";
        return false;
    }
    if (!OpenOutputs()) {
        return false;
    }
    HostOptions hostOptions;
    hostOptions.dataFolder = options.dataFolder;
    if (options.window) {
        hostOptions.window = options.unpacedWindow ? HostOptions::Window::fast : HostOptions::Window::watched;
    }
    hostOptions.sound = options.sound;
    hostOptions.musicVolume = options.musicVolume;
    hostOptions.effectsVolume = options.effectsVolume;
    hostOptions.clockStart = settings.seed;
    return host.Start(hostOptions, problem) && CheckRoute();
}

// A replay plays what it recorded, with the settings it recorded; a script plays its lines.
bool SimRunner::ChoosePlayer()
{
    frameLimit = options.frames;
    if (player) {
        return true;
    }
    if (!options.verifyFile.empty()) {
        replay.emplace();
        if (!LoadReplay(options.verifyFile, *replay, problem)) {
            return false;
        }
        settings = replay->settings;
        frameLimit = replay->frames;
        player = std::make_unique<TimelinePlayer>(std::move(replay->input));
    } else if (!options.inputFile.empty()) {
        InputTimeline script;
        if (!LoadInputScript(options.inputFile, script, problem)) {
            return false;
        }
        player = std::make_unique<TimelinePlayer>(std::move(script));
    } else if (options.autopilot) {
        player = std::make_unique<Autopilot>(options.handicap);
    } else {
        player = std::make_unique<TimelinePlayer>(InputTimeline{});
    }
    return true;
}

bool SimRunner::OpenOutputs()
{
    if (!options.recordFile.empty()) {
        recording.emplace();
        if (!recording->Open(options.recordFile, settings, problem)) {
            return false;
        }
    }
    return options.traceFile.empty() || trace.Open(options.traceFile, problem);
}

bool SimRunner::CheckRoute()
{
    const char* levels = KSystem::MakePath(RouteLevelsFile(settings.route));
    if (!std::filesystem::is_regular_file(levels)) {
        problem = std::string(levels) + ": route " + std::to_string(settings.route) + " has no levels";
        return false;
    }
    return true;
}

ExitCode SimRunner::Run()
{
    if (!Prepare()) {
        return exitError;
    }
    started = std::chrono::steady_clock::now();
    clockAtStart = host.ClockNow();
    host.SetFrameHook([this] { OnFrameHook(); });
    SetInput(NextInput());
    if (settings.fromMenu) {
        PlayFromMenu();
    } else {
        PlaySession();
    }
    host.SetFrameHook({});
    return Finish();
}

void SimRunner::PlaySession()
{
    session.currentRoute = settings.route;
    session.difficulty = settings.difficulty;
    session.routeFinished = false;
    session.levelNumber = 1;
    ResetCarryLayer();
    LoadKamikazePaths();
    if (BeginSession(settings.route)) {
        if (settings.level > 1) {
            StartAtLevel(settings.level);
        }
        while (RunSessionFrame()) {
        }
    }
    finalHash = GameStateHash();
    EndSession();
}

// The whole program from its main menu, as it runs once the game window is open.
void SimRunner::PlayFromMenu()
{
    session.currentRoute = settings.route;
    session.difficulty = settings.difficulty;
    RunTopLevelFlow();
    if (finalHash.empty()) {
        finalHash = GameStateHash();
    }
}

// The session always begins at level 1: leave it at once, empty, for the level asked for.
void SimRunner::StartAtLevel(int32_t level)
{
    ResetLayers(true);
    ResetCarryLayer();
    session.levelNumber = level;
    StartLevel(level);
}

void SimRunner::OnFrameHook()
{
    if (ended) {
        return;
    }
    const uint64_t presented = host.FramesPresented();
    if (presented == framesSeen) {
        DuringWait();
        return;
    }
    framesSeen = presented;
    waitsInARow = 0;
    EndOfFrame();
}

// The game waits for a key to be let go: let everything go, so every such wait ends.
void SimRunner::DuringWait()
{
    FrameInput released = input;
    released.keys = 0;
    ApplyInput(released, host.Input());
    if (++waitsInARow > kLongestWait) {
        Fail("the game waits for input that never comes");
    }
}

void SimRunner::EndOfFrame()
{
    ++frames;
    if (const std::optional<LevelSeed> seed = tracker.Observe(frames, host.ClockNow())) {
        if (recording) {
            recording->Seed(*seed);
        }
        CheckSeed(*seed);
    }
    trace.Write(frames - 1, tracker.CurrentScreen());
    if (frameObserver) {
        frameObserver(frames);
    }
    if (frames % kHashInterval == 0) {
        Checkpoint();
    }
    if (ended || ShouldEnd()) {
        EndRun();
        return;
    }
    SetInput(NextInput());
}

// The menus are the runner's to pass, unless a replay plays back what was recorded there.
FrameInput SimRunner::NextInput()
{
    const Screen screen = tracker.CurrentScreen();
    framesInMenu = screen == Screen::menu ? framesInMenu + 1 : 0;
    if (settings.fromMenu && screen == Screen::menu && !replay && !customPlayer) {
        return menuPilot.InputFor(framesInMenu);
    }
    return player->InputFor(frames, screen);
}

// The whole program keeps running after a game; its run ends where the game does, so the state
// is taken there. A session's run ends when its loop does.
void SimRunner::EndRun()
{
    if (!ended && settings.fromMenu) {
        finalHash = GameStateHash();
    }
    ended = true;
    KDisplay::RequestQuit();
}

void SimRunner::SetPlayer(std::unique_ptr<Player> custom)
{
    player = std::move(custom);
    customPlayer = true;
}

void SimRunner::Stop()
{
    stopRequested = true;
}

// A player of the caller's own plays on through every screen until the caller stops it.
bool SimRunner::ShouldEnd() const
{
    if (stopRequested || (frameLimit > 0 && frames >= frameLimit)) {
        return true;
    }
    if (customPlayer) {
        return false;
    }
    const Screen screen = tracker.CurrentScreen();
    const bool gameOver = settings.fromMenu && screen == Screen::menu && tracker.Stats().sessionSeen;
    const bool damagedData = !FirstDamagedFile().empty();
    const bool levelsDone = options.levels > 0 && tracker.Stats().levelsCleared >= options.levels;
    return levelsDone || screen == Screen::congratulations || gameOver || damagedData;
}

void SimRunner::SetInput(const FrameInput& next)
{
    input = next;
    ApplyInput(input, host.Input());
    tracker.NextInput(input);
    if (recording) {
        recording->Input(frames, input);
    }
}

void SimRunner::Checkpoint()
{
    const std::string hash = GameStateHash();
    if (recording) {
        recording->Hash(frames, hash);
    }
    if (!replay) {
        return;
    }
    const std::vector<sim::Checkpoint>& recorded = replay->checkpoints;
    if (nextCheckpoint >= recorded.size() || recorded[nextCheckpoint].frame != frames) {
        Fail("frame " + std::to_string(frames) + ": the replay has no state hash here");
    } else if (recorded[nextCheckpoint].hash != hash) {
        Fail("frame " + std::to_string(frames) + ": state hash " + hash + ", recorded " +
                       recorded[nextCheckpoint].hash);
    }
    ++nextCheckpoint;
}

void SimRunner::CheckSeed(const LevelSeed& seed)
{
    if (!replay) {
        return;
    }
    const auto describe = [](const LevelSeed& s) {
        return "level " + std::to_string(s.level) + " seeded from clock " + std::to_string(s.clock) + " at frame " +
               std::to_string(s.frame);
    };
    if (nextSeed >= replay->seeds.size()) {
        Fail(describe(seed) + ", which the replay does not have");
    } else if (!(replay->seeds[nextSeed] == seed)) {
        Fail(describe(seed) + ", recorded: " + describe(replay->seeds[nextSeed]));
    }
    ++nextSeed;
}

// Stops the run at the first failure (a difference from the replay most often): what follows it
// says nothing more.
void SimRunner::Fail(const std::string& what)
{
    if (!failed) {
        problem = what;
    }
    failed = true;
    EndRun();
}

ExitCode SimRunner::Finish()
{
    summary.stats = tracker.Stats();
    summary.simulatedSeconds = static_cast<double>(host.ClockNow() - clockAtStart) / 1000.0;
    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    summary.stateHash = finalHash;
    if (recording && !recording->End(frames, finalHash)) {
        problem = options.recordFile + ": the replay could not be written";
        return exitError;
    }
    if (!trace.Close()) {
        problem = options.traceFile + ": the trace could not be written";
        return exitError;
    }
    if (replay && !failed) {
        if (frames != replay->frames) {
            Fail("the run lasted " + std::to_string(frames) + " frames, the recording " +
                           std::to_string(replay->frames));
        } else if (finalHash != replay->finalHash) {
            Fail("the final state hash is " + finalHash + ", recorded " + replay->finalHash);
        }
    }
    // The game plays on without a damaged file, but a run on such data measures nothing.
    if (!FirstDamagedFile().empty()) {
        problem = FirstDamagedFile() + ": the data set is damaged (see above)";
        return exitError;
    }
    // Only a player who gives up leaves the game by itself; the autopilot always continues.
    const bool leftByItself = !ended && !KDisplay::IsQuitRequested();
    if (options.autopilot && !failed && leftByItself) {
        problem = "the autopilot left the game before its end";
        failed = true;
    }
    return failed ? exitFailed : exitOk;
}

}  // namespace sim
