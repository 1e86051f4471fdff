#pragma once

// The three screens that interrupt or end a game session, each over a still of the last frame.

// The frozen frame with a blinking "Paused" until P is pressed again.
void RunPauseScreen();

// The game-over picture zooming in, the music fading out and a nine-step countdown. False when
// the player continues (the level restarts with a fresh ship), true when the player leaves
// (Escape, the countdown ran out, or the window closed).
bool RunGameOverScreen();

// After the route's last level: the frame fades to black, then the route's picture and the
// congratulations text with their music until the player confirms.
void RunCongratulations();

// Left mouse button, Space, Z or left Control held (or joystick 0's first two buttons with the
// gamepad on). Return does not count.
bool IsConfirmHeld();
