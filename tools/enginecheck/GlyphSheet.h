#pragma once

#include "graphics/FontTables.h"

// Draws every glyph of a character table into its box with FreeType and DejaVu Sans, and writes
// the sheet as a 32-bit Targa, so the engine check has readable text before the game's data
// set exists. False when the font or the file could not be used.
bool WriteGlyphSheet(const char* path, const KFontChar* table);
