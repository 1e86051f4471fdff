/*
 * Draws and measures text from a font picture. The constructor turns the character table into a
 * direct index of 256 entries, so that FindChar is a single array read; drawing and measuring both
 * go through it and skip the same characters. The table is not copied and must outlive the font.
 */
#include "graphics/KFont.h"

#include <cstdio>

KFont::KFont(const char* picturePath, const KFontChar* characters)
    : picture(std::make_unique<KGraphic>()), table(characters)
{
    picture->LoadPicture(picturePath, true, true);
    firstRecord.fill(-1);
    for (int16_t i = 0; table && table[i].character != 0; ++i) {
        // Going through uint8_t keeps negative characters inside the array: -23 becomes 233.
        // FindChar uses the same cast, so both sides agree.
        int16_t& first = firstRecord[static_cast<uint8_t>(table[i].character)];
        // For a character listed twice, the first record wins.
        if (first < 0)
            first = i;
    }
}

KFont::~KFont() = default;

int32_t KFont::FindChar(char c) const
{
    if (!picture || !table)
        return -1;
    return firstRecord[static_cast<uint8_t>(c)];
}

void KFont::DrawString(const char* text, int16_t x, int16_t y, int32_t spacing) const
{
    if (!picture || !text || !*text)
        return;
    int32_t pen = x;
    for (const char* c = text; *c; ++c) {
        const int32_t found = FindChar(*c);
        if (found < 0)
            continue;
        const KFontChar& glyph = table[found];
        // The table's x2 and y2 are inclusive but the blit wants the edge past the last pixel: x1
        // 10 and x2 17 must give a width of 8.
        picture->BlitAlpha(glyph.x1, glyph.y1, glyph.x2 + 1, glyph.y2 + 1, static_cast<int16_t>(pen), y);
        pen += glyph.advance + spacing;
    }
}

void KFont::DrawNumber(int32_t value, int16_t x, int16_t y, int32_t spacing) const
{
    char digits[255];
    std::snprintf(digits, sizeof digits, "%d", value);
    DrawString(digits, x, y, spacing);
}

int32_t KFont::GetStringWidth(const char* text, int32_t spacing) const
{
    if (!picture || !table || !text || !*text)
        return -1;
    int32_t total = 0;
    for (const char* c = text; *c; ++c) {
        const int32_t found = FindChar(*c);
        // Text whose characters are all missing from the table measures 0, not -1; DrawCentered
        // treats both as nothing to draw.
        if (found >= 0)
            total += table[found].advance + spacing;
    }
    return total;
}

void KFont::DrawCentered(const char* text, int16_t x1, int16_t x2, int16_t y, int32_t spacing) const
{
    const int32_t w = GetStringWidth(text, spacing);
    if (w <= 0)
        return;
    // Between 0 and 640, a width of 101 starts at 269. A text wider than the space starts left of
    // x1: a width of 700 gives -30.
    DrawString(text, static_cast<int16_t>(x1 + (x2 - x1 - w) / 2), y, spacing);
}
