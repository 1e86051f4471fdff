// quorvex-difficulty: plays a route with the autopilot, full or handicapped, and prints how hard
// each level was: its length, the bullets fired, the close calls, the hits and the ships lost.
// Takes quorvex-sim's options, plus --reaction N (frames between the pilot's decisions) and
// --hand F (the share of its full speed).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "LevelMeter.h"
#include "SimOptions.h"
#include "SimRunner.h"

namespace {

constexpr double kFrameSeconds = 0.014;

// Takes the handicap's options out of the command line; the rest is the runner's.
std::vector<const char*> ReadHandicap(int argc, char** argv, sim::AutopilotHandicap& handicap)
{
    std::vector<const char*> rest = {argv[0], "--autopilot"};
    for (int i = 1; i < argc; ++i) {
        if (i + 1 < argc && std::strcmp(argv[i], "--reaction") == 0) {
            handicap.reactionFrames = std::max(1, std::atoi(argv[++i]));
        } else if (i + 1 < argc && std::strcmp(argv[i], "--hand") == 0) {
            handicap.handSpeed = std::max(0.1f, static_cast<float>(std::atof(argv[++i])));
        } else if (std::strcmp(argv[i], "--autopilot") != 0) {
            rest.push_back(argv[i]);
        }
    }
    return rest;
}

void PrintLevels(const std::vector<sim::LevelFigures>& levels)
{
    std::printf("level  seconds  bullets  close  hits  power lost  losses\n");
    for (const sim::LevelFigures& level : levels) {
        std::printf("%5d  %7.1f  %7d  %5d  %4d  %10.1f  %6d\n", level.level,
                    static_cast<double>(level.frames) * kFrameSeconds, level.bulletsFired, level.closeCalls,
                    level.hits, static_cast<double>(level.powerLost), level.shipLosses);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    sim::AutopilotHandicap handicap;
    const std::vector<const char*> arguments = ReadHandicap(argc, argv, handicap);
    std::string error;
    std::optional<sim::SimOptions> options =
        sim::ParseOptions(static_cast<int>(arguments.size()), arguments.data(), error);
    if (!options) {
        std::fprintf(stderr, "quorvex-difficulty: %s\n", error.c_str());
        return sim::exitError;
    }
    options->handicap = handicap;
    sim::LevelMeter meter;
    sim::SimRunner runner(*options);
    runner.SetFrameObserver([&](int64_t) { meter.Observe(); });
    const sim::ExitCode code = runner.Run();
    if (code == sim::exitError) {
        std::fprintf(stderr, "quorvex-difficulty: %s\n", runner.Problem().c_str());
        return code;
    }
    PrintLevels(meter.Levels());
    const sim::RunStats& stats = runner.Summary().stats;
    std::printf("route %d difficulty %d: %lld frames, %s, %d continues, %d ships lost\n", options->game.route,
                options->game.difficulty, static_cast<long long>(stats.frames),
                stats.routeFinished ? "finished" : "not finished", stats.continues, stats.shipLosses);
    return code;
}
