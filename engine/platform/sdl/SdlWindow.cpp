/*
 * Owns the game's SDL window and OpenGL context and turns SDL events into a few state flags. Open
 * creates the window, then the context, and reports which step failed. PumpEvents and
 * WaitWhileInBackground both take events off the queue and pass them to Handle, which informs the
 * listener and updates the close, focus and minimised flags. IsInBackground is derived from the
 * last two.
 */
#include "platform/sdl/SdlWindow.h"

#include "platform/gl/SwapKeepsPixels.h"

namespace platform::sdl {

namespace {

// While in the background the wait wakes this often, so a signal's quit event is not missed.
constexpr int BackgroundWaitMs = 100;

}  // namespace

SdlWindow::~SdlWindow()
{
    Close();
    // Video is stopped here rather than in Close, so that closing and reopening the window does
    // not restart the subsystem.
    if (videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Window* SdlWindow::CreateWithVisual(const WindowRequest& request, int accelerated)
{
    // SDL reads these attributes when it creates the window, so they must be set first. A value of
    // 1 insists on hardware acceleration, and -1 lifts that demand.
    SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, accelerated);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    // Without destination alpha it reads as 1, as the glow blend needs.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!request.windowed)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return SDL_CreateWindow(request.title ? request.title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            request.width, request.height, flags);
}

WindowOpenResult SdlWindow::Open(const WindowRequest& request)
{
    Close();
    if (!videoStarted) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return {WindowResult::WindowFailed, false};
        videoStarted = true;
    }
    gameWidth = request.width;
    gameHeight = request.height;
    bool accelerated = true;
    window = CreateWithVisual(request, 1);
    // A second attempt without the demand for acceleration lets machines with only a software
    // OpenGL still run; the result tells the caller which one it got.
    if (!window) {
        accelerated = false;
        window = CreateWithVisual(request, -1);
    }
    if (!window)
        return {WindowResult::NoPixelFormat, false};
    context = SDL_GL_CreateContext(window);
    if (!context) {
        Close();
        return {WindowResult::ContextFailed, accelerated};
    }
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        Close();
        return {WindowResult::MakeCurrentFailed, accelerated};
    }
    focusLost = false;
    minimised = false;
    SDL_ShowWindow(window);
    // The back buffer is examined last because reading its granted sizes needs a current context.
    return {WindowResult::Ok, accelerated, BackBufferHoldsFrame()};
}

// Whether the back buffer has the frame's format, 8-bit RGB without alpha, and keeps its pixels
// across a swap.
bool SdlWindow::BackBufferHoldsFrame()
{
    // The sizes requested before creation are only minimums, so the ones actually granted are read
    // back.
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = -1;
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &red);
    SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &green);
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &blue);
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &alpha);
    // The swap test runs only when the format already matches.
    return red == 8 && green == 8 && blue == 8 && alpha == 0 &&
           gl::SwapKeepsPixels([this] { SDL_GL_SwapWindow(window); });
}

void SdlWindow::Close()
{
    // The context is released and deleted before its window, and both pointers are cleared, so
    // calling this repeatedly does nothing more.
    if (context) {
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
        context = nullptr;
    }
    if (window) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
}

void SdlWindow::SetTitle(const char* title)
{
    if (window)
        SDL_SetWindowTitle(window, title ? title : "");
}

void SdlWindow::GetDrawableSize(int& width, int& height) const
{
    width = 0;
    height = 0;
    if (window)
        SDL_GL_GetDrawableSize(window, &width, &height);
}

bool SdlWindow::SetSwapInterval(int interval)
{
    return window && SDL_GL_SetSwapInterval(interval) == 0;
}

void SdlWindow::Present()
{
    if (window)
        SDL_GL_SwapWindow(window);
}

bool SdlWindow::PumpEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Handle(event);
    return closeRequested;
}

void SdlWindow::WaitForEvent(uint32_t ms)
{
    // With no event to fill in, SDL leaves the event that ended the wait in the queue for the next
    // PumpEvents.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
}

void SdlWindow::WaitWhileInBackground()
{
    SDL_Event event;
    // Events are handled inside the loop, since only they can clear the background flags or
    // request closing.
    while (IsInBackground() && !closeRequested)
        if (SDL_WaitEventTimeout(&event, BackgroundWaitMs))
            Handle(event);
}

void SdlWindow::Handle(const SDL_Event& event)
{
    // Comes before the window filter, so the listener also sees quit events and those of other
    // windows.
    if (eventListener)
        eventListener->OnEvent(event);
    if (event.type == SDL_QUIT) {  // also what SIGINT and SIGTERM arrive as
        closeRequested = true;
        return;
    }
    // Another window, such as a dialog, has its own id, and its closing or focus changes must not
    // alter this one's state.
    if (event.type != SDL_WINDOWEVENT || !window || event.window.windowID != SDL_GetWindowID(window))
        return;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE: closeRequested = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: focusLost = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focusLost = false; break;
    case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
    // A minimised window may come back through any of these. Focus is tracked separately, as being
    // visible again does not mean having it.
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: minimised = false; break;
    default: break;
    }
}

}  // namespace platform::sdl
