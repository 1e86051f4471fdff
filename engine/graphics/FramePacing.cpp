/*
 * Computes what is left of the minimum frame time.
 */
#include "graphics/FramePacing.h"

uint32_t FrameWaitMs(uint32_t now, uint32_t lastFrameEnd, uint32_t minFrameMs)
{
    // With the last end at 0xFFFFFFFB and now at 5, the subtraction still gives 10.
    const uint32_t elapsed = now - lastFrameEnd;
    return elapsed < minFrameMs ? minFrameMs - elapsed : 0;
}
