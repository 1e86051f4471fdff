/*
 * Exercises the command-line parser on its own, without starting a game: one command line that
 * sets nearly everything, an empty one for the defaults, and a table of refused ones. Each test
 * goes through Parse, which gives back either the options or nothing, with the reason in error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SimOptions.h"

namespace {

std::optional<sim::SimOptions> Parse(std::vector<const char*> arguments, std::string& error)
{
    // ParseOptions is given what main would get, with the program name at index 0, so the lists in
    // the tests start at the first real option.
    arguments.insert(arguments.begin(), "quorvex-sim");
    return sim::ParseOptions(static_cast<int>(arguments.size()), arguments.data(), error);
}

TEST(SimOptionsTest, ReadsEveryOption)
{
    std::string error;
    const std::optional<sim::SimOptions> options =
        Parse({"--data", "/x/data", "--route", "2", "--difficulty", "3", "--level", "5", "--frames", "100",
               "--levels", "2", "--autopilot", "--record", "r", "--seed", "4294967295", "--window", "--trace", "t",
               "--json", "--sound", "--music-volume", "0", "--effects-volume", "100"},
              error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->dataFolder, "/x/data");
    EXPECT_EQ(options->game.route, 2);
    EXPECT_EQ(options->game.difficulty, 3);
    EXPECT_EQ(options->game.level, 5);
    EXPECT_EQ(options->frames, 100);
    EXPECT_EQ(options->levels, 2);
    EXPECT_TRUE(options->autopilot);
    EXPECT_EQ(options->recordFile, "r");
    // The largest value 32 bits hold, 2^32 - 1; one more, 4294967296, is among the refused cases
    // below.
    EXPECT_EQ(options->game.seed, 4294967295u);
    EXPECT_TRUE(options->window);
    EXPECT_EQ(options->traceFile, "t");
    EXPECT_TRUE(options->json);
    EXPECT_TRUE(options->sound);
    // 0 and 100 are the two ends of the percent range and both are accepted; 101 and -1 are
    // refused below.
    EXPECT_EQ(options->musicVolume, 0);
    EXPECT_EQ(options->effectsVolume, 100);
    EXPECT_FALSE(options->game.fromMenu);
    ASSERT_TRUE(Parse({"--from-menu", "--input", "script"}, error)) << error;
}

TEST(SimOptionsTest, DefaultsPlayRouteOneOnNormal)
{
    std::string error;
    const std::optional<sim::SimOptions> options = Parse({}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->game.route, 1);
    EXPECT_EQ(options->game.difficulty, 2);
    EXPECT_EQ(options->game.level, 1);
    EXPECT_EQ(options->game.seed, 0u);
    EXPECT_EQ(options->frames, 0);
    // A typed "--levels 0" is refused, so 0 here can only mean that the option was not given.
    EXPECT_EQ(options->levels, 0);
    EXPECT_TRUE(options->dataFolder.empty());
    EXPECT_FALSE(options->sound);
    EXPECT_EQ(options->musicVolume, 100);  // the game's own defaults
    EXPECT_EQ(options->effectsVolume, 80);
}

TEST(SimOptionsTest, RefusesBadCommandLines)
{
    // Each reason is only a piece of the expected message, looked up with find, so the text around
    // it may change freely.
    const struct {
        std::vector<const char*> arguments;
        const char* reason;
    } cases[] = {
        {{"--route", "4"}, "--route takes 1, 2 or 3"},
        {{"--route", "1x"}, "--route takes"},
        {{"--difficulty", "0"}, "--difficulty takes"},
        {{"--level", "0"}, "--level takes"},
        {{"--frames", "-3"}, "--frames takes"},
        {{"--levels", "0"}, "--levels takes"},
        {{"--seed", "4294967296"}, "--seed takes"},
        {{"--frames"}, "--frames takes"},
        {{"--data", ""}, "--data takes"},
        {{"--fly"}, "unknown option --fly"},
        {{"--music-volume", "101"}, "--music-volume takes a percent 0..100"},
        {{"--effects-volume", "-1"}, "--effects-volume takes"},
        {{"--autopilot", "--input", "s"}, "choose one"},
        {{"--verify", "v", "--autopilot"}, "--verify plays the replay's own input"},
        {{"--verify", "v", "--record", "r"}, "--verify plays the replay's own input"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so that a message left by the case before cannot satisfy
        // the search.
        std::string error;
        EXPECT_FALSE(Parse(c.arguments, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
