#include <gtest/gtest.h>

#include "ReplayFile.h"
#include "SimFixture.h"

namespace {

// The values differ from one another so that swapped fields show up. The seed is above 2147483647,
// so reading it as a signed 32-bit number would fail.
sim::GameSettings SomeSettings()
{
    sim::GameSettings settings;
    settings.route = 3;
    settings.difficulty = 1;
    settings.level = 4;
    settings.seed = 4000000000u;
    settings.fromMenu = true;
    return settings;
}

// The calls go in frame order, with End last. An ASSERT that fails here leaves only this helper,
// not the test that called it.
void WriteSample(const std::string& path)
{
    sim::ReplayWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(path, SomeSettings(), error)) << error;
    writer.Input(0, {400, 300, 0});
    writer.Seed({0, 4, 14});
    writer.Input(1, {400, 300, 0});  // unchanged: not written
    writer.Input(2, {404, 300, sim::keyMouseButton});
    writer.Hash(600, "0123456789abcdef");
    writer.Seed({700, 5, 9814});
    ASSERT_TRUE(writer.End(900, "fedcba9876543210"));
}

TEST(ReplayFileTest, ReadsBackWhatWasWritten)
{
    ScratchFolder folder;
    WriteSample(folder.File("run.replay"));
    sim::Replay replay;
    std::string error;
    ASSERT_TRUE(sim::LoadReplay(folder.File("run.replay"), replay, error)) << error;
    EXPECT_EQ(replay.settings.route, 3);
    EXPECT_EQ(replay.settings.difficulty, 1);
    EXPECT_EQ(replay.settings.level, 4);
    EXPECT_EQ(replay.settings.seed, 4000000000u);
    EXPECT_TRUE(replay.settings.fromMenu);
    // Frame 1 has no line of its own; its value is the one held from frame 0.
    EXPECT_EQ(replay.input.At(1), (sim::FrameInput{400, 300, 0}));
    EXPECT_EQ(replay.input.At(2), (sim::FrameInput{404, 300, sim::keyMouseButton}));
    ASSERT_EQ(replay.seeds.size(), 2u);
    EXPECT_EQ(replay.seeds[1], (sim::LevelSeed{700, 5, 9814}));
    ASSERT_EQ(replay.checkpoints.size(), 1u);
    EXPECT_EQ(replay.checkpoints[0].frame, 600);
    EXPECT_EQ(replay.checkpoints[0].hash, "0123456789abcdef");
    EXPECT_EQ(replay.frames, 900);
    EXPECT_EQ(replay.finalHash, "fedcba9876543210");
    EXPECT_EQ(folder.Read("run.replay").find("input 1 "), std::string::npos) << "only changes are written";
}

// A damaged or foreign file is refused with the line at fault, never half played.
TEST(ReplayFileTest, RefusesDamagedFiles)
{
    ScratchFolder folder;
    WriteSample(folder.File("good"));
    const std::string good = folder.Read("good");
    // Swaps the first occurrence in a copy of the good text. The searched text must be there:
    // otherwise find gives npos and replace throws.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {replaced("quorvex-replay 1", "quorvex-replay 2"), ":1: replay version 2, this runner reads version 1"},
        {replaced("quorvex-replay 1", "some text"), ":1: not a replay"},
        {good.substr(0, good.find("end ")), "no end line"},
        {replaced("route 3", "route 4"), ":2: cannot read"},
        {replaced("hash 600 0123456789abcdef", "hash 600 xyz"), ":10: cannot read"},
        {replaced("input 2 404 300 mouse", "input 2 404 300 wings"), ":9: unknown key"},
        {replaced("input 2 404", "input 0 404"), ":9: input frames must increase"},
        {good + "input 901 1 1 -\n", "cannot read"},
    };
    for (const auto& c : cases) {
        folder.Write("bad", c.text);
        sim::Replay replay;
        std::string error;
        EXPECT_FALSE(sim::LoadReplay(folder.File("bad"), replay, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
