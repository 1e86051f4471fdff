/*
 * Owns the game window, its device context and its OpenGL context. Open creates them in that order
 * and undoes a partial result on failure; Close releases them in reverse and can be repeated.
 * Messages reach the static Procedure, which finds the object through the window's user data and
 * passes them to Handle, where the listener sees them before the window updates its own flags.
 * PumpEvents drives this from the game loop and reports whether closing was requested, leaving the
 * shutdown to the caller.
 */
#include "platform/win32/Win32Window.h"

#include "platform/gl/SwapKeepsPixels.h"
#include "platform/win32/PictureIcon.h"
#include "platform/win32/WglProcAddress.h"

namespace platform::win32 {

namespace {

constexpr const char* ClassName = "Quorvex";
// While in the background the wait wakes this often, so a close request is not missed.
constexpr DWORD BackgroundWaitMs = 100;

// Reopening a window finds the class already registered, which counts as success; registering it
// twice would fail.
bool RegisterWindowClass(HINSTANCE instance, WNDPROC procedure)
{
    WNDCLASSEXA windowClass{};
    if (GetClassInfoExA(instance, ClassName, &windowClass))
        return true;
    windowClass.cbSize = sizeof windowClass;
    // Gives the window a device context of its own, which keeps its pixel format and suits a GL
    // context that stays current.
    windowClass.style = CS_OWNDC;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = ClassName;
    return RegisterClassExA(&windowClass) != 0;
}

RECT PrimaryMonitor()
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcMonitor;
}

// A double-buffered RGBA format, whose swap preferably copies the back buffer to the front and
// keeps it; accelerated unless it is Windows' own software renderer.
int ChooseFormat(HDC dc, DWORD extraFlags, bool& accelerated)
{
    PIXELFORMATDESCRIPTOR wanted{};
    wanted.nSize = sizeof wanted;
    wanted.nVersion = 1;
    wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_SWAP_COPY | extraFlags;
    wanted.iPixelType = PFD_TYPE_RGBA;
    wanted.cColorBits = 24;
    wanted.iLayerType = PFD_MAIN_PLANE;
    const int format = ChoosePixelFormat(dc, &wanted);
    if (format == 0)
        return 0;
    PIXELFORMATDESCRIPTOR chosen{};
    DescribePixelFormat(dc, format, sizeof chosen, &chosen);
    // A format without PFD_GENERIC_FORMAT comes from the driver; one with both generic flags is
    // partly accelerated and counts too. Only generic without accelerated is the software
    // renderer.
    accelerated = !(chosen.dwFlags & PFD_GENERIC_FORMAT) || (chosen.dwFlags & PFD_GENERIC_ACCELERATED);
    return format;
}

}  // namespace

Win32Window::~Win32Window()
{
    Close();
}

// The requested size is that of the client area when windowed. Otherwise the window is a
// borderless popup over the whole primary monitor, and the requested size remains only as the
// game's size.
HWND Win32Window::CreateFor(const WindowRequest& request)
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    if (!RegisterWindowClass(instance, Procedure))
        return nullptr;
    DWORD style = WS_OVERLAPPEDWINDOW;
    RECT frame{0, 0, request.width, request.height};
    const RECT screen = PrimaryMonitor();
    if (request.windowed) {
        AdjustWindowRect(&frame, style, FALSE);
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        // Centres the outer frame: on a monitor from 0 to 1920, a frame 816 wide starts at (1920 -
        // 816) / 2 = 552.
        frame.left = screen.left + (screen.right - screen.left - width) / 2;
        frame.top = screen.top + (screen.bottom - screen.top - height) / 2;
        frame.right = frame.left + width;
        frame.bottom = frame.top + height;
    } else {
        style = WS_POPUP;
        frame = screen;
    }
    // The last argument hands this object to Procedure through WM_NCCREATE. The clip styles keep
    // GL drawing off child and sibling windows.
    return CreateWindowExA(0, ClassName, request.title ? request.title : "", style | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                           frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                           nullptr, instance, this);
}

WindowResult Win32Window::CreateContext(bool& accelerated)
{
    deviceContext = GetDC(window);
    int format = ChooseFormat(deviceContext, PFD_GENERIC_ACCELERATED, accelerated);
    // The second try settles for whatever format the system offers, so a machine without
    // acceleration still gets a window.
    if (format == 0 || !accelerated) {
        // The plain request, which never counts as accelerated, whatever it is given.
        bool ignored = false;
        format = ChooseFormat(deviceContext, 0, ignored);
        accelerated = false;
    }
    PIXELFORMATDESCRIPTOR chosen{};
    DescribePixelFormat(deviceContext, format, sizeof chosen, &chosen);
    // Without a format the context cannot be created. Failures here and below leave what was
    // already made to Open, which calls Close.
    if (format == 0 || !SetPixelFormat(deviceContext, format, &chosen))
        return WindowResult::NoPixelFormat;
    // Read from the format actually chosen, since ChoosePixelFormat returns the nearest match
    // rather than an exact one.
    frameFormat = chosen.cRedBits == 8 && chosen.cGreenBits == 8 && chosen.cBlueBits == 8 && chosen.cAlphaBits == 0;
    context = wglCreateContext(deviceContext);
    if (!context)
        return WindowResult::ContextFailed;
    if (!wglMakeCurrent(deviceContext, context))
        return WindowResult::MakeCurrentFailed;
    return WindowResult::Ok;
}

WindowOpenResult Win32Window::Open(const WindowRequest& request)
{
    // Makes Open usable as a reopen, for instance to change between windowed and full screen.
    Close();
    gameWidth = request.width;
    gameHeight = request.height;
    // The flags are reset before CreateFor because messages already reach Handle while the window
    // is being created.
    closeRequested = false;
    focusLost = false;
    minimised = false;
    window = CreateFor(request);
    if (!window)
        return {WindowResult::WindowFailed, false};
    bool accelerated = false;
    const WindowResult result = CreateContext(accelerated);
    if (result != WindowResult::Ok) {
        Close();
        return {result, accelerated};
    }
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    SetForegroundWindow(window);
    SetFocus(window);
    // The check swaps buffers, so it needs the current context and comes once the window is shown.
    return {WindowResult::Ok, accelerated, BackBufferHoldsFrame()};
}

// Whether the back buffer has the frame's format, 8-bit RGB without alpha, and keeps its pixels
// across a swap, which the pixel format's copying swap asks for but does not promise.
bool Win32Window::BackBufferHoldsFrame()
{
    // The format is tested first, so the trial swaps are skipped when it already rules the answer
    // out.
    return frameFormat && gl::SwapKeepsPixels([this] { SwapBuffers(deviceContext); });
}

// Each handle is cleared as it is released, so a second call, such as the destructor's, does
// nothing. The context goes first because it depends on the device context, which in turn belongs
// to the window.
void Win32Window::Close()
{
    if (context) {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(context);
        context = nullptr;
    }
    if (deviceContext) {
        ReleaseDC(window, deviceContext);
        deviceContext = nullptr;
    }
    if (window) {
        HWND closing = window;
        window = nullptr;  // the messages of its destruction find no window to act on
        DestroyWindow(closing);
    }
    // Destroyed after the window, which was still using it.
    if (icon) {
        DestroyIcon(icon);
        icon = nullptr;
    }
}

void Win32Window::SetTitle(const char* title)
{
    if (window)
        SetWindowTextA(window, title ? title : "");
}

void Win32Window::SetIcon(const char* picturePath)
{
    if (!window || !picturePath)
        return;
    HICON loaded = IconFromPicture(picturePath);
    // A picture that cannot be decoded leaves the present icon in place.
    if (!loaded)
        return;
    SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(loaded));
    SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(loaded));
    // The old icon goes only after the window has switched to the new one.
    if (icon)
        DestroyIcon(icon);
    icon = loaded;
}

void Win32Window::GetDrawableSize(int& width, int& height) const
{
    // Without a window, as with a minimised one, the size comes out as 0 by 0, so callers must not
    // divide by it unchecked.
    RECT client{};
    if (window)
        GetClientRect(window, &client);
    width = client.right - client.left;
    height = client.bottom - client.top;
}

bool Win32Window::SetSwapInterval(int interval)
{
    using SwapInterval = BOOL(WINAPI*)(int);
    // WGL finds extension functions only while a context is current; without one, or without the
    // extension, the result is false.
    const auto swapInterval = reinterpret_cast<SwapInterval>(WglProcAddress("wglSwapIntervalEXT"));
    return context && swapInterval && swapInterval(interval);
}

void Win32Window::Present()
{
    if (deviceContext)
        SwapBuffers(deviceContext);
}

bool Win32Window::PumpEvents()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT belongs to no window, so it is turned into a close request instead of being
        // dispatched. The loop goes on to empty the queue.
        if (message.message == WM_QUIT) {
            closeRequested = true;
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // The listener is told after the queue is empty, so it sees the state left by the whole batch.
    if (listener)
        listener->OnEventsPumped();
    return closeRequested;
}

void Win32Window::WaitForEvent(uint32_t ms)
{
    // MWMO_INPUTAVAILABLE makes the wait return at once for input already in the queue, even if an
    // earlier peek has seen it; otherwise it could sleep with messages pending.
    MsgWaitForMultipleObjectsEx(0, nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

void Win32Window::WaitWhileInBackground()
{
    // The flags that end this loop change only as messages are dispatched, so each wait must be
    // followed by a pump.
    while (IsInBackground() && !closeRequested) {
        WaitForEvent(BackgroundWaitMs);
        PumpEvents();
    }
}

LRESULT CALLBACK Win32Window::Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE carries the pointer given to CreateWindowExA. Storing the handle here lets
    // Handle use it before that call returns; messages that come even earlier fall through to the
    // default procedure.
    if (message == WM_NCCREATE) {
        auto* opening = static_cast<Win32Window*>(reinterpret_cast<const CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(opening));
        opening->window = handle;
    }
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrA(handle, GWLP_USERDATA));
    // Close clears the member before destroying the window, so the messages of that destruction
    // end here and do not count as a close request.
    if (!self || self->window != handle)
        return DefWindowProcA(handle, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

LRESULT Win32Window::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (listener)
        listener->OnMessage(window, message, wParam, lParam);
    switch (message) {
    case WM_CLOSE:  // the close box and Alt+F4 only ask; the program winds down by itself
    case WM_DESTROY:
        // Returning without DefWindowProcA matters for WM_CLOSE, whose default would destroy the
        // window while the game still draws into it.
        closeRequested = true;
        return 0;
    case WM_ACTIVATE:
        focusLost = LOWORD(wParam) == WA_INACTIVE;
        // The default handling must still run, as it gives the activated window the keyboard
        // focus.
        break;
    case WM_SIZE:
        minimised = wParam == SIZE_MINIMIZED;
        break;
    case WM_ERASEBKGND:
        return 1;  // every frame paints the whole client area
    case WM_SYSCOMMAND:
        // The system uses the low four bits of wParam itself, so they are masked off before
        // comparing: 0xF10A still matches 0xF100.
        if ((wParam & 0xFFF0) == SC_KEYMENU)
            return 0;  // Alt and F10 would stop the game in the window menu
        break;
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace platform::win32
