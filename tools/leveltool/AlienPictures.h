#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

#include "graphics/PictureDecoder.h"

namespace leveltool {

struct Size {
    float width = 0.0f;
    float height = 0.0f;
};

// The alien pictures of a generated data folder, found the way the game finds them: the keys
// A1, A2, ... of section ALIENSGFX of "sprites\sprites.ini", up to the first missing one, each
// naming a file in "sprites". The compiler takes an alien's size from its kind's picture; the
// preview draws the pictures.
class AlienPictures {
public:
    // No pictures at all: sizes must then be written in the level text.
    AlienPictures() = default;
    // Throws a ContentError when the catalogue is missing or one of its pictures cannot be read.
    static AlienPictures FromDataFolder(const std::filesystem::path& dataFolder);

    // Adds or replaces one picture (a catalogue of one's own, for tests).
    void Add(int32_t pictureNumber, DecodedPicture picture);

    const DecodedPicture* Picture(int32_t pictureNumber) const;
    std::optional<Size> SizeOfPicture(int32_t pictureNumber) const;
    // The size of the picture a kind starts with.
    std::optional<Size> SizeOfKind(int32_t kind) const;

private:
    std::map<int32_t, DecodedPicture> pictures;
};

}  // namespace leveltool
