#pragma once

#include <SDL.h>

#include <array>

#include "platform/Input.h"
#include "platform/sdl/SdlWindow.h"

namespace platform::sdl {

// Keyboard state by scancode; the pointer as the game window's events report it, mapped from
// window points to game pixels through the window's letterbox, with the mouse captured while
// the left button is held; joysticks through SDL's game-controller layer (its built-in mapping
// database and SDL_GAMECONTROLLERCONFIG), so a known pad has the standard layout and any other
// stick gives its raw axes, hat and buttons.
class SdlInput : public Input, public SdlEventListener {
public:
    static constexpr int MaxJoysticks = 16;

    explicit SdlInput(SdlWindow& gameWindow);
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    bool IsKeyDown(Scancode key) override;
    Scancode ScancodeOfLetter(char letter) override;
    MouseState Mouse() override;
    void SetMousePosition(int x, int y) override;
    void ShowCursor(bool visible) override;
    bool OpenJoystick(int index) override;
    void CloseJoystick(int index) override;
    JoystickState Joystick(int index) override;
    bool IsJoystickPlugged(int index) override;
    bool IsJoystickAttached(int index) override;

    void OnEvent(const SDL_Event& event) override;

private:
    struct Stick {
        SDL_GameController* controller = nullptr;
        SDL_Joystick* joystick = nullptr;
    };
    // The pointer in window points, as the window's events last placed it.
    struct Pointer {
        int x = 0;
        int y = 0;
        bool leftButton = false;
        bool captured = false;
    };

    bool StartJoysticks();
    bool IsOurs(Uint32 windowId) const;
    void Capture(bool on);

    SdlWindow& window;
    bool joysticksStarted = false;
    std::array<Stick, MaxJoysticks> sticks{};
    Pointer pointer;
};

}  // namespace platform::sdl
