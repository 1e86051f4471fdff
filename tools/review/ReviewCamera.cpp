/*
 * Keeps rendered frames in memory as RGBA bytes and turns them into PNG files with cairo. Take and
 * Retake read the picture back through the renderer at the moment of the call, so the caller picks
 * the frame by when it calls. WriteAll later converts each stored frame to a cairo surface, writes
 * it at full size and paints the same surface at half size onto the contact sheet. Nothing reaches
 * the disk before WriteAll.
 */
#include "ReviewCamera.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "platform/Platform.h"
#include "platform/Renderer.h"

namespace review {

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// The sheet: half-size frames in rows of four, each with its caption underneath.
constexpr int kColumns = 4;
constexpr int kThumbWidth = kWidth / 2;
constexpr int kThumbHeight = kHeight / 2;
constexpr int kCaptionHeight = 26;
constexpr int kMargin = 14;
constexpr int kTitleHeight = 40;

// The rows arrive bottom first, so they are copied in reverse: output row 0 comes from input row
// 599.
std::vector<uint8_t> ReadFrame()
{
    std::vector<uint8_t> bottomFirst(kWidth * kHeight * 4);
    platform::Current().renderer->ReadPixels(bottomFirst.data());
    std::vector<uint8_t> topFirst(bottomFirst.size());
    const size_t row = kWidth * 4;
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(&topFirst[y * row], &bottomFirst[(kHeight - 1 - y) * row], row);
    return topFirst;
}

// An opaque cairo picture of RGBA bytes.
cairo_surface_t* SurfaceOf(const std::vector<uint8_t>& rgba)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    // Cairo requires a flush before its pixels are written directly and a mark_dirty afterwards,
    // or it may work from stale contents.
    cairo_surface_flush(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // RGB24 keeps a pixel in 32 bits with red in bits 16 to 23, so the bytes 255, 128, 0 become
    // 0xFF8000. Alpha is dropped.
    for (int y = 0; y < kHeight; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(pixels + y * stride);
        const uint8_t* in = &rgba[y * kWidth * 4];
        for (int x = 0; x < kWidth; ++x, in += 4)
            out[x] = uint32_t(in[0]) << 16 | uint32_t(in[1]) << 8 | in[2];
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

bool WritePng(cairo_surface_t* surface, const std::filesystem::path& path, std::string& error)
{
    if (cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS) return true;
    error = "cannot write " + path.string();
    return false;
}

// The y given here is the text's baseline, not its top.
void DrawCaption(cairo_t* cr, const std::string& caption, double x, double y)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);
    cairo_set_source_rgb(cr, 0.85, 0.88, 0.95);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, caption.c_str());
}

}  // namespace

void ReviewCamera::Take(const std::string& name, const std::string& caption)
{
    frames.push_back({name, caption, ReadFrame()});
}

void ReviewCamera::Retake(const std::string& name, const std::string& caption)
{
    // Overwriting in place keeps the frame's position on the sheet; an unknown name goes to the
    // end.
    const auto found = std::find_if(frames.begin(), frames.end(), [&](const Frame& f) { return f.name == name; });
    if (found == frames.end()) {
        Take(name, caption);
        return;
    }
    found->caption = caption;
    found->rgba = ReadFrame();
}

bool ReviewCamera::Has(const std::string& name) const
{
    return std::any_of(frames.begin(), frames.end(), [&](const Frame& f) { return f.name == name; });
}

bool ReviewCamera::WriteAll(const std::filesystem::path& folder, std::string& error) const
{
    std::filesystem::create_directories(folder);
    // Rounds up: 5 frames give (5 + 3) / 4 = 2 rows, and no frames give 0, which leaves just the
    // title strip.
    const int rows = (static_cast<int>(frames.size()) + kColumns - 1) / kColumns;
    const int cellWidth = kThumbWidth + kMargin;
    const int cellHeight = kThumbHeight + kCaptionHeight + kMargin;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kMargin + kColumns * cellWidth,
                                                        kTitleHeight + rows * cellHeight);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.07, 0.08, 0.11);
    cairo_paint(cr);
    DrawCaption(cr, "Quorvex, frames of the real window", kMargin, 26);
    bool written = true;
    // The first failed write ends the loop and also skips the sheet below, so error keeps that
    // first reason.
    for (size_t i = 0; i < frames.size() && written; ++i) {
        cairo_surface_t* frame = SurfaceOf(frames[i].rgba);
        written = WritePng(frame, folder / (frames[i].name + ".png"), error);
        // Frame 5 lands in column 1, row 1: x = 14 + 414 = 428 and y = 40 + 340 = 380.
        const double x = kMargin + static_cast<double>(i % kColumns) * cellWidth;
        const double y = kTitleHeight + static_cast<double>(i / kColumns) * cellHeight;
        // The save and restore confine the shift and the halving to the picture, so the caption is
        // drawn full size in sheet coordinates.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 0.5, 0.5);
        cairo_set_source_surface(cr, frame, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        DrawCaption(cr, frames[i].caption, x, y + kThumbHeight + 18);
        cairo_surface_destroy(frame);
    }
    cairo_destroy(cr);
    written = written && WritePng(sheet, folder / "sheet.png", error);
    cairo_surface_destroy(sheet);
    return written;
}

}  // namespace review
