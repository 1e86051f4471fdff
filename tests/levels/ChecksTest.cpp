/*
 * Feeds small level and dive path texts to the checkers and compares the findings with what each
 * text should cause. Level() puts a header before the waves that Wave() builds, and Findings()
 * compiles the result and runs CheckLevel on it. The parameterised cases mostly swap one part of a
 * sound default wave for a faulty one, so the expected message can be traced to that part. The
 * remaining tests cover sound input, missing pictures and dive paths.
 */
#include <gtest/gtest.h>

#include "Checks.h"
#include "DivePathText.h"
#include "TestLevels.h"

using namespace leveltool;

namespace {

constexpr const char* kPath =
    "path = [ { from = [-50, 100], c1 = [200, 50], c2 = [500, 300], to = [400, 150] } ]\n";
constexpr const char* kAliens =
    "aliens = [ { kind = \"dart\", at = [200, 60] }, { kind = \"wasp\", at = [300, 60] } ]\n";

std::string Level(const std::string& waves)
{
    return "name = \"Checks\"\ntimeline_start = 300\n" + waves;
}

// Passing an empty string leaves the path or the aliens out altogether. Each part ends with its
// own line feed, so waves can be joined with +.
std::string Wave(const std::string& start, const std::string& path = kPath,
                 const std::string& aliens = kAliens)
{
    return "[[wave]]\nstart = " + start + "\n" + path + aliens;
}

// The compiled level is dereferenced at once, so the text has to compile; defects belong in what
// it says, not in its syntax.
std::vector<Finding> Findings(const std::string& text, const AlienPictures& pictures = UniformPictures())
{
    return CheckLevel(*CompileLevel(text, pictures).level);
}

// The message is only a part of the expected one. The name becomes the test's name, for which
// GoogleTest allows letters, digits and underscores.
struct Defect {
    std::string name;
    std::string text;
    Severity severity;
    std::string message;
};

class LevelChecks : public ::testing::TestWithParam<Defect> {};

TEST_P(LevelChecks, FindTheDefect)
{
    const std::vector<Finding> findings = Findings(GetParam().text);
    // One finding with the right severity and text is enough; others may stand beside it, and a
    // failure prints them all.
    const bool found = std::any_of(findings.begin(), findings.end(), [&](const Finding& f) {
        return f.severity == GetParam().severity && f.message.find(GetParam().message) != std::string::npos;
    });
    std::string all;
    for (const Finding& f : findings) {
        all += Describe(f, "test.toml") + "\n";
    }
    EXPECT_TRUE(found) << "expected \"" << GetParam().message << "\", found:\n" << all;
}

const char* kOffScreenPath =
    "path = [ { from = [-200, -200], c1 = [-150, -150], c2 = [-120, -120], to = [-100, -100] } ]\n";
// Differs from kPath only in its first point, x 100 in place of -50, so the start on the screen is
// what sets it apart.
const char* kOnScreenPath =
    "path = [ { from = [100, 100], c1 = [200, 50], c2 = [500, 300], to = [400, 150] } ]\n";

// Start 382 is the first one out of reach: 381 compiles to -1, where the clock stops, and is
// accepted in ASoundLevelPassesClean.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelChecks,
    ::testing::Values(
        Defect{"StartTheClockNeverReaches", Level(Wave("382")), Severity::Error,
               "never reaches this wave's start"},
        Defect{"EmptyWaveTheClockNeverReaches", Level(Wave("0") + Wave("400", kPath, "")), Severity::Error,
               "never reaches this wave's start"},
        Defect{"NoPath", Level(Wave("0", "")), Severity::Error, "the wave has no path"},
        Defect{"PathOffScreen", Level(Wave("0", kOffScreenPath)), Severity::Error,
               "the path never enters the screen"},
        Defect{"PlaceOffScreen",
               Level(Wave("0", kPath, "aliens = [ { kind = \"dart\", at = [790, 60] } ]\n")), Severity::Error,
               "formation place is not on the screen"},
        Defect{"NoAlienKind", Level(Wave("0", kPath, "aliens = [ { kind = 23, at = [200, 60] } ]\n")),
               Severity::Error, "kind 23 is no alien kind"},
        Defect{"TwoBosses",
               Level(Wave("0", kPath, "aliens = [ { kind = \"leviathan\" }, { kind = \"leviathan\" } ]\n")),
               Severity::Error, "more than one leviathan"},
        Defect{"NoAliens", Level(Wave("0", kPath, "")), Severity::Error, "the level holds no alien"},
        Defect{"LateStart", Level(Wave("340")), Severity::Warning,
               "too late in the timeline for its wave-start sound"},
        Defect{"PopUp", Level(Wave("0", kOnScreenPath)), Severity::Warning, "starts on the screen"},
        Defect{"RestsLow", Level(Wave("0", kPath, "aliens = [ { kind = \"dart\", at = [200, 380] } ]\n")),
               Severity::Warning, "rests low"},
        Defect{"Crowded", Level(Wave("0") + Wave("30")), Severity::Warning,
               "rests on top of wave 1, alien 1"}),
    [](const ::testing::TestParamInfo<Defect>& info) { return info.param.name; });

// The second wave's alien rests at (500, 200), clear of the default places (200, 60) and (300,
// 60), which would crowd it. Start 381 is asked only for errors, since a start of 340 already
// draws the late-start warning.
TEST(LevelChecks, ASoundLevelPassesClean)
{
    EXPECT_TRUE(
        Findings(Level(Wave("0") + Wave("300", kPath, "aliens = [ { kind = \"pod\", at = [500, 200] } ]\n")))
            .empty());
    // The clock stops at -1, so a wave starting at -1 (start 381 here) still begins.
    EXPECT_FALSE(HasErrors(Findings(Level(Wave("381")))));
}

TEST(LevelChecks, AliensWithoutPicturesHaveNoSize)
{
    const CompiledLevel compiled = CompileLevel(Level(Wave("0")), AlienPictures());
    const std::vector<Finding> findings = CheckLevel(*compiled.level);
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(findings[0].message, "the alien has no size (no picture for its kind?)");
    EXPECT_EQ(Describe(findings[0], "test.toml", &compiled.source),
              "test.toml:6: wave 1, alien 1: error: the alien has no size (no picture for its kind?)");
}

std::vector<Finding> DiveFindings(const std::string& path)
{
    return CheckDivePath(
        *ReadDivePathText(TomlDocument::FromText("path = [ " + path + " ]", "dive.toml"), {}));
}

TEST(DivePathChecks, APathStartsWhereTheAlienRestsAndHasMoreThanThreePoints)
{
    // A straight path 4 units long has enough points and one 3 units long has not, which pins the
    // limit from both sides.
    EXPECT_TRUE(DiveFindings("{ from = [0, 0], c1 = [1, 0], c2 = [3, 0], to = [4, 0] }").empty());
    EXPECT_TRUE(HasErrors(DiveFindings("{ from = [0, 0], c1 = [1, 0], c2 = [2, 0], to = [3, 0] }")));
    const std::vector<Finding> away =
        DiveFindings("{ from = [5, 0], c1 = [0, 100], c2 = [0, 200], to = [0, 300] }");
    ASSERT_EQ(away.size(), 1u);
    EXPECT_EQ(away[0].message, "a dive path starts at [0, 0], where the alien rests");
}

}  // namespace
