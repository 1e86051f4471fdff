/*
 * Loads the alien pictures and hit points named in sprites.ini and hands them out by number.
 * LoadSpriteCatalogue fills the global tables, and the lookups check the number first, so a bad
 * one gives null or 0 instead of reading outside them. Pictures belong to the catalogue; callers
 * get a plain pointer that is good until the next load or free.
 */
#include "session/SpriteCatalogue.h"

#include <cstdio>
#include <string>

#include "graphics/KGraphic.h"
#include "session/Truncate.h"
#include "system/KConfigFile.h"
#include "system/KSystem.h"

SpriteCatalogue spriteCatalogue;

SpriteCatalogue::SpriteCatalogue() = default;
SpriteCatalogue::~SpriteCatalogue() = default;

namespace {

constexpr int32_t kFirstAlienKind = 2;

// Entry 0 is never used, as pictures count from 1 and kinds from 2.
bool InCatalogue(int32_t index)
{
    return index >= 1 && index <= kLastCatalogueEntry;
}

// Pictures 1, 2, 3, ... up to the first number the file does not name.
void LoadPictures(const KConfigFile& ini)
{
    for (int32_t n = 1; n <= kLastCatalogueEntry; ++n) {
        char key[16];
        std::snprintf(key, sizeof key, "A%d", n);
        char name[256];
        if (!ini.GetString("ALIENSGFX", key, name, sizeof name)) {
            return;
        }
        const std::string path = std::string("data\\sprites\\") + name;
        auto picture = std::make_unique<KGraphic>();
        picture->LoadPicture(KSystem::MakePath(path.c_str()), true, true);
        spriteCatalogue.alienPictures[static_cast<std::size_t>(n)] = std::move(picture);
    }
}

// Hit points of kinds 2, 3, 4, ... up to the first kind the file does not mark as present.
void LoadLives(const KConfigFile& ini)
{
    for (int32_t kind = kFirstAlienKind; kind <= kLastCatalogueEntry; ++kind) {
        char key[16];
        std::snprintf(key, sizeof key, "SP%d", kind);
        char present[256];
        // Just the presence of the key counts; its text is not used. Kind 7 needs SP7 to exist and
        // takes its hit points from LIFE7.
        if (!ini.GetString("SPRITES", key, present, sizeof present)) {
            return;
        }
        std::snprintf(key, sizeof key, "LIFE%d", kind);
        spriteCatalogue.alienLife[static_cast<std::size_t>(kind)] = ini.GetInt("SPRITES", key);
    }
}

}  // namespace

void LoadSpriteCatalogue()
{
    KConfigFile ini;
    ini.Open(KSystem::MakePath("data\\sprites\\sprites.ini"));
    // Loading stops at the first missing number, so pictures of an earlier load beyond it would
    // otherwise stay.
    FreeSpriteCatalogue();
    LoadPictures(ini);
    LoadLives(ini);
}

void FreeSpriteCatalogue()
{
    for (std::unique_ptr<KGraphic>& picture : spriteCatalogue.alienPictures) {
        picture.reset();
    }
}

KGraphic* AlienPicture(int32_t pictureNumber)
{
    return InCatalogue(pictureNumber) ? spriteCatalogue.alienPictures[static_cast<std::size_t>(pictureNumber)].get()
                                      : nullptr;
}

int32_t AlienLife(int32_t kind)
{
    return InCatalogue(kind) ? spriteCatalogue.alienLife[static_cast<std::size_t>(kind)] : 0;
}

void DrawAlienPicture(int32_t pictureNumber, float x, float y, float angle, float zoom, float alpha)
{
    KGraphic* picture = AlienPicture(pictureNumber);
    // An empty entry or a number outside the catalogue draws nothing.
    if (picture == nullptr) {
        return;
    }
    picture->BlitAlphaRectFx(0.0f, 0.0f, picture->GetWidth(), picture->GetHeight(), TruncateToInt16(x),
                             TruncateToInt16(y), angle, zoom, alpha);
}
