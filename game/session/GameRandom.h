#pragma once

#include <cstdint>

// The game's one random generator. Its arithmetic is fixed here rather than taken from the C
// library, so a run with the same seed and input repeats exactly on every platform and compiler:
//   state = state * 214013 + 2531011;  value = (state >> 16) & 0x7FFF
// Every draw of the game goes through it, in the order the game logic makes them.

// Restarts the sequence. The game seeds it from the millisecond clock at every level start.
void SeedRandom(uint32_t seed);

// The next value, 0..32767.
int32_t RandomValue();

// The next value reduced modulo n, 0..n-1. Always draws exactly one value, so the sequence stays
// in step whatever n is; for n <= 0 (a range with nothing in it) the result is 0, so no caller
// can divide by zero.
int32_t Random(int32_t n);

// The whole generator state, for replays and for hashing the simulation state.
uint32_t GetRandomState();
void SetRandomState(uint32_t state);
