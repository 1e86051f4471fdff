/*
 * Pins down the text form of one frame's mouse position and keys, the timeline that spreads such
 * inputs over frames, and the loader that fills a timeline from a script file. A script line is a
 * frame number followed by the same fields the first tests parse, so unknown keys and frames out
 * of order come back as loader errors. Failures are told by the return value, with the reason in a
 * string the caller passes in.
 */
#include <gtest/gtest.h>

#include "FrameInput.h"
#include "InputTimeline.h"
#include "SimFixture.h"

namespace {

using sim::FrameInput;

TEST(FrameInputTest, LinesReadBackAsWritten)
{
    // Negative and large positions such as -5 and 900 must come back unclamped, and several keys
    // joined on one line must all survive.
    const FrameInput cases[] = {
        {400, 300, 0},
        {0, 599, sim::keyMouseButton},
        {-5, 900, sim::keySpace | sim::keyX | sim::keyLeft},
        {12, 34, sim::keyN | sim::keyL | sim::keyNumpadAdd | sim::keyLeftShift | sim::keyEscape},
    };
    for (const FrameInput& input : cases) {
        const std::string line = sim::FormatInputLine(7, input);
        ASSERT_EQ(line.rfind("7 ", 0), 0u) << line;
        std::string error;
        // The parser takes the fields without the frame number. Cutting two characters is right
        // only because frame 7 is one digit and a space.
        const std::optional<FrameInput> read = sim::ParseInputFields(line.substr(2), error);
        ASSERT_TRUE(read) << line << ": " << error;
        EXPECT_EQ(*read, input) << line;
    }
    EXPECT_EQ(sim::FormatInputLine(3, {1, 2, sim::keySpace | sim::keyMouseButton}), "3 1 2 space+mouse");
    EXPECT_EQ(sim::FormatInputLine(3, {1, 2, 0}), "3 1 2 -");
}

TEST(FrameInputTest, MalformedFieldsAreRefusedWithAReason)
{
    // A key list that ends in a plus leaves an empty last name, which is refused just like a name
    // that does not exist.
    const struct {
        const char* fields;
        const char* reason;
    } cases[] = {
        {"400 300", "expected"},
        {"400 300 - extra", "expected"},
        {"400 x -", "whole numbers"},
        {"400 300 space+jump", "unknown key \"jump\""},
        {"400 300 space+", "unknown key"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(sim::ParseInputFields(c.fields, error)) << c.fields;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.fields << ": " << error;
    }
}

TEST(InputTimelineTest, InputHoldsUntilTheNextChange)
{
    sim::InputTimeline timeline;
    ASSERT_TRUE(timeline.Add(10, {1, 1, sim::keySpace}));
    ASSERT_TRUE(timeline.Add(20, {2, 2, 0}));
    // Both refusals must leave the timeline as it was: had the entry for frame 15 gone in, At(19)
    // below would give 3 instead of 1.
    EXPECT_FALSE(timeline.Add(20, {3, 3, 0})) << "a frame already taken";
    EXPECT_FALSE(timeline.Add(15, {3, 3, 0})) << "frames go forward only";
    EXPECT_EQ(timeline.At(0), FrameInput{}) << "before the first change: nothing held";
    EXPECT_EQ(timeline.At(10).keys, sim::keySpace);
    EXPECT_EQ(timeline.At(19).mouseX, 1);
    EXPECT_EQ(timeline.At(20).mouseX, 2);
    EXPECT_EQ(timeline.At(5000).mouseX, 2);
    EXPECT_EQ(timeline.At(12).mouseX, 1) << "asking again for an earlier frame";
}

TEST(InputScriptTest, ReadsChangesSkippingCommentsAndBlankLines)
{
    ScratchFolder folder;
    // Besides the comment and the empty line, this covers a Windows line ending, leading spaces
    // and a comment after the fields.
    folder.Write("script", "# the ship fires, then gives up\n\n0 400 430 mouse\r\n  60 400 430 -   # let go\n"
                           "120 400 430 escape\n");
    sim::InputTimeline timeline;
    std::string error;
    ASSERT_TRUE(sim::LoadInputScript(folder.File("script"), timeline, error)) << error;
    EXPECT_EQ(timeline.At(30).keys, sim::keyMouseButton);
    EXPECT_EQ(timeline.At(60).keys, 0u);
    EXPECT_EQ(timeline.At(500).keys, sim::keyEscape);
}

TEST(InputScriptTest, ErrorsNameTheFileAndLine)
{
    const struct {
        const char* text;
        const char* where;
    } cases[] = {
        {"0 1 2 -\nnext 1 2 -\n", ":2: a line starts with its frame number"},
        {"0 1 2 -\n# fine\n5 1 2 fly\n", ":3: unknown key"},
        {"9 1 2 -\n3 1 2 -\n", ":2: frame numbers must increase"},
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        folder.Write("script", c.text);
        sim::InputTimeline timeline;
        std::string error;
        EXPECT_FALSE(sim::LoadInputScript(folder.File("script"), timeline, error)) << c.text;
        EXPECT_NE(error.find(folder.File("script") + c.where), std::string::npos) << error;
    }
    sim::InputTimeline timeline;
    std::string error;
    // A file that cannot be opened has no line to name, so only the reason is checked.
    EXPECT_FALSE(sim::LoadInputScript("/nonexistent/script", timeline, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

}  // namespace
