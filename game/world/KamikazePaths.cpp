/*
 * Loads the dive paths from numbered files and serves their points by index. LoadKamikazePaths
 * fills the shared `kamikaze` set, where each path reads one layer record and turns its segments
 * into a point table. DivesPossible and GetPoint answer from what was loaded, so loading has to
 * come first.
 */
#include "world/KamikazePaths.h"

#include <cstdio>

#include "session/LevelFile.h"
#include "session/PathTable.h"
#include "system/KSystem.h"

KamikazePathSet kamikaze;

bool KamikazePath::Load(const char* path)
{
    FreePath();
    segmentCount = 0;
    segments = {};

    std::vector<std::byte> record(kLayerRecordSize);
    if (!ReadFileStart(path, record)) {
        return false;
    }
    LevelLayer block;
    ReadLayerRecord(std::span<const std::byte, kLayerRecordSize>(record.data(), kLayerRecordSize), block);
    segmentCount = block.segmentCount;
    segments = block.segments;
    BuildPath();
    return true;
}

void KamikazePath::BuildPath()
{
    // segmentCount must lie within 0 to kSegmentsPerLayer, because first() does not check it.
    pathPoints = BuildPathTable(std::span<const PathSegment>(segments).first(static_cast<std::size_t>(segmentCount)));
}

void KamikazePath::FreePath()
{
    pathPoints = {};
}

int32_t KamikazePath::GetPointCount() const
{
    return static_cast<int32_t>(pathPoints.size());
}

bool KamikazePath::GetPoint(int32_t index, int32_t& x, int32_t& y, int32_t& heading) const
{
    if (index < 0 || index >= GetPointCount()) {
        return false;
    }
    const PathPoint& point = pathPoints[static_cast<std::size_t>(index)];
    x = point.x;
    y = point.y;
    heading = point.heading;
    return true;
}

void LoadKamikazePaths()
{
    for (KamikazePath& path : kamikaze.kamikazePaths) {
        path.FreePath();
    }
    kamikaze.kamikazePathCount = 0;
    for (int32_t n = 0; n < kMaxKamikazePaths; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "data\\kamikaze\\kami%d.spl", n);
        // The slot follows the count of good paths, not the file number: if kami1 is too short,
        // kami2 is loaded into slot 1 in its place.
        KamikazePath& slot = kamikaze.kamikazePaths[static_cast<std::size_t>(kamikaze.kamikazePathCount)];
        if (!slot.Load(KSystem::MakePath(name))) {
            return;
        }
        if (slot.GetPointCount() >= kMinKamikazePathPoints) {
            ++kamikaze.kamikazePathCount;
        } else {
            slot.FreePath();
        }
    }
}

bool DivesPossible()
{
    return kamikaze.kamikazePathCount > 0;
}
