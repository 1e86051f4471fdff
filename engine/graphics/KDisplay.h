#pragma once

#include <cstdint>

// The one game window and its rendering context. The state is process-wide; a KDisplay object is
// the handle through which start-up creates the window and teardown destroys it. FlipBackBuffer
// ends every frame of every screen loop.
class KDisplay {
public:
    KDisplay();
    ~KDisplay();
    KDisplay(const KDisplay&) = delete;
    KDisplay& operator=(const KDisplay&) = delete;

    // bpp -1 keeps the desktop's depth. True when the rendering context is ready; a failed
    // OpenGL set-up shows its message box first (a failed window shows none).
    bool CreateGameWindow(int16_t width, int16_t height, int16_t bpp, bool windowed, const char* title);

    // Presents the frame, handles the pending window events, holds frames at least minFrameMs
    // apart, and with waitWhileInactive blocks while another program has the focus.
    static void FlipBackBuffer(bool waitWhileInactive);
    // Handles the pending window events (the close box sets the quit flag).
    static void PumpMessage();
    static bool IsQuitRequested();
    static void RequestQuit();
    static bool HasTextureRectangle();
    static bool IsHardwareAccelerated();
    static void SetTitle(const char* title);

    // True for the software renderers (Mesa's llvmpipe, softpipe and swrast, and the generic
    // ones of other systems), from the driver's vendor and renderer strings in any letter case.
    static bool IsSoftwareRenderer(const char* vendor, const char* renderer);
    // Whether an extension string names a rectangle texture extension.
    static bool ExtensionsHaveTextureRectangle(const char* extensions);
};

struct DisplayState {
    int16_t width = 0;
    int16_t height = 0;
    bool windowOpen = false;
    bool quitRequested = false;
    bool accelerated = false;
    bool hasTextureRectangle = false;
    bool hasSwapControl = false;
    bool windowHoldsFrame = false;  // the renderer may draw straight into the window
    uint32_t minFrameMs = 14;
    uint32_t lastFrameEnd = 0;
};
extern DisplayState displayState;
