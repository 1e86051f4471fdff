#pragma once

#include <cstdint>

namespace platform {

struct WindowRequest {
    int width = 800;
    int height = 600;
    bool windowed = true;
    const char* title = "";
};

// How far opening the window got. The display turns each failure into its own message.
enum class WindowResult {
    Ok,
    WindowFailed,       // no window at all
    NoPixelFormat,      // neither the accelerated nor the plain visual was available
    ContextFailed,      // the GL context could not be created
    MakeCurrentFailed,  // the GL context could not be made current
};

struct WindowOpenResult {
    WindowResult result = WindowResult::WindowFailed;
    bool acceleratedVisual = false;  // the first, accelerated request was granted
    // The back buffer has 8 bits of red, green and blue and no alpha, and keeps what was drawn
    // into it across a swap: the renderer may draw the frame straight into it.
    bool windowHoldsFrame = false;
};

// The one game window and its frame presentation. The drawing itself goes through the Renderer.
class Window {
public:
    virtual ~Window() = default;
    virtual WindowOpenResult Open(const WindowRequest& request) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual void SetTitle(const char* title) = 0;
    // The picture file (absolute path) shown as the window's icon; a missing file changes nothing.
    virtual void SetIcon(const char* picturePath) = 0;
    // Size of the drawable surface in pixels (larger than the window on HiDPI screens).
    virtual void GetDrawableSize(int& width, int& height) const = 0;
    // Asks for vertical sync; false when the driver cannot do it.
    virtual bool SetSwapInterval(int interval) = 0;
    // Shows the finished frame (the renderer has already put it into the window's back buffer).
    virtual void Present() = 0;
    // Handles every pending event. True once the user asked to close (close box, window gone,
    // SIGTERM or SIGINT); it stays true.
    virtual bool PumpEvents() = 0;
    // Waits up to ms for an event to arrive, so polling loops do not burn a core.
    virtual void WaitForEvent(uint32_t ms) = 0;
    // True while another program has the focus or the window is minimised.
    virtual bool IsInBackground() const = 0;
    // Blocks, handling events, until the window is in front again or the user asked to close.
    virtual void WaitWhileInBackground() = 0;
};

}  // namespace platform
