/*
 * Turns a decoded RGBA picture into an icon handle: the pixels go into a 32-bit bitmap with alpha,
 * a one-bit mask of the same size is made beside it, and the system builds the icon from the pair.
 */
#include "platform/win32/PictureIcon.h"

#include <cstring>

#include "graphics/PictureDecoder.h"

namespace platform::win32 {

HICON IconFromPicture(const char* picturePath)
{
    DecodedPicture picture;
    if (!DecodePicture(picturePath, PictureTypeFromPath(picturePath), picture))
        return nullptr;
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = picture.width;
    header.bV5Height = -picture.height;  // rows top first, as decoded
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!colour)
        return nullptr;
    // The masks above put blue in the lowest byte, so red and blue trade places: RGBA 10 20 30 255
    // is stored as 30 20 10 255.
    auto* bgra = static_cast<uint8_t*>(bits);
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        bgra[i] = picture.rgba[i + 2];
        bgra[i + 1] = picture.rgba[i + 1];
        bgra[i + 2] = picture.rgba[i];
        bgra[i + 3] = picture.rgba[i + 3];
    }
    HBITMAP mask = CreateBitmap(picture.width, picture.height, 1, 1, nullptr);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = colour;
    info.hbmMask = mask;
    HICON icon = CreateIconIndirect(&info);
    // The icon holds its own copies of both bitmaps, so they are deleted here even when no icon
    // was made.
    DeleteObject(colour);
    DeleteObject(mask);
    return icon;
}

}  // namespace platform::win32
