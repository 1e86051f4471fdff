#pragma once

#include <cstdint>

// The frame limiter's arithmetic, in unsigned 32-bit milliseconds so a wrap of the clock is
// harmless: how long to wait at a frame end that started at now, when the previous frame ended
// at lastFrameEnd and frames must be at least minFrameMs apart. A late frame does not wait.
uint32_t FrameWaitMs(uint32_t now, uint32_t lastFrameEnd, uint32_t minFrameMs);
