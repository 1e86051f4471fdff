#include "WatchWindow.h"

#include "platform/Clock.h"
#include "platform/Platform.h"

namespace sim {

void WatchWindow::Present()
{
    if (paced) {
        pacer.WaitForNextFrame();
    }
    window->Present();
    ++frames;
    CallHook();
}

void WatchWindow::WaitForEvent(uint32_t ms)
{
    // The runner's clock times the game, so a wait moves it on as a headless wait does.
    if (platform::Clock* clock = platform::Current().clock) {
        clock->WaitUntilElapsed(clock->Milliseconds(), ms);
    }
    CallHook();
}

void WatchWindow::CallHook()
{
    if (frameHook) {
        frameHook();
    }
}

}  // namespace sim
