/*
 * Composes a screen in memory and measures how well light text stands out on it. PageFrame starts
 * a frame from a picture, and Lay, FillRect and LayText then change its pixels in place, so later
 * calls cover earlier ones. Ring and Under read luminances back from the finished frame, and
 * LightTextContrast sets a box's letters against such a list. Nothing here clips, so boxes must
 * lie inside the frame.
 */
#include "TextOnPage.h"

#include <gtest/gtest.h>

#include <algorithm>

Frame PageFrame(const DecodedPicture& page)
{
    Frame frame(page.width, page.height);
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) frame(x, y) = At(page, x, y);
    return frame;
}

void Lay(Frame& frame, const DecodedPicture& picture, const Box& part, int x, int y)
{
    for (int sy = part.y1; sy < part.y2; ++sy)
        for (int sx = part.x1; sx < part.x2; ++sx) {
            Rgb& under = frame(x + sx - part.x1, y + sy - part.y1);
            under = Over(under, Pixel(picture, sx, sy), {1, 1, 1}, 1);
        }
}

void FillRect(Frame& frame, const Box& box, const Rgb& colour)
{
    for (int y = box.y1; y < box.y2; ++y)
        for (int x = box.x1; x < box.x2; ++x) frame(x, y) = colour;
}

Box LayText(Frame& frame, const DecodedPicture& font, const KFontChar* table, const std::string& text, int x, int y,
            int spacing, const Rgb& tint, double alpha)
{
    Box covered{x, y, x, y};
    int pen = x;
    for (const char c : text) {
        // The table ends at a zero character; a character not found there is skipped without
        // moving the pen.
        const KFontChar* glyph = table;
        while (glyph->character != 0 && glyph->character != c) ++glyph;
        if (glyph->character == 0) continue;
        // Glyph corners are inclusive, unlike those of Box, hence the + 1 in the covered box
        // below.
        for (int sy = glyph->y1; sy <= glyph->y2; ++sy)
            for (int sx = glyph->x1; sx <= glyph->x2; ++sx) {
                Rgb& under = frame(pen + sx - glyph->x1, y + sy - glyph->y1);
                under = Over(under, Pixel(font, sx, sy), tint, alpha);
            }
        covered.x2 = std::max(covered.x2, pen + glyph->x2 - glyph->x1 + 1);
        covered.y2 = std::max(covered.y2, y + glyph->y2 - glyph->y1 + 1);
        pen += glyph->advance + spacing;
    }
    return covered;
}

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    // Of 100 values, 0.9 picks index 90; the clamp lets fraction 1 pick the largest. The list must
    // not be empty.
    return values[std::min(values.size() - 1, size_t(fraction * values.size()))];
}

std::vector<double> Ring(const Frame& frame, const Box& box)
{
    std::vector<double> ring;
    // These two rows include the corners and the columns below leave them out, so no pixel counts
    // twice: a 10 x 5 box gives 24 + 10 values.
    for (int x = box.x1 - 1; x <= box.x2; ++x) {
        ring.push_back(Luminance(frame(x, box.y1 - 1)));
        ring.push_back(Luminance(frame(x, box.y2)));
    }
    for (int y = box.y1; y < box.y2; ++y) {
        ring.push_back(Luminance(frame(box.x1 - 1, y)));
        ring.push_back(Luminance(frame(box.x2, y)));
    }
    return ring;
}

std::vector<double> Under(const Frame& frame, const Box& box)
{
    std::vector<double> under;
    for (int y = box.y1; y < box.y2; ++y)
        for (int x = box.x1; x < box.x2; ++x) under.push_back(Luminance(frame(x, y)));
    return under;
}

double LightTextContrast(const Frame& frame, const Box& box, const std::vector<double>& ground, const std::string& what)
{
    double brightest = 0;
    for (int y = box.y1; y < box.y2; ++y)
        for (int x = box.x1; x < box.x2; ++x) brightest = std::max(brightest, Luminance(frame(x, y)));
    double sum = 0;
    int count = 0;
    for (int y = box.y1; y < box.y2; ++y)
        for (int x = box.x1; x < box.x2; ++x) {
            const double luminance = Luminance(frame(x, y));
            if (luminance < 0.6 * brightest) continue;
            sum += luminance;
            ++count;
        }
    // A flat box passes this count, since every pixel equals the brightest; the comparison with
    // the ground below catches it.
    EXPECT_GE(count, 3) << what << " has no letters";  // "-" has a few
    const double letters = sum / std::max(count, 1);
    const double behind = Percentile(ground, 0.9);
    EXPECT_GT(letters, behind) << what << " is not lighter than its ground";
    return Contrast(letters, behind);
}
