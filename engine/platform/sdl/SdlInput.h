#pragma once

#include <SDL.h>

#include <array>

#include "platform/Input.h"

namespace platform::sdl {

class SdlWindow;

// Keyboard state by scancode, the mouse mapped from window points to game pixels through the
// window's letterbox, and joysticks through SDL (pads the game-controller database knows give
// their face buttons as buttons 1-4 and their stick or d-pad as the directions).
class SdlInput : public Input {
public:
    static constexpr int MaxJoysticks = 16;

    explicit SdlInput(const SdlWindow& gameWindow) : window(gameWindow) {}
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

private:
    struct Stick {
        SDL_GameController* controller = nullptr;
        SDL_Joystick* joystick = nullptr;
    };

    const SdlWindow& window;
    bool joysticksStarted = false;
    std::array<Stick, MaxJoysticks> sticks{};
};

}  // namespace platform::sdl
