/*
 * Points the current backend slots at this object's own members, and on destruction empties those
 * slots again.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "platform/Platform.h"

namespace platform::headless {

HeadlessPlatform::HeadlessPlatform()
{
    // Present then clears the renderer's draws after the frame hook has run.
    window.ClearDrawsAfterEachFrame(&renderer);
    Backends& current = Current();
    current.window = &window;
    current.renderer = &renderer;
    current.input = &input;
    current.clock = &clock;
    current.dialogs = &dialogs;
}

HeadlessPlatform::~HeadlessPlatform()
{
    Backends& current = Current();
    // Each slot is compared first, so a backend installed there since stays in place.
    if (current.window == &window)
        current.window = nullptr;
    if (current.renderer == &renderer)
        current.renderer = nullptr;
    if (current.input == &input)
        current.input = nullptr;
    if (current.clock == &clock)
        current.clock = nullptr;
    if (current.dialogs == &dialogs)
        current.dialogs = nullptr;
}

}  // namespace platform::headless
