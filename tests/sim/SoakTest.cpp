// The long runs (CTest label "long"): whole routes played by the autopilot, and 200,000 frames
// of play in one process with the memory watched. Under the sanitizers the level tests of
// CMakeLists.txt play every level instead of whole routes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <tuple>
#include <vector>

#include "ProcessMemory.h"
#include "GameHost.h"
#include "SimFixture.h"
#include "session/LevelDefinitions.h"

namespace {

// Sanitizers keep freed memory in quarantine a while and their own tables grow with it.
#if defined(__SANITIZE_ADDRESS__)
constexpr int64_t kAllowedGrowthKilobytes = 24 * 1024;
#else
constexpr int64_t kAllowedGrowthKilobytes = 4 * 1024;
#endif

std::string GameData()
{
    return QUORVEX_GAME_DATA;
}

bool GameHasRoute(int route)
{
    return sim::DataHasRoute(GameData(), route);
}

const char* RouteName(int route)
{
    switch (route) {
    case 1: return "eagle";
    case 2: return "tiger";
    default: return "dragon";
    }
}

#if defined(QUORVEX_SANITIZED)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// A route that has not ended by then never will: its run fails instead of hanging the group.
constexpr int64_t kRouteFrameLimit = 300000;

class RouteSoak : public ::testing::TestWithParam<std::tuple<int, int>> {};

// Every route to its congratulations on every difficulty, with what one level leaves to the next
// (survivors, eggs, bullets); continues are allowed, and what each run took is printed for the
// record. Under the sanitizers the level tests play every level instead, at a fraction of the cost.
TEST_P(RouteSoak, AutopilotFinishesTheGamesRoute)
{
    const auto [route, difficulty] = GetParam();
    if (!GameHasRoute(route)) {
        GTEST_SKIP() << "the game's data has no levels for route " << route << " yet";
    }
    if (kSanitized) {
        GTEST_SKIP() << "under the sanitizers every level is played by the level tests";
    }
    const SimResult result = RunSim({"--data", GameData(), "--route", std::to_string(route), "--difficulty",
                                     std::to_string(difficulty), "--autopilot", "--frames",
                                     std::to_string(kRouteFrameLimit)});
    const sim::RunStats& stats = result.summary.stats;
    std::printf("route %d (%s), difficulty %d: %s in %lld frames, level %d reached, %d continues, %d ship losses\n",
                route, RouteName(route), difficulty, stats.routeFinished ? "finished" : "NOT finished",
                static_cast<long long>(stats.frames), stats.levelReached, stats.continues, stats.shipLosses);
    EXPECT_EQ(result.code, sim::exitOk) << result.problem;
    EXPECT_TRUE(stats.routeFinished);
    EXPECT_EQ(stats.levelsCleared, stats.levelReached);
    RecordProperty("frames", std::to_string(stats.frames));
    RecordProperty("continues", std::to_string(stats.continues));
    RecordProperty("shipLosses", std::to_string(stats.shipLosses));
}

INSTANTIATE_TEST_SUITE_P(EveryRouteAndDifficulty, RouteSoak,
                         ::testing::Combine(::testing::Values(1, 2, 3), ::testing::Values(1, 2, 3)),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                             return std::string(RouteName(std::get<0>(info.param))) + "_difficulty" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST(TestRouteSoak, AutopilotFinishesTheTestRouteOnEveryDifficulty)
{
    for (const char* difficulty : {"1", "2", "3"}) {
        for (const char* route : {"1", "2", "3"}) {
            const SimResult result = RunSim({"--data", TestRouteData(), "--route", route, "--difficulty", difficulty,
                                             "--autopilot", "--seed", "123"});
            EXPECT_EQ(result.code, sim::exitOk) << result.problem;
            EXPECT_TRUE(result.summary.stats.routeFinished) << "route " << route << ", difficulty " << difficulty;
        }
    }
}

// Whole routes back to back, on the game's data where it has them, until 200,000 frames have
// been played: once the first runs have warmed up, the resident memory stays where it was.
TEST(MemorySoak, FlatOver200000Frames)
{
    constexpr int64_t kFrames = 200000;
    constexpr int64_t kSampleEvery = 5000;
    const std::string data = GameHasRoute(1) ? GameData() : TestRouteData();
    std::vector<int64_t> samples;
    int64_t played = 0;
    for (int run = 0; played < kFrames; ++run) {
        const std::vector<std::string> arguments = {"--data", data, "--autopilot", "--route",
                                                    std::to_string(run % 3 + 1), "--seed", std::to_string(run * 1000),
                                                    "--frames", std::to_string(kFrames - played)};
        std::vector<const char*> argv = {"quorvex-sim"};
        for (const std::string& argument : arguments) {
            argv.push_back(argument.c_str());
        }
        std::string error;
        const std::optional<sim::SimOptions> options =
            sim::ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
        ASSERT_TRUE(options) << error;
        sim::SimRunner runner(*options);
        runner.SetFrameObserver([&](int64_t frames) {
            if ((played + frames) % kSampleEvery == 0) {
                samples.push_back(sim::ResidentKilobytes());
            }
        });
        ASSERT_EQ(runner.Run(), sim::exitOk) << runner.Problem();
        played += runner.Summary().stats.frames;
    }
    ASSERT_GE(samples.size(), 20u);
    // The first quarter warms up (pictures, sounds, the allocator's pools); after that, nothing grows.
    const auto quarter = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 4);
    const int64_t warm = *std::max_element(samples.begin(), quarter);
    const int64_t late = *std::max_element(quarter, samples.end());
    RecordProperty("warmKilobytes", std::to_string(warm));
    RecordProperty("lateKilobytes", std::to_string(late));
    EXPECT_LE(late, warm + kAllowedGrowthKilobytes) << "resident memory grew from " << warm << " kB to " << late << " kB";
}

}  // namespace
