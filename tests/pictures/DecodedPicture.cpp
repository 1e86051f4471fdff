/*
 * Maps game paths to files in the data folder and decodes them, giving an empty picture on
 * failure.
 */
#include "DecodedPicture.h"

#include <algorithm>
#include <cstring>

std::string DataFile(const std::string& gamePath)
{
    std::string relative = gamePath.substr(std::strlen("data\\"));
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return std::string(QUORVEX_DATA_DIR) + "/" + relative;
}

DecodedPicture Decode(const std::string& file)
{
    DecodedPicture picture;
    if (!DecodePicture(file.c_str(), PictureTypeFromPath(file.c_str()), picture)) {
        // Discards anything a failed decode may have filled in part way.
        picture = DecodedPicture{};
    }
    return picture;
}

DecodedPicture DecodeGamePath(const std::string& gamePath) { return Decode(DataFile(gamePath)); }
