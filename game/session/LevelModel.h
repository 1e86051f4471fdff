#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The level model: one level of up to 32 layers (waves), each with 32 alien slots and a path of
// cubic Bezier segments, plus the carry-over layer that keeps survivors alive across a level
// change. Field names and order follow the level file; LevelFile.h converts between the two.
// Fields marked "run-time" exist only in memory and are never taken from a file.

class KamikazePath;

constexpr int kLayersPerLevel = 32;
constexpr int kAliensPerLayer = 32;
constexpr int kSegmentsPerLayer = 10;

// One entry of a sampled path: a whole-pixel point and the travel heading there, 0..359 degrees.
struct PathPoint {
    int32_t x = 0;
    int32_t y = 0;
    int32_t heading = 0;
};

// One cubic Bezier curve in screen pixels. The file stores the end point between the two control
// points: start (P0), first control (P1), end (P3), second control (P2).
struct PathSegment {
    double spare0 = 0.0;
    double startX = 0.0;
    double startY = 0.0;
    double control1X = 0.0;
    double control1Y = 0.0;
    double endX = 0.0;
    double endY = 0.0;
    double control2X = 0.0;
    double control2Y = 0.0;
};

// One alien slot. A slot is live when active is nonzero and kind > 1; kind 0 is empty and kind 1
// a gap marker in the entry queue. Positions are the top-left of the picture, angles in degrees.
struct Alien {
    int32_t kind = 0;
    int32_t spare4 = 0;
    int32_t spare8 = 0;
    float x = 0.0f;
    float y = 0.0f;
    float prevX = 0.0f;
    float prevY = 0.0f;
    float targetX = 0.0f;  // place in the formation
    float targetY = 0.0f;
    float spare36 = 0.0f;
    float spare40 = 0.0f;
    float diveCount = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    int32_t actionTimer = 0;
    float width = 0.0f;
    float height = 0.0f;
    float hitPoints = 0.0f;
    float maxHitPoints = 0.0f;
    float pathPos = 0.0f;  // in path points; negative while waiting in the queue
    uint8_t freeFlight = 0;
    uint8_t active = 0;
    uint8_t spare82 = 0;
    int32_t state = 0;
    float heading = 0.0f;
    float spare92 = 0.0f;
    int32_t direction = 0;
    int32_t spare100 = 0;
    float pulseStep = 0.0f;
    float pulse = 0.0f;
    float phase = 0.0f;
    uint8_t skipTarget = 0;
    uint8_t modeFlag = 0;
    int32_t frame = 0;  // picture numbers of the sprite catalogue
    int32_t lastFrame = 0;
    int32_t firstFrame = 0;
    int32_t frameDelay = 0;
    int32_t frameCounter = 0;
    int32_t modeCounter = 0;
    uint8_t specialFlag = 0;
    uint8_t specialFlagNext = 0;
    int32_t diveDelay = 0;
    float hitInsetLeft = 0.0f;
    float hitInsetRight = 0.0f;
    float hitInsetTop = 0.0f;
    float hitInsetBottom = 0.0f;
    float drawAngle = 0.0f;
    std::array<float, 4> spare172{};
    uint8_t spare188 = 0;

    // Run-time: the dive path being followed (an entry of kamikazePaths), or null.
    const KamikazePath* divePath = nullptr;
};

// One wave: its start on the level's timeline, its 32 alien slots and its path.
struct LevelLayer {
    int32_t layerWord0 = 0;
    int32_t startTime = 0;  // the layer takes part once levelClock has fallen to this value
    std::array<uint8_t, 264> editorData{};
    int32_t layerWord1 = 0;
    int32_t wavePraise = 0;  // >= 0: praise once when the whole wave dies on its path; -1: none
    std::array<int32_t, 2> layerWords2{};
    std::array<Alien, kAliensPerLayer> aliens{};
    int32_t segmentCount = 0;  // 0..kSegmentsPerLayer; 0 means no path
    std::array<PathSegment, kSegmentsPerLayer> segments{};

    // Run-time: the path sampled from the segments, empty until built. Its size is the
    // entry count.
    std::vector<PathPoint> pathPoints;

    std::span<const PathSegment> UsedSegments() const;
};

// The whole level. Indices out of range give null, 0 or false and change nothing.
struct LevelData {
    int32_t headerWord0 = 0;
    std::array<char, 260> editorText{};
    std::array<int32_t, 3> headerWords1{};
    int32_t timelineStart = 480;  // the level clock starts at this plus 80
    int32_t headerWord5 = 0;
    std::array<char, 256> levelName{};
    int16_t layerCount = 0;  // 0..kLayersPerLevel
    std::array<LevelLayer, kLayersPerLevel> layers{};

    // Reads a level file (an absolute path). A file that cannot be opened or holds fewer bytes
    // than a level shows "error" / "level size is not matching", returns false and leaves the
    // object as it was. Bytes past the level's size are ignored. Every path table is emptied.
    bool LoadFile(const char* path);
    // Back to a new, empty level.
    void Clear();

    int32_t GetLayerCount() const;
    int32_t GetTimelineStart() const;
    // The name up to its terminator, never past the stored 256 characters.
    std::string_view GetLevelName() const;

    LevelLayer* GetLayer(int32_t layer);
    const LevelLayer* GetLayer(int32_t layer) const;
    Alien* GetAlien(int32_t layer, int32_t slot);
    int32_t CountActiveAliens(int32_t layer) const;

    int32_t GetSegmentCount(int32_t layer) const;
    // The eight curve values of a stored segment in record order (start, first control, end,
    // second control; x before y), as floats.
    bool GetSegment(int32_t layer, int32_t segment, std::array<float, 8>& values) const;

    void BuildPath(int32_t layer);
    // The layer's path table; empty when there is none.
    std::span<const PathPoint> GetPath(int32_t layer) const;
    void FreePath(int32_t layer);

private:
    bool HasLayer(int32_t layer) const;
};

// The level objects of the process: one value each, gathered so that one assignment
// (ResetLevelModel) brings them back to program start.
struct LevelModel {
    LevelData levelData;
    int32_t layerCount = 0;  // copy of the header's count taken at load; everyone uses this one
    float levelClock = 0.0f;  // the level's timeline: falls by 1 a frame down to -1
    LevelLayer carryLayer;  // only its alien slots are used
};

extern LevelModel levelModel;

void ResetLevelModel();
