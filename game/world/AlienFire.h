#pragma once

struct Alien;

// One chance per frame for an alien to shoot, decided against the frame's fire rarity.
void FireAlienWeapons(Alien* alien);
