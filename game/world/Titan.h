#pragma once

struct Alien;

// Kind 9 in its own behaviour (state 3). What it does is chosen afresh every frame by its hit
// points: healthy it strafes to one side trailing clouds and bombs, then swells and lays eggs;
// hurt it charges and fires its twin cannons; badly hurt it also sprays a circle of fire. Each
// ends with a flight to a new place, where the behaviour starts again.
void UpdateTitan(Alien& titan);
