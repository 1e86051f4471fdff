/*
 * Checks the game's random generator against its known recurrence. SeedRandom or SetRandomState
 * fixes the state, RandomValue and Random advance it, and GetRandomState exposes it, so the tests
 * can replay a sequence or compare how far two calls moved it.
 */
#include "session/GameRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int32_t> Draw(int count)
{
    std::vector<int32_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(RandomValue());
    }
    return values;
}

TEST(GameRandom, SeedOneGivesTheClassicSequence)
{
    // The first values of the classic linear congruential generator seeded with 1.
    SeedRandom(1);
    EXPECT_EQ(Draw(5), (std::vector<int32_t>{41, 18467, 6334, 26500, 19169}));
}

TEST(GameRandom, FollowsTheRecurrenceFromAnySeed)
{
    for (uint32_t seed : {0u, 12345u, 0xFFFFFFFFu, 0x80000000u}) {
        SeedRandom(seed);
        uint32_t state = seed;
        for (int i = 0; i < 1000; ++i) {
            // Unsigned arithmetic wraps at 32 bits, as the recurrence needs. Seed 1 gives 2745024,
            // and its bits from 16 up make 41, the first value of the test above.
            state = state * 214013u + 2531011u;
            ASSERT_EQ(RandomValue(), static_cast<int32_t>((state >> 16) & 0x7FFF)) << "seed " << seed;
        }
    }
}

TEST(GameRandom, ValuesStayWithinFifteenBits)
{
    SeedRandom(987654321u);
    int32_t lowest = 32767;
    int32_t highest = 0;
    for (int i = 0; i < 200000; ++i) {
        const int32_t value = RandomValue();
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 32767);
}

TEST(GameRandom, RandomIsTheValueModuloN)
{
    // The last two exceed every 15-bit value, so there Random(n) must return the value unchanged.
    for (int32_t n : {1, 2, 3, 7, 360, 720, 7000, 32768, 100000}) {
        SeedRandom(42);
        const std::vector<int32_t> values = Draw(50);
        SeedRandom(42);
        for (int32_t value : values) {
            ASSERT_EQ(Random(n), value % n) << "n " << n;
        }
    }
}

TEST(GameRandom, EmptyRangeGivesZeroAndStillDraws)
{
    for (int32_t n : {0, -1, -780}) {
        SeedRandom(7);
        EXPECT_EQ(Random(n), 0) << "n " << n;
        const uint32_t afterEmpty = GetRandomState();
        SeedRandom(7);
        // One plain draw must leave the same state as the empty range did, so later values don't
        // depend on n.
        RandomValue();
        EXPECT_EQ(afterEmpty, GetRandomState()) << "n " << n;
    }
}

TEST(GameRandom, SavedStateReplaysTheSequence)
{
    SeedRandom(2024);
    Draw(17);
    const uint32_t saved = GetRandomState();
    const std::vector<int32_t> first = Draw(100);
    SetRandomState(saved);
    EXPECT_EQ(Draw(100), first);
}

}  // namespace
