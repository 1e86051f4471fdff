/*
 * Loads the numbered sprites of a data folder into a map from picture number to decoded picture,
 * and answers lookups from it. Loading hands each decoded file to Add, and the size queries all go
 * through Picture, so a number that was not loaded gives a null pointer or an empty optional
 * instead of an exception.
 */
#include "AlienPictures.h"

#include <string>

#include "AlienKinds.h"
#include "ContentError.h"
#include "system/KConfigFile.h"

namespace leveltool {

namespace {

// Upper end of the key scan: a key above A150 is not read even when the numbering has no gap.
constexpr int32_t kLastPictureNumber = 150;

}  // namespace

AlienPictures AlienPictures::FromDataFolder(const std::filesystem::path& dataFolder)
{
    const std::filesystem::path spritesFolder = dataFolder / "sprites";
    const std::filesystem::path catalogue = spritesFolder / "sprites.ini";
    KConfigFile ini;
    if (!ini.Open(catalogue.string().c_str())) {
        throw ContentError(catalogue.string() + ": the sprite catalogue cannot be read");
    }
    AlienPictures result;
    for (int32_t number = 1; number <= kLastPictureNumber; ++number) {
        char file[256] = {};
        const std::string key = "A" + std::to_string(number);
        if (!ini.GetString("ALIENSGFX", key.c_str(), file, sizeof file)) {
            break;
        }
        const std::filesystem::path path = spritesFolder / file;
        DecodedPicture picture;
        if (!DecodePicture(path.string().c_str(), PictureTypeFromPath(file), picture)) {
            throw ContentError(path.string() + ": picture " + std::to_string(number) +
                               " of the sprite catalogue cannot be read");
        }
        result.Add(number, std::move(picture));
    }
    return result;
}

void AlienPictures::Add(int32_t pictureNumber, DecodedPicture picture)
{
    pictures.insert_or_assign(pictureNumber, std::move(picture));
}

// The pointer leads into the map's own entry, so it must not outlive this object. A later Add
// under the same number changes the picture behind it.
const DecodedPicture* AlienPictures::Picture(int32_t pictureNumber) const
{
    const auto found = pictures.find(pictureNumber);
    return found == pictures.end() ? nullptr : &found->second;
}

std::optional<Size> AlienPictures::SizeOfPicture(int32_t pictureNumber) const
{
    const DecodedPicture* picture = Picture(pictureNumber);
    if (!picture) {
        return std::nullopt;
    }
    return Size{static_cast<float>(picture->width), static_cast<float>(picture->height)};
}

std::optional<Size> AlienPictures::SizeOfKind(int32_t kind) const
{
    return SizeOfPicture(KindPicture(kind));
}

}  // namespace leveltool
