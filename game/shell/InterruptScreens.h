#pragma once

// The three screens that interrupt or end a game session, each over a still of the last frame.

enum class PauseReason {
    Key,           // the pause key (or the pad's Start)
    PadUnplugged,  // the gamepad was pulled out during play
};

// The frozen frame with a blinking "Paused" until the pause key is pressed again, or, when the
// gamepad was pulled out, until one is plugged in again.
void RunPauseScreen(PauseReason reason);

// The game-over picture zooming in, the music fading out and a nine-step countdown. False when
// the player continues (the level restarts with a fresh ship), true when the player leaves
// (Escape, the countdown ran out, or the window closed).
bool RunGameOverScreen();

// After the route's last level: the frame fades to black, then the route's picture and the
// congratulations text with their music until the player confirms.
void RunCongratulations();

// Left mouse button, Space, Z or left Control held, or the fire keys the player chose, or the
// gamepad's confirm. Return does not count.
bool IsConfirmHeld();
