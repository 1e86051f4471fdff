#pragma once

#include <array>
#include <cstdint>
#include <memory>

class KGraphic;

// The alien pictures and the hit points each alien kind starts with, read from
// "data\sprites\sprites.ini" at the start of every game session and released at its end.
// Picture numbers (the frame fields of an Alien) and alien kinds are separate numberings; both
// tables are indexed from 1 and entry 0 is never used.

constexpr int32_t kCatalogueSize = 151;
constexpr int32_t kLastCatalogueEntry = kCatalogueSize - 1;

struct SpriteCatalogue {
    // Picture number 1..150: the picture, or null when the catalogue has none under that number.
    std::array<std::unique_ptr<KGraphic>, kCatalogueSize> alienPictures;
    // Alien kind 2..150: starting hit points. Keeps its values from one session to the next.
    std::array<int32_t, kCatalogueSize> alienLife{};

    SpriteCatalogue();
    ~SpriteCatalogue();
};

extern SpriteCatalogue spriteCatalogue;

// Reads the catalogue file. Keys A1, A2, ... of section ALIENSGFX name the pictures up to the
// first missing number; keys SP2, SP3, ... of section SPRITES mark the kinds present up to the
// first missing number, each with its hit points in LIFE<n> (0 when absent). A missing file
// loads nothing and shows nothing; a picture that fails to decode stays as an empty picture.
void LoadSpriteCatalogue();

// Destroys every picture. The hit points stay.
void FreeSpriteCatalogue();

// The picture of a picture number, or null when there is none (never loaded, freed, or a number
// outside 1..150).
KGraphic* AlienPicture(int32_t pictureNumber);

// Starting hit points of an alien kind; 0 for kinds the catalogue cannot hold.
int32_t AlienLife(int32_t kind);

// Draws a picture of the catalogue whole, with its top-left corner at (x, y) truncated to whole
// pixels, rotated by angle degrees, at the given zoom and opacity. A picture number without a
// picture draws nothing, so a damaged level or catalogue leaves the alien invisible instead of
// crashing the game.
void DrawAlienPicture(int32_t pictureNumber, float x, float y, float angle, float zoom = 1.0f,
                      float alpha = 1.0f);
