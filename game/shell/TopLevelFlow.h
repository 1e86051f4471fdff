#pragma once

// The program from start to end: the launcher, the game window, the sound bank and preferences,
// the driver check, then main menu and games until the player quits or closes the window, and
// the teardown. The entry point installs the backends and calls RunProgram; tests install the
// headless ones and drive the same code through the frame hook.

// Always 0, the process's exit code.
int RunProgram();

// Main menu and games until Quit or until the window is being closed.
void RunTopLevelFlow();

// One route selection and, unless the player backs out, one game.
void PlayOneGame();
