#pragma once

#include <SDL.h>

#include "platform/Window.h"

namespace platform::sdl {

// Hears every event the window handles, before the window itself (the input follows the
// pointer and its button this way).
class SdlEventListener {
public:
    virtual ~SdlEventListener() = default;
    virtual void OnEvent(const SDL_Event& event) = 0;
};

// An SDL2 window with an OpenGL compatibility context and a back buffer without alpha. It is
// resizable and HiDPI-aware, and full screen uses the desktop's mode: the renderer draws the frame
// straight into the back buffer while the drawable has the frame's size, and otherwise scales the
// fixed-size frame into whatever the drawable is.
class SdlWindow : public Window {
public:
    SdlWindow() = default;
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    WindowOpenResult Open(const WindowRequest& request) override;
    void Close() override;
    bool IsOpen() const override { return window != nullptr; }
    void SetTitle(const char* title) override;
    void SetIcon(const char* picturePath) override;  // in SdlWindowIcon.cpp
    void GetDrawableSize(int& width, int& height) const override;
    bool SetSwapInterval(int interval) override;
    void Present() override;
    bool PumpEvents() override;
    void WaitForEvent(uint32_t ms) override;
    bool IsInBackground() const override { return window && (focusLost || minimised); }
    void WaitWhileInBackground() override;

    SDL_Window* Handle() const { return window; }
    void SetEventListener(SdlEventListener* listener) { eventListener = listener; }
    // The game's screen size as asked for at Open.
    int GameWidth() const { return gameWidth; }
    int GameHeight() const { return gameHeight; }

private:
    SDL_Window* CreateWithVisual(const WindowRequest& request, int accelerated);
    bool BackBufferHoldsFrame();
    void Handle(const SDL_Event& event);

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SdlEventListener* eventListener = nullptr;
    bool videoStarted = false;
    bool closeRequested = false;
    bool focusLost = false;
    bool minimised = false;
    int gameWidth = 0;
    int gameHeight = 0;
};

}  // namespace platform::sdl
