#pragma once

#include <functional>

// What every menu screen shares: the game's own mouse pointer, the confirm controls, waiting for
// controls to be let go, and telling a fresh press from a held key.

// Draws the pointer picture at the mouse while the mouse is over the 800 x 600 screen (the
// desktop's pointer is hidden there); outside it the desktop's pointer shows instead.
void DrawMouseCursor();

// Space, Return, Z, left Control or the left mouse button held, or with the gamepad on,
// joystick 0's first or second button.
bool IsConfirmDown();
// The same without the mouse button.
bool IsConfirmKeyDown();
// Left mouse button, Space, Z or left Control, or the gamepad's first two buttons: what the
// options screen waits to be let go.
bool IsPointerConfirmDown();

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
