/*
 * Sorts finished pictures by group onto labelled contact sheets and writes entries marked ownPage
 * as single PNG files. Layout runs before any drawing because the sheet's Picture has to be
 * created at its final height. Tiles are held as pointers into the caller's entries, which must
 * stay unchanged until the call returns.
 */
#include "ReviewSheets.h"

#include "ImageFiles.h"
#include "Palette.h"
#include "Text.h"

#include <algorithm>
#include <map>
#include <string>

namespace picturegen {

namespace {

constexpr int sheetWidth = 1700;
constexpr int margin = 12;
constexpr int labelHeight = 18;

struct Placed {
    const ReviewEntry* entry;
    int x;
    int y;
};

void Checkerboard(cairo_t* cr, int x, int y, int w, int h)
{
    cairo_save(cr);
    // The clip trims the last squares: a picture 20 wide gets columns of 8, 8 and 4.
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    for (int cy = y; cy < y + h; cy += 8) {
        for (int cx = x; cx < x + w; cx += 8) {
            const bool dark = (((cx - x) / 8) + ((cy - y) / 8)) % 2 == 0;
            cairo_set_source_rgb(cr, dark ? 0.36 : 0.46, dark ? 0.36 : 0.46, dark ? 0.4 : 0.5);
            cairo_rectangle(cr, cx, cy, 8, 8);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

std::string Label(const ReviewEntry& e)
{
    const size_t slash = e.label.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? e.label : e.label.substr(slash + 1);
    return name + "  " + std::to_string(e.image.width) + "x" + std::to_string(e.image.height);
}

std::vector<Placed> Layout(const std::vector<const ReviewEntry*>& tiles, int& height)
{
    std::vector<Placed> placed;
    int x = margin;
    int y = margin;
    int rowHeight = 0;
    for (const ReviewEntry* e : tiles) {
        // The label's width is estimated at 7 pixels per character, so a tiny picture still gets
        // room for its text: 14 characters reserve 98 pixels.
        const int w = std::max(e->image.width, static_cast<int>(Label(*e).size()) * 7);
        // The second test stops a picture wider than the sheet from wrapping at the start of a
        // row; it is placed there anyway.
        if (x + w > sheetWidth - margin && x > margin) {
            x = margin;
            y += rowHeight + margin;
            rowHeight = 0;
        }
        placed.push_back({e, x, y});
        x += w + margin;
        rowHeight = std::max(rowHeight, e->image.height + labelHeight);
    }
    height = y + rowHeight + margin;
    return placed;
}

void WriteSheet(const std::string& group, const std::vector<const ReviewEntry*>& tiles,
                const std::filesystem::path& folder)
{
    int height = 0;
    const std::vector<Placed> placed = Layout(tiles, height);
    // A lone picture gets a sheet of its own width plus margins, 824 for 800, but at least 200 to
    // leave room for the label.
    const int width = tiles.size() == 1 ? tiles[0]->image.width + 2 * margin : sheetWidth;
    Picture sheet(std::max(width, 200), height);
    cairo_t* cr = sheet.Cr();
    cairo_set_source_rgb(cr, 0.13, 0.13, 0.16);
    cairo_paint(cr);
    TextStyle label{Face::sans, 12, {0.9, 0.9, 0.9, 1}, {0.9, 0.9, 0.9, 1}};
    for (const Placed& p : placed) {
        DrawText(cr, label, Label(*p.entry), p.x, p.y + 12);
        Checkerboard(cr, p.x, p.y + labelHeight, p.entry->image.width, p.entry->image.height);
        sheet.Blend(p.entry->image, p.x, p.y + labelHeight);
    }
    WritePng(folder / (group + ".png"), sheet);
}

void WritePage(const ReviewEntry& e, const std::filesystem::path& folder)
{
    Picture page(e.image.width, e.image.height);
    page.Blend(e.image, 0, 0);
    // The label goes into the file name whole, so a path separator in it would point to a
    // subfolder.
    WritePng(folder / (e.group + "-" + e.label + ".png"), page);
}

}  // namespace

void WriteReviewSheets(const std::vector<ReviewEntry>& entries,
                       const std::filesystem::path& folder)
{
    std::map<std::string, std::vector<const ReviewEntry*>> groups;
    for (const ReviewEntry& e : entries) {
        if (e.ownPage) {
            WritePage(e, folder);
        } else {
            groups[e.group].push_back(&e);
        }
    }
    for (const auto& [group, tiles] : groups) {
        WriteSheet(group, tiles, folder);
    }
}

}  // namespace picturegen
