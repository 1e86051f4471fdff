/*
 * Runs whole simulations through command-line arguments, as a user would start them, and checks
 * the exit code, the summary and the files written. Several tests form a chain: a run is recorded,
 * its replay is read or edited as text, and a second run verifies it by comparing level seeds and
 * state hashes. This rests on a run being fully determined by its arguments and input, which the
 * first test checks. The test route has three levels, and many expected numbers depend on that.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "SimFixture.h"

namespace {

const std::string kData = "--data";

// Both runs happen in one process, so anything the first leaves behind that affects the second
// would also show up as a different hash.
TEST(RunnerTest, SameArgumentsSameRun)
{
    const SimResult first = RunSim({kData, TestRouteData(), "--autopilot", "--frames", "1500", "--seed", "77"});
    const SimResult second = RunSim({kData, TestRouteData(), "--autopilot", "--frames", "1500", "--seed", "77"});
    ASSERT_EQ(first.code, sim::exitOk) << first.problem;
    EXPECT_EQ(first.summary.stats.frames, 1500);
    EXPECT_EQ(second.summary.stateHash, first.summary.stateHash);
    EXPECT_EQ(second.summary.stats.score, first.summary.stats.score);
    const SimResult otherSeed = RunSim({kData, TestRouteData(), "--autopilot", "--frames", "1500", "--seed", "78"});
    EXPECT_NE(otherSeed.summary.stateHash, first.summary.stateHash) << "the seed is the clock's start";
}

TEST(RunnerTest, RecordedRunVerifies)
{
    ScratchFolder folder;
    // A hash is recorded every 600 frames, so 1300 frames give two, at 600 and 1200, and the end
    // line carries the final one.
    const SimResult recorded = RunSim({kData, TestRouteData(), "--autopilot", "--frames", "1300", "--difficulty",
                                       "3", "--record", folder.File("run.replay")});
    ASSERT_EQ(recorded.code, sim::exitOk) << recorded.problem;
    const std::string text = folder.Read("run.replay");
    // The leading line break ties each search to the start of a line, so a match inside another
    // line does not count.
    EXPECT_NE(text.find("\nhash 600 "), std::string::npos);
    EXPECT_NE(text.find("\nhash 1200 "), std::string::npos);
    EXPECT_NE(text.find("\nlevel-seed 0 1 "), std::string::npos) << "the first level's seed";
    EXPECT_NE(text.find("\nend 1300 " + recorded.summary.stateHash), std::string::npos);
    // Neither difficulty, frame count nor autopilot is given here: the replay supplies the
    // settings, the input and the length.
    const SimResult verified = RunSim({kData, TestRouteData(), "--verify", folder.File("run.replay")});
    EXPECT_EQ(verified.code, sim::exitOk) << verified.problem;
    EXPECT_EQ(verified.summary.stateHash, recorded.summary.stateHash);
    EXPECT_EQ(verified.summary.stats.frames, 1300);
}

// Lets go of fire from frame 300 to 599: fewer shots, other hits.
std::string WithoutFire(const std::string& replay)
{
    std::istringstream lines(replay);
    std::string line;
    std::string changed;
    while (std::getline(lines, line)) {
        // The prefix test comes first because stoi throws on lines without a number there. The
        // space before mouse picks only lines where it is the sole key. Since input holds between
        // changes, fire pressed before frame 300 lasts until the first line inside the range.
        if (line.rfind("input ", 0) == 0 && std::stoi(line.substr(6)) >= 300 && std::stoi(line.substr(6)) < 600 &&
            line.ends_with(" mouse")) {
            // Only the five letters go, so "input 320 400 430 mouse" becomes "input 320 400 430
            // -".
            line.replace(line.size() - 5, 5, "-");
        }
        changed += line + "\n";
    }
    return changed;
}

// The input differs from frame 300 at the earliest, so the hash at 600 is the first that can tell.
// A run that does not match its replay gives exitFailed, unlike the exitError of a run that could
// not start.
TEST(RunnerTest, ChangedReplayFailsAtTheFirstHashThatDiffers)
{
    ScratchFolder folder;
    ASSERT_EQ(RunSim({kData, TestRouteData(), "--autopilot", "--frames", "1300", "--record", folder.File("run")}).code,
              sim::exitOk);
    folder.Write("changed", WithoutFire(folder.Read("run")));
    const SimResult verified = RunSim({kData, TestRouteData(), "--verify", folder.File("changed")});
    EXPECT_EQ(verified.code, sim::exitFailed);
    EXPECT_NE(verified.problem.find("frame 600: state hash"), std::string::npos) << verified.problem;
    EXPECT_EQ(verified.summary.stats.frames, 600) << "it stops at the first difference";
}

TEST(RunnerTest, ReplayOfAnotherClockFailsAtTheLevelSeed)
{
    ScratchFolder folder;
    ASSERT_EQ(RunSim({kData, TestRouteData(), "--frames", "700", "--record", folder.File("run")}).code, sim::exitOk);
    std::string text = folder.Read("run");
    // The seven characters include the line break, so only the settings line with seed 0 matches,
    // not a level-seed line. That 0 is the default, as the recording was made without a seed
    // argument.
    text.replace(text.find("seed 0\n"), 7, "seed 5000\n");
    folder.Write("changed", text);
    const SimResult verified = RunSim({kData, TestRouteData(), "--verify", folder.File("changed")});
    EXPECT_EQ(verified.code, sim::exitFailed);
    // The level is seeded at frame 0, so the mismatch is caught there, long before the first hash
    // at frame 600.
    EXPECT_NE(verified.problem.find("level 1 seeded from clock 5000 at frame 0, recorded: level 1 seeded from clock 0"),
              std::string::npos)
        << verified.problem;
}

TEST(RunnerTest, ErrorsBeforeTheRunAreErrors)
{
    ScratchFolder folder;
    folder.Write("notareplay", "hello\n");
    // The reasons come from different stages, option parsing or the runner itself, but RunSim
    // hands both back in problem. The second data folder does exist; it is refused because the
    // scratch folder is not a data folder.
    const struct {
        std::initializer_list<std::string> arguments;
        const char* reason;
    } cases[] = {
        {{kData, "/nonexistent/data"}, "not a folder named data"},
        {{kData, folder.File("")}, "not a folder named data"},
        {{kData, TestRouteData(), "--verify", folder.File("notareplay")}, "not a replay"},
        {{kData, TestRouteData(), "--verify", folder.File("missing")}, "cannot be read"},
        {{kData, TestRouteData(), "--input", folder.File("missing")}, "cannot be read"},
        {{kData, TestRouteData(), "--record", "/nonexistent/folder/run"}, "cannot be written"},
        {{kData, TestRouteData(), "--from-menu", "--level", "2"}, "does not go with --from-menu"},
    };
    for (const auto& c : cases) {
        const SimResult result = RunSim(c.arguments);
        EXPECT_EQ(result.code, sim::exitError) << c.reason;
        EXPECT_NE(result.problem.find(c.reason), std::string::npos) << result.problem;
    }
}

TEST(RunnerTest, AutopilotFinishesTheTestRoute)
{
    for (const char* route : {"1", "2"}) {
        // The 60000 frames are only a ceiling. Ending below it, checked last, shows that finishing
        // the route stopped the run.
        const SimResult result = RunSim({kData, TestRouteData(), "--autopilot", "--route", route, "--frames", "60000"});
        EXPECT_EQ(result.code, sim::exitOk) << result.problem;
        EXPECT_TRUE(result.summary.stats.routeFinished) << "route " << route;
        EXPECT_EQ(result.summary.stats.levelReached, 3);
        EXPECT_EQ(result.summary.stats.levelsCleared, 3);
        EXPECT_GE(result.summary.stats.score, 50000) << "with the route's bonus";
        EXPECT_LT(result.summary.stats.frames, 60000);
    }
}

// One level measured from its file: the run ends as soon as it is cleared, not at the route's end.
TEST(RunnerTest, StopsOnceTheLevelsAskedForAreCleared)
{
    const SimResult result =
        RunSim({kData, TestRouteData(), "--autopilot", "--level", "2", "--levels", "1", "--frames", "60000"});
    EXPECT_EQ(result.code, sim::exitOk) << result.problem;
    EXPECT_EQ(result.summary.stats.levelsCleared, 1);
    EXPECT_EQ(result.summary.stats.levelReached, 3) << "it ends in the frame the next level starts";
    EXPECT_FALSE(result.summary.stats.routeFinished);
    // The same run without the limit goes on through level 3, so it must take more frames than the
    // one that stops after level 2.
    const SimResult whole = RunSim({kData, TestRouteData(), "--autopilot", "--level", "2", "--frames", "60000"});
    EXPECT_TRUE(whole.summary.stats.routeFinished);
    EXPECT_LT(result.summary.stats.frames, whole.summary.stats.frames);
}

// The ship given up with Escape: it blows up, the game-over screen counts down and the session
// ends by itself, a normal end for a run without the autopilot.
TEST(RunnerTest, GameOverEndsARunWithoutTheAutopilot)
{
    ScratchFolder folder;
    // Escape is held for frame 50 alone. No frame limit is given below, so the run has to end by
    // itself, near frame 1971 by the sum at the end.
    folder.Write("script", "0 400 430 -\n50 400 430 escape\n51 400 430 -\n");
    const SimResult result = RunSim({kData, TestRouteData(), "--input", folder.File("script")});
    EXPECT_EQ(result.code, sim::exitOk) << result.problem;
    EXPECT_EQ(result.summary.stats.shipLosses, 1);
    EXPECT_EQ(result.summary.stats.continues, 0);
    EXPECT_FALSE(result.summary.stats.routeFinished);
    // 100 frames of explosion, the picture's 20-frame zoom, nine steps of 200 frames.
    EXPECT_NEAR(static_cast<double>(result.summary.stats.frames), 51.0 + 100 + 20 + 1800, 5.0);
}

TEST(RunnerTest, ContinuingRestartsTheLevel)
{
    ScratchFolder folder;
    // Escape at frame 50; fire let go at the game-over screen, then pressed to continue.
    folder.Write("script", "0 400 430 -\n50 400 430 escape\n51 400 430 -\n300 400 430 mouse\n301 400 430 -\n");
    // By the timings of the test above, the countdown starts near frame 171 and its first step
    // lasts 200 frames, so the press at 300 falls inside it. The limit of 800 leaves time for the
    // level to start again.
    const SimResult result = RunSim({kData, TestRouteData(), "--input", folder.File("script"), "--frames", "800",
                                     "--record", folder.File("run")});
    EXPECT_EQ(result.code, sim::exitOk) << result.problem;
    EXPECT_EQ(result.summary.stats.shipLosses, 1);
    EXPECT_EQ(result.summary.stats.continues, 1);
    const std::string replay = folder.Read("run");
    const size_t first = replay.find("level-seed 0 1 ");
    EXPECT_NE(first, std::string::npos);
    // Searching from one past the first match keeps it from being found again, so a hit here is a
    // second seeding.
    EXPECT_NE(replay.find("level-seed ", first + 1), std::string::npos) << "the restart seeds the level again";
}

// Starting at level 3 reaches it without clearing anything: the levels skipped are not counted as
// cleared.
TEST(RunnerTest, StartsAtTheLevelAskedFor)
{
    const SimResult result = RunSim({kData, TestRouteData(), "--level", "3", "--frames", "100"});
    EXPECT_EQ(result.code, sim::exitOk) << result.problem;
    EXPECT_EQ(result.summary.stats.levelReached, 3);
    EXPECT_EQ(result.summary.stats.levelsCleared, 0);
    const SimResult pastTheEnd = RunSim({kData, TestRouteData(), "--level", "4"});
    EXPECT_EQ(pastTheEnd.code, sim::exitOk) << pastTheEnd.problem;
    EXPECT_TRUE(pastTheEnd.summary.stats.routeFinished) << "a route without that level is over at once";
}

// The recording covers the menu as well. The verifying run is not told to start there, so it has
// to learn that from the replay and pass through the menu on recorded input alone to reach the
// same hash.
TEST(RunnerTest, FromTheMenuIntoTheGame)
{
    ScratchFolder folder;
    const SimResult result = RunSim({kData, TestRouteData(), "--from-menu", "--autopilot", "--route", "2", "--frames",
                                     "900", "--trace", folder.File("trace"), "--record", folder.File("run")});
    EXPECT_EQ(result.code, sim::exitOk) << result.problem;
    const std::string trace = folder.Read("trace");
    EXPECT_EQ(trace.rfind("{\"frame\":0,\"screen\":\"menu\"", 0), 0u) << "it starts in the menu";
    EXPECT_NE(trace.find("\"screen\":\"session\""), std::string::npos) << "and reaches the game";
    EXPECT_NE(trace.find("\"shipY\":486"), std::string::npos) << "on route 2, where the ship flies low";
    const SimResult verified = RunSim({kData, TestRouteData(), "--verify", folder.File("run")});
    EXPECT_EQ(verified.code, sim::exitOk) << verified.problem;
    EXPECT_EQ(verified.summary.stateHash, result.summary.stateHash);
}

TEST(RunnerTest, TraceHasALinePerFrame)
{
    ScratchFolder folder;
    const SimResult result =
        RunSim({kData, TestRouteData(), "--autopilot", "--frames", "700", "--trace", folder.File("trace")});
    ASSERT_EQ(result.code, sim::exitOk) << result.problem;
    // The count is also the frame number expected on the next line, so a missing, repeated or
    // misplaced line fails at once. The prefix fixes the order of the first three keys; the others
    // may stand anywhere in the line.
    std::istringstream lines(folder.Read("trace"));
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        EXPECT_EQ(line.rfind("{\"frame\":" + std::to_string(count) + ",\"screen\":\"session\",\"level\":1,", 0), 0u)
            << line;
        for (const char* key : {"\"score\":", "\"power\":", "\"livingAliens\":", "\"diversNow\":", "\"shipX\":",
                                "\"shipY\":", "\"twinShip\":", "\"shipCaptured\":", "\"shipHeld\":", "\"bullets\":{",
                                "\"particles\":", "\"bonuses\":"}) {
            EXPECT_NE(line.find(key), std::string::npos) << key << " in " << line;
        }
        ++count;
    }
    EXPECT_EQ(count, 700);
}

// No simulation runs here: a summary filled by hand is compared as a whole string, so key order
// and number format count too. Fields left unset are still printed, and framesPerSecond is
// derived: 12 frames in 0.5 seconds give 24.
TEST(RunnerTest, SummaryHasExactlyTheKeys)
{
    sim::RunSummary summary;
    summary.stats.frames = 12;
    summary.stats.routeFinished = true;
    summary.wallSeconds = 0.5;
    summary.stateHash = "00000000000000ff";
    EXPECT_EQ(summary.Json(),
              "{\"frames\":12,\"levelReached\":0,\"levelsCleared\":0,\"routeFinished\":true,\"score\":0,"
              "\"continues\":0,\"shipLosses\":0,\"simulatedSeconds\":0,\"wallSeconds\":0.5,\"framesPerSecond\":24,"
              "\"stateHash\":\"00000000000000ff\"}");
}

}  // namespace
