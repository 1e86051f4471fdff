// Any bytes as "data\sprites\sprites.ini" among the generated alien pictures: the catalogue loads
// what the file names, an undecodable or missing picture leaves its slot empty, every picture
// number and kind can be asked for and drawn, and loading again frees what came before.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "graphics/KGraphic.h"
#include "session/SpriteCatalogue.h"

namespace {

fuzzing::HeadlessGame* game = nullptr;

void UseEveryEntry()
{
    for (int32_t n = -1; n <= kCatalogueSize + 1; ++n) {
        const KGraphic* picture = AlienPicture(n);
        FUZZ_REQUIRE(picture == nullptr || (n >= 1 && n <= kLastCatalogueEntry));
        DrawAlienPicture(n, 400.0f, 300.0f, 45.0f, 1.5f, 0.5f);
        FUZZ_REQUIRE(AlienLife(n) == 0 || (n >= 2 && n <= kLastCatalogueEntry));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::UseGeneratedData({"sprites"});
    // Made here and gone at exit before the audio device it holds sounds of.
    static fuzzing::HeadlessGame instance;
    game = &instance;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    spriteCatalogue.alienLife = {};
    fuzzing::WriteInput("data/sprites/sprites.ini", data, size);
    LoadSpriteCatalogue();
    UseEveryEntry();
    const size_t textures = game->headless.renderer.LiveTextureCount();
    LoadSpriteCatalogue();
    FUZZ_REQUIRE(game->headless.renderer.LiveTextureCount() == textures);
    FreeSpriteCatalogue();
    UseEveryEntry();
    return 0;
}
