/*
 * Makes a substitute font picture by rendering each character of a table into the box that the
 * table gives it. The table is walked twice, first to find how large the sheet must be and then to
 * draw, and the result goes out through WritePicture. Texels outside the glyphs stay fully
 * transparent.
 */
#include "GlyphSheet.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "PictureWriter.h"

namespace {

constexpr const char* FontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int CapitalHeight = 9;  // the boxes of capitals and digits are this tall

void DrawGlyph(FT_Face face, const KFontChar& glyph, SamplePicture& sheet)
{
    if (FT_Load_Char(face, static_cast<unsigned char>(glyph.character), FT_LOAD_RENDER) != 0)
        return;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int boxWidth = glyph.x2 - glyph.x1 + 1;
    // Centres the glyph: a 7 texel bitmap in a 10 texel box starts 3 / 2 = 1 texel in.
    const int left = glyph.x1 + (boxWidth - static_cast<int>(bitmap.width)) / 2;
    // The baseline lies 9 rows below the top of the box. bitmap_top is the height above the
    // baseline, so a glyph reaching 9 starts at y1 and one reaching 7 starts at y1 + 2.
    const int top = glyph.y1 + CapitalHeight - face->glyph->bitmap_top;
    for (int row = 0; row < static_cast<int>(bitmap.rows); ++row)
        for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
            const int x = left + column;
            const int y = top + row;
            // Clips to the box, so a wide or deep glyph can't spill into its neighbour or write
            // outside the sheet.
            if (x < glyph.x1 || x > glyph.x2 || y < glyph.y1 || y > glyph.y2)
                continue;
            uint8_t* texel = sheet.At(x, y);
            texel[0] = texel[1] = texel[2] = 255;
            texel[3] = std::max(texel[3], bitmap.buffer[row * bitmap.pitch + column]);
        }
}

}  // namespace

bool WriteGlyphSheet(const char* path, const KFontChar* table)
{
    int width = 1;
    int height = 1;
    // The table ends at an entry whose character is zero. x2 and y2 are inclusive, hence the + 1.
    for (const KFontChar* glyph = table; glyph->character; ++glyph) {
        width = std::max(width, glyph->x2 + 1);
        height = std::max(height, glyph->y2 + 1);
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    FT_Face face = nullptr;
    bool written = false;
    if (FT_New_Face(library, FontFile, 0, &face) == 0) {
        FT_Set_Pixel_Sizes(face, 0, 12);
        SamplePicture sheet{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0)};
        for (const KFontChar* glyph = table; glyph->character; ++glyph)
            DrawGlyph(face, *glyph, sheet);
        written = WritePicture(path, PictureType::Tga, sheet, true);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return written;
}
