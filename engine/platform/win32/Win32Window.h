#pragma once

#include <windows.h>

#include "platform/Window.h"

namespace platform::win32 {

// Receives the window's input messages (the keyboard, the mouse, the focus, the devices), and
// hears when a pump has handled every pending one.
class WindowMessageListener {
public:
    virtual ~WindowMessageListener() = default;
    virtual void OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void OnEventsPumped() {}
};

// A Win32 window with a WGL context. Like the Linux window it can be resized, and full screen
// covers the monitor in the desktop's own mode: the renderer scales the fixed-size frame into
// whatever the client area is. The close box only asks to close; the window goes at Close.
class Win32Window : public Window {
public:
    Win32Window() = default;
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    WindowOpenResult Open(const WindowRequest& request) override;
    void Close() override;
    bool IsOpen() const override { return window != nullptr; }
    void SetTitle(const char* title) override;
    void SetIcon(const char* picturePath) override;
    void GetDrawableSize(int& width, int& height) const override;
    bool SetSwapInterval(int interval) override;
    void Present() override;
    bool PumpEvents() override;
    void WaitForEvent(uint32_t ms) override;
    bool IsInBackground() const override { return window && (focusLost || minimised); }
    void WaitWhileInBackground() override;

    HWND Handle() const { return window; }
    int GameWidth() const { return gameWidth; }
    int GameHeight() const { return gameHeight; }
    void SetListener(WindowMessageListener* messages) { listener = messages; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    HWND CreateFor(const WindowRequest& request);
    WindowResult CreateContext(bool& accelerated);
    bool BackBufferHoldsFrame();

    HWND window = nullptr;
    HDC deviceContext = nullptr;
    HGLRC context = nullptr;
    HICON icon = nullptr;
    bool frameFormat = false;  // the pixel format is 8-bit RGB without alpha
    WindowMessageListener* listener = nullptr;
    bool closeRequested = false;
    bool focusLost = false;
    bool minimised = false;
    int gameWidth = 0;
    int gameHeight = 0;
};

}  // namespace platform::win32
