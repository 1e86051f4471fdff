#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "session/GameRandom.h"

// One draw of the game's generator as a test wants it: the value modulo n within low..high.
struct Draw {
    int32_t n;
    int32_t low;
    int32_t high;
};

// The first seed whose next draws come out as wanted, so a test can give the game a fixed random
// sequence without knowing the generator's arithmetic.
inline uint32_t SeedGiving(const std::vector<Draw>& draws)
{
    constexpr uint32_t kSeedsTried = 50'000'000;
    for (uint32_t seed = 0; seed < kSeedsTried; ++seed) {
        SeedRandom(seed);
        bool all = true;
        for (const Draw& draw : draws) {
            const int32_t value = Random(draw.n);
            if (value < draw.low || value > draw.high) {
                all = false;
                break;
            }
        }
        if (all) {
            return seed;
        }
    }
    ADD_FAILURE() << "no seed gives these draws";
    return 0;
}

// The generator's state after that many draws from the seed.
inline uint32_t StateAfter(uint32_t seed, std::size_t draws)
{
    SeedRandom(seed);
    for (std::size_t i = 0; i < draws; ++i) {
        RandomValue();
    }
    return GetRandomState();
}
