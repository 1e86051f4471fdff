#pragma once

#include <cstdint>

#include "session/LevelModel.h"

// Level start and end on the global level model (levelModel): loading a level file and turning
// it into live waves, and the carry-over layer that keeps survivors across a level change.

// Loads the level file (an absolute path) into levelModel.levelData and prepares it. A file that
// cannot be read shows "error" / "level size is not matching" and then its path / "error opening
// level"; a level without layers shows "no layers in this level". In both cases the result is
// false and the level is left empty (layerCount 0) rather than half loaded, and levelClock keeps
// its value. The caller zeroes the screen shake first.
bool LoadLevel(const char* path);

// Builds every layer's path table, queues each layer's aliens along its path and gives each the
// starting values of its kind.
void PrepareLevel();

// Frees the path table of every used layer; with clearAliens also empties every alien slot.
void ResetLayers(bool clearAliens);

// Empties the carry-over layer.
void ResetCarryLayer();

// Copies the living aliens of the level being left into free carry-over slots, slot 0 of every
// layer first. Aliens still on their entry path are turned into free flyers heading back to
// their formation place, with a dive delay of Random(diveDelayRange) + 30 frames. Survivors
// beyond the 32 carry-over slots are dropped.
void CarryOverSurvivors(int32_t diveDelayRange);

// The first carry-over alien of that kind that is active, or null.
Alien* FindCarriedAlien(int32_t kind);
