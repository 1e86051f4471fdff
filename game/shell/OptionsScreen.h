#pragma once

#include <cstdint>

// Difficulty and the music and effect volumes, set with the mouse on one page; Back returns to
// the main menu.
void RunOptionsScreen();

// The volume a slider click at this x gives (0..99 inside the slider).
int SliderVolume(int x);
// Where a volume's knob is drawn, and the volume it then stands for: the knob stops at the end
// of the track, which counts as 100.
int KnobX(int16_t& volume);
