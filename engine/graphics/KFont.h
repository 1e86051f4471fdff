#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "graphics/FontTables.h"
#include "graphics/KGraphic.h"

// Bitmap text: a font picture and a character table (borrowed constant data) that says where
// each glyph lies and how far the pen moves after it. Glyphs are drawn with BlitAlpha, so text
// takes the current drawing colour. Characters missing from the table are skipped without
// moving the pen; there is no line breaking.
class KFont {
public:
    KFont(const char* picturePath, const KFontChar* table);
    ~KFont();
    KFont(const KFont&) = delete;
    KFont& operator=(const KFont&) = delete;

    // Index of the first record for c, or -1.
    int32_t FindChar(char c) const;
    // (x, y) is the top-left corner of the first glyph; spacing is added after every glyph.
    void DrawString(const char* text, int16_t x, int16_t y, int32_t spacing) const;
    void DrawNumber(int32_t value, int16_t x, int16_t y, int32_t spacing) const;
    // Centred between x1 and x2 (integer halves); nothing for a text of no width.
    void DrawCentered(const char* text, int16_t x1, int16_t x2, int16_t y, int32_t spacing) const;
    // The sum of advance + spacing over the glyphs found (spacing after the last one included);
    // -1 for empty or missing text.
    int32_t GetStringWidth(const char* text, int32_t spacing) const;

    KGraphic* GetPicture() const { return picture.get(); }

private:
    std::unique_ptr<KGraphic> picture;
    const KFontChar* table = nullptr;
    std::array<int16_t, 256> firstRecord;  // FindChar's answer for each character
};
