/*
 * Draws two kinds of PNG sheet: one level with its waves and legend, or a grid of dive paths.
 * LevelSheet places screen coordinates on the sheet by adding kMargin, which leaves room for paths
 * that start or end off the screen. Dive paths instead share one Bounds and one scale, worked out
 * over the whole set before the first panel is drawn. Both take their points from BuildPathTable
 * and turn point counts into seconds with the constants below.
 */
#include "Preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <numbers>

#include "AlienKinds.h"
#include "Canvas.h"
#include "Checks.h"
#include "session/PathTable.h"

namespace leveltool {

namespace {

constexpr double kScreenWidth = 800.0;
constexpr double kScreenHeight = 600.0;
constexpr double kMargin = 170.0;
constexpr double kLegendWidth = 440.0;
constexpr double kFrameSeconds = 0.014;
constexpr int32_t kClockLead = 80;
// Table points counted per frame, used to turn a path's length into time: 400 points on entry are
// 100 frames, or 1.4 s, while the same table takes 2.8 s as a dive.
constexpr double kEntryPointsPerFrame = 4.0;
constexpr double kDivePointsPerFrame = 2.0;
constexpr double kShipX = 400.0;
constexpr double kShipY = 430.0;
constexpr double kShipRowY = 486.0;
constexpr double kShipWidth = 46.0;
constexpr double kShipHeight = 70.0;
constexpr double kBossRestY = 20.0;

const Colour kBackground{0.10, 0.10, 0.12};
const Colour kScreen{0.13, 0.17, 0.21};
const Colour kGrid{0.22, 0.27, 0.32};
const Colour kLabel{0.62, 0.68, 0.74};
const Colour kText{0.92, 0.94, 0.96};
const Colour kShip{0.45, 0.85, 1.0};

// Both values go through as doubles, so formats need conversions such as %.0f even for whole
// numbers. A format with one conversion ignores b, and text past 127 characters is cut off.
std::string Format(const char* format, double a, double b = 0.0)
{
    char text[128];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

bool IsShownAlien(const Alien& alien)
{
    return alien.active == 1 && alien.kind > kGapKind;
}

// Keeps references to its three inputs, which must outlive it, and owns the canvas that Draw fills
// and Save then writes. The canvas is 1580 by 940: the screen, a margin of 170 on each side and
// 440 for the legend.
class LevelSheet {
public:
    LevelSheet(const LevelData& level, const AlienPictures& pictures, const LevelNotes& notes)
        : level(level), pictures(pictures), notes(notes),
          canvas(static_cast<int>(2 * kMargin + kScreenWidth + kLegendWidth),
                 static_cast<int>(2 * kMargin + kScreenHeight), kBackground)
    {
    }

    void Draw()
    {
        DrawScreen();
        DrawShip();
        const int32_t waves = std::clamp<int32_t>(level.layerCount, 0, kLayersPerLevel);
        for (int32_t i = 0; i < waves; ++i) {
            DrawWavePath(i);
        }
        // A second loop, so that the path of a later wave cannot run across the pictures of an
        // earlier one.
        for (int32_t i = 0; i < waves; ++i) {
            DrawWaveAliens(i);
        }
        DrawLegend(waves);
    }

    void Save(const std::filesystem::path& png) const { canvas.SavePng(png); }

private:
    const LevelLayer& Layer(int32_t i) const { return level.layers[static_cast<std::size_t>(i)]; }

    void DrawScreen() const
    {
        canvas.FillRect(kMargin, kMargin, kScreenWidth, kScreenHeight, kScreen);
        for (int x = 0; x <= 800; x += 100) {
            canvas.Line(kMargin + x, kMargin, kMargin + x, kMargin + kScreenHeight, kGrid, 1.0);
            canvas.Text(kMargin + x - 10, kMargin - 6, std::to_string(x), 11, kLabel);
        }
        for (int y = 0; y <= 600; y += 100) {
            canvas.Line(kMargin, kMargin + y, kMargin + kScreenWidth, kMargin + y, kGrid, 1.0);
            canvas.Text(kMargin - 34, kMargin + y + 4, std::to_string(y), 11, kLabel);
        }
        canvas.StrokeRect(kMargin, kMargin, kScreenWidth, kScreenHeight, kLabel, 1.5);
    }

    void DrawShip() const
    {
        if (notes.shipRowFixed) {
            canvas.FillRect(kMargin, kMargin + kShipRowY, kScreenWidth, kShipHeight, kShip.WithAlpha(0.12));
            canvas.Text(kMargin + 6, kMargin + kShipRowY + 14, "ship row (moves sideways only)", 12, kShip);
        } else {
            canvas.StrokeRect(kMargin + kShipX, kMargin + kShipY, kShipWidth, kShipHeight, kShip, 1.5);
            canvas.Text(kMargin + kShipX + kShipWidth + 6, kMargin + kShipY + 14, "ship start", 12, kShip);
        }
    }

    void DrawWavePath(int32_t i) const
    {
        const std::vector<PathPoint> points = BuildPathTable(Layer(i).UsedSegments());
        if (points.empty()) {
            return;
        }
        const Colour colour = WaveColour(i);
        canvas.PathLine(points, 1.0, kMargin, kMargin, colour.WithAlpha(0.85), 2.5, 90);
        // Keeps the disc of radius 11 whole and on the sheet: an entry at x = -300 would land at
        // -130 and is moved to 14. The right limit of 1126 holds it clear of the legend, which
        // starts at 1150.
        const double x = std::clamp(points.front().x + kMargin, 14.0, 2 * kMargin + kScreenWidth - 14.0);
        const double y = std::clamp(points.front().y + kMargin, 14.0, 2 * kMargin + kScreenHeight - 14.0);
        cairo_arc(canvas.Cr(), x, y, 11, 0, 2 * std::numbers::pi);
        canvas.SetColour(colour);
        cairo_fill(canvas.Cr());
        const std::string number = std::to_string(i + 1);
        canvas.Text(x - canvas.TextWidth(number, 12, true) / 2, y + 4.5, number, 12, kBackground, true);
    }

    // A wave whose path ends off the screen never rests: its aliens are gone at the end.
    bool FliesThrough(int32_t i) const
    {
        const std::vector<PathPoint> points = BuildPathTable(Layer(i).UsedSegments());
        // An empty table has no last point, so it is tested before back() is used. One shown alien
        // that leaves is enough to count the whole wave.
        return !points.empty() &&
               std::any_of(Layer(i).aliens.begin(), Layer(i).aliens.end(), [&](const Alien& a) {
                   return IsShownAlien(a) && LeavesAtPathEnd(a, points.back());
               });
    }

    void DrawWaveAliens(int32_t i)
    {
        // Such a wave has no formation to show, so it is left to its path and the note in the
        // legend.
        if (FliesThrough(i)) {
            return;
        }
        const Colour colour = WaveColour(i);
        for (const Alien& alien : Layer(i).aliens) {
            if (!IsShownAlien(alien)) {
                continue;
            }
            const bool boss = alien.kind == kBossKind;
            // targetX and targetY are the centre, so a target of 160 and a width of 40 give a left
            // edge of 140. The boss ignores its target: it is centred across the screen with its
            // top at 20.
            const double left = boss ? kScreenWidth / 2 - alien.width / 2 : alien.targetX - alien.width / 2;
            const double top = boss ? kBossRestY : alien.targetY - alien.height / 2;
            if (const DecodedPicture* picture = pictures.Picture(KindPicture(alien.kind))) {
                canvas.Picture(*picture, kMargin + left, kMargin + top, boss ? 0.6 : 0.9);
            }
            canvas.StrokeRect(kMargin + left, kMargin + top, alien.width, alien.height, colour, 1.5);
            if (boss || alien.kind == kTurretKind || alien.kind == kTitanKind) {
                canvas.Text(kMargin + left + 4, kMargin + top + 14, KindName(alien.kind), 12, colour, true);
            }
        }
    }

    std::string WaveSummary(int32_t i) const
    {
        // The map sorts by kind number, so the summary's order does not depend on the queue. Two
        // aliens of an unnamed kind 30 would read "2 kind 30".
        std::map<int32_t, int> counts;
        for (const Alien& alien : Layer(i).aliens) {
            if (IsShownAlien(alien)) {
                ++counts[alien.kind];
            }
        }
        std::string text;
        for (const auto& [kind, count] : counts) {
            const std::string_view name = KindName(kind);
            text += (text.empty() ? "" : ", ") + std::to_string(count) + " " +
                    (name.empty() ? "kind " + std::to_string(kind) : std::string(name));
        }
        return text.empty() ? "no aliens" : text;
    }

    void DrawLegend(int32_t waves) const
    {
        const double x = 2 * kMargin + kScreenWidth + 10;
        double y = 40;
        canvas.Text(x, y, std::string(level.levelName.data(), strnlen(level.levelName.data(), 256)), 20,
                    kText, true);
        y += 26;
        canvas.Text(x, y, notes.title, 14, kLabel);
        for (const std::string& line : notes.details) {
            y += 20;
            canvas.Text(x, y, line, 13, kLabel);
        }
        y += 34;
        // The clock counts down, so a later wave has a lower start: with timelineStart 1400, a
        // wave 90 frames in is shown as start 1390, with about 19.5 s of clock left.
        const int32_t clockStart = level.timelineStart + kClockLead;
        for (int32_t i = 0; i < waves; ++i) {
            const LevelLayer& layer = Layer(i);
            const int32_t start = clockStart - layer.startTime;
            const std::size_t points = BuildPathTable(layer.UsedSegments()).size();
            canvas.FillRect(x, y - 11, 14, 14, WaveColour(i));
            canvas.Text(x + 20, y,
                        "wave " + std::to_string(i + 1) +
                            Format(": start %.0f (%.1f s)", start, start * kFrameSeconds) +
                            (layer.wavePraise >= 0 ? ", praise" : "") +
                            (FliesThrough(i) ? ", flies through" : ""),
                        13, kText, true);
            y += 17;
            canvas.Text(x + 20, y, WaveSummary(i), 12, kLabel);
            y += 16;
            canvas.Text(x + 20, y,
                        Format("path %.0f points, %.1f s to fly", static_cast<double>(points),
                               points / kEntryPointsPerFrame * kFrameSeconds),
                        12, kLabel);
            y += 24;
        }
    }

    const LevelData& level;
    const AlienPictures& pictures;
    const LevelNotes& notes;
    Canvas canvas;
};

struct Bounds {
    // Starting from zeros rather than from the first point keeps the origin, where each dive
    // begins, inside the box.
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;

    void Add(double x, double y)
    {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
};

constexpr int kPanelColumns = 5;
constexpr double kPanelWidth = 300.0;
constexpr double kPanelHeight = 340.0;
constexpr double kPanelInset = 20.0;
constexpr double kPanelCaption = 46.0;
constexpr double kRestingAlien = 40.0;
constexpr double kShipBelowRest = 280.0;  // an alien resting at y 150 is this far above the ship

// Panels fill rows from the left: index 7 with five columns is column 2 of row 1, at (600, 340).
// Path points are offsets from the dive's start, which is drawn at (ox, oy).
void DrawDivePanel(Canvas& canvas, const NamedDivePath& named, int index, const Bounds& bounds, double scale)
{
    const double left = (index % kPanelColumns) * kPanelWidth;
    const double top = (index / kPanelColumns) * kPanelHeight;
    canvas.FillRect(left + 4, top + 4, kPanelWidth - 8, kPanelHeight - 8, kScreen);
    // Shifts by the smallest x and y of the whole set so that no path crosses the inset: with minX
    // = -100 and a scale of 0.5, ox is 70 from the panel's left edge.
    const double ox = left + kPanelInset - bounds.minX * scale;
    const double oy = top + kPanelCaption - bounds.minY * scale;
    canvas.Line(left + 4, oy + kShipBelowRest * scale, left + kPanelWidth - 4, oy + kShipBelowRest * scale,
                kShip.WithAlpha(0.5), 1.0);
    canvas.StrokeRect(ox, oy, kRestingAlien * scale, kRestingAlien * scale, kLabel, 1.0);
    canvas.Line(ox - 8, oy, ox + 8, oy, kText, 1.5);
    canvas.Line(ox, oy - 8, ox, oy + 8, kText, 1.5);
    const std::vector<PathPoint> points = BuildPathTable(named.path->UsedSegments());
    canvas.PathLine(points, scale, ox, oy, WaveColour(index), 2.0, 60);
    canvas.Text(left + 12, top + 22, named.name, 14, kText, true);
    canvas.Text(left + 12, top + 38,
                Format("%.0f points, %.1f s dive", static_cast<double>(points.size()),
                       points.size() / kDivePointsPerFrame * kFrameSeconds),
                12, kLabel);
}

}  // namespace

void PreviewLevel(const LevelData& level, const AlienPictures& pictures, const LevelNotes& notes,
                  const std::filesystem::path& png)
{
    LevelSheet sheet(level, pictures, notes);
    sheet.Draw();
    sheet.Save(png);
}

void PreviewDivePaths(const std::vector<NamedDivePath>& paths, const std::filesystem::path& png)
{
    Bounds bounds;
    // Takes in the resting alien's width and the ship's line, so the box is at least 40 by 280.
    // That keeps both divisions below away from zero, even with no paths.
    bounds.Add(kRestingAlien, kShipBelowRest);
    for (const NamedDivePath& named : paths) {
        for (const PathPoint& p : BuildPathTable(named.path->UsedSegments())) {
            bounds.Add(p.x, p.y);
        }
    }
    // The tighter direction wins, so shapes are not distorted: 260 by 274 pixels are free, and a
    // box of 520 by 400 gives 0.5 across and 0.685 down, hence 0.5. One scale for the set lets
    // dives be compared by size.
    const double scale = std::min((kPanelWidth - 2 * kPanelInset) / (bounds.maxX - bounds.minX),
                                  (kPanelHeight - kPanelCaption - kPanelInset) / (bounds.maxY - bounds.minY));
    // Rounds up to full rows, so 7 paths take 2. An empty list still gets one row, which gives the
    // canvas a height.
    const int rows = std::max(1, (static_cast<int>(paths.size()) + kPanelColumns - 1) / kPanelColumns);
    Canvas canvas(static_cast<int>(kPanelColumns * kPanelWidth), static_cast<int>(rows * kPanelHeight),
                  kBackground);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        DrawDivePanel(canvas, paths[i], static_cast<int>(i), bounds, scale);
    }
    canvas.SavePng(png);
}

}  // namespace leveltool
