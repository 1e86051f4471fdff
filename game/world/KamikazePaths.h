#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "session/LevelModel.h"

// The dive paths. Each is drawn like a level layer's path, stored in its own file
// "data\kamikaze\kami<n>.spl" as one layer record, and sampled into whole-pixel points that are
// offsets from where the dive begins.

constexpr int32_t kMaxKamikazePaths = 100;
// A dive starts at point 2 of its path, so a path needs at least this many points to be flown.
constexpr int32_t kMinKamikazePathPoints = 3;

class KamikazePath {
public:
    // Reads the block from a file (an absolute path) and builds its table. A file shorter than a
    // layer record leaves the rest zero, a longer one is read only in part; only the segments
    // are used. False, with the path left empty, when the file cannot be opened.
    bool Load(const char* path);
    void BuildPath();
    void FreePath();

    int32_t GetPointCount() const;
    // False, leaving the outputs untouched, for an index outside the table.
    bool GetPoint(int32_t index, int32_t& x, int32_t& y, int32_t& heading) const;

private:
    int32_t segmentCount = 0;
    std::array<PathSegment, kSegmentsPerLayer> segments{};
    std::vector<PathPoint> pathPoints;
};

struct KamikazePathSet {
    std::array<KamikazePath, kMaxKamikazePaths> kamikazePaths;
    // Entries 0..kamikazePathCount-1 are loaded, and each has at least kMinKamikazePathPoints.
    int32_t kamikazePathCount = 0;
};

extern KamikazePathSet kamikaze;

// Loads kami0, kami1, ... up to the first file that is missing, freeing the paths of an earlier
// load first. A path too short to be flown is left out and the next one takes its place.
void LoadKamikazePaths();

// False when no path can be flown: dives must then be skipped (and no path drawn at random).
bool DivesPossible();
