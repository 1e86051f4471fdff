// Any bytes given to the picture decoders, as every kind: they must refuse or decode, never
// crash, and never take memory for more than the largest picture allowed.
#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdint>

#include "graphics/PictureDecoder.h"

namespace {

constexpr PictureType Kinds[] = {PictureType::Tga, PictureType::Jpg, PictureType::Bmp,
                                 PictureType::Png, PictureType::Pcx, PictureType::Tif};

}  // namespace

// SDL keeps its error text and its image libraries once made: make them before the first input,
// so they do not count as that input's leak.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SDL_SetError("none yet");
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG | IMG_INIT_TIF);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (PictureType type : Kinds) {
        DecodedPicture picture;
        if (DecodePictureBytes(data, size, type, picture) &&
            picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4)
            __builtin_trap();
    }
    return 0;
}
