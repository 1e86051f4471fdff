#pragma once

#include <functional>

// What every menu screen shares: the game's own mouse pointer, the confirm controls, waiting for
// controls to be let go, and telling a fresh press from a held key.

// Draws the pointer picture at the mouse while the mouse is over the 800 x 600 screen (the
// desktop's pointer is hidden there); outside it the desktop's pointer shows instead.
void DrawMouseCursor();

// With the gamepad on: A or Start on a pad with the standard layout, else the first or second
// button of joystick 0.
bool IsGamepadConfirmDown();
// With the gamepad on: B on a pad with the standard layout (other sticks have no back button).
bool IsGamepadBackDown();

// Space, Return, Z, left Control or the left mouse button held, or the gamepad's confirm.
bool IsConfirmDown();
// The same without the mouse button.
bool IsConfirmKeyDown();
// Left mouse button, Space, Z or left Control, or the gamepad's confirm.
bool IsPointerConfirmDown();

// The frame that shows which row or button the keyboard and the gamepad have lit.
void DrawHighlightFrame(int x1, int y1, int x2, int y2);

// Handles window events until the condition is false or the window is being closed.
void WaitWhile(const std::function<bool()>& condition);

// True on the frame a control goes down, not while it stays down.
class PressEdge {
public:
    bool Pressed(bool down)
    {
        const bool fresh = down && !wasDown;
        wasDown = down;
        return fresh;
    }

private:
    bool wasDown = false;
};

// True on the frame a control goes down, and while it stays down, again after a pause and then
// every few frames, as a held key types.
class KeyRepeat {
public:
    static constexpr int FirstDelay = 20;  // frames
    static constexpr int Interval = 4;

    bool Step(bool down)
    {
        if (!down) {
            held = 0;
            return false;
        }
        ++held;
        return held == 1 || (held > FirstDelay && (held - FirstDelay) % Interval == 1);
    }

private:
    int held = 0;
};
