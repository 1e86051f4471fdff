#pragma once

// When the display draws in software (no graphics driver), a notice page offers to play anyway
// or to leave and read the driver help page on the publisher's site. Shows nothing on a
// hardware renderer.

// The driver help page's address.
const char* DriverHelpAddress();

// True when the player chose the driver help (the help page has been opened and the program
// ends); false to go on, also when the window was closed while the page waited.
bool RunDriverCheck();
