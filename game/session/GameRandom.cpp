/*
 * Keeps one 32-bit state that seeding, drawing and restoring all share.
 */
#include "session/GameRandom.h"

namespace {

struct GameRandomState {
    // The classic generator starts as if seeded with 1.
    uint32_t state = 1;
};

GameRandomState generator;

}  // namespace

void SeedRandom(uint32_t seed)
{
    generator.state = seed;
}

int32_t RandomValue()
{
    // Unsigned overflow wraps, as the sequence requires. From state 1 the new state is 2745024,
    // and its upper half gives 41.
    generator.state = generator.state * 214013u + 2531011u;
    return static_cast<int32_t>((generator.state >> 16) & 0x7FFFu);
}

int32_t Random(int32_t n)
{
    const int32_t value = RandomValue();
    return n > 0 ? value % n : 0;
}

uint32_t GetRandomState()
{
    return generator.state;
}

void SetRandomState(uint32_t state)
{
    generator.state = state;
}
