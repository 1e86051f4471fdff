#pragma once

// The first screen after start-up and the one every game returns to: the page fades in from
// black, the logo zooms into place, and Play, Options and Quit are offered. Options runs in
// place; Play and Quit fade the screen out and return, leaving the choice in MenuChoice. Also
// returns when the window is being closed.
void RunMainMenu();
