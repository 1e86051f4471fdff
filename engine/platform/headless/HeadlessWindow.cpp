#include "platform/headless/HeadlessWindow.h"

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/headless/RecordingRenderer.h"

namespace platform::headless {

WindowOpenResult HeadlessWindow::Open(const WindowRequest& requested)
{
    request = requested;
    title = requested.title ? requested.title : "";
    request.title = nullptr;
    open = openResult.result == WindowResult::Ok;
    return openResult;
}

void HeadlessWindow::GetDrawableSize(int& width, int& height) const
{
    width = request.width;
    height = request.height;
}

void HeadlessWindow::Present()
{
    ++frames;
    CallHook();
    if (recorder)
        recorder->ClearDraws();
}

void HeadlessWindow::WaitForEvent(uint32_t ms)
{
    if (Clock* clock = Current().clock)
        clock->WaitUntilElapsed(clock->Milliseconds(), ms);
    CallHook();
}

void HeadlessWindow::WaitWhileInBackground()
{
    // Only the hook can bring the window back or close it; without one there is nobody to wait for.
    while (inBackground && !closeRequested && frameHook)
        CallHook();
}

void HeadlessWindow::CallHook()
{
    if (frameHook)
        frameHook();
}

}  // namespace platform::headless
