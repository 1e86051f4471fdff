/*
 * Holds the global level model and gives index-checked access to its layers, aliens and paths. The
 * accessors go through GetLayer and HasLayer, so a bad layer number yields null, zero, false or an
 * empty span. LoadFile fills the level but leaves every path empty; BuildPath must run for a layer
 * before GetPath returns points.
 */
#include "session/LevelModel.h"

#include <algorithm>
#include <memory>

#include "session/LevelFile.h"
#include "session/PathTable.h"
#include "system/KSystem.h"

LevelModel levelModel;

// The model is a quarter of a megabyte: resets copy from one pristine instance rather than
// building a temporary on the stack.
void ResetLevelModel()
{
    static const auto pristine = std::make_unique<const LevelModel>();
    levelModel = *pristine;
}

void LevelData::Clear()
{
    static const auto pristine = std::make_unique<const LevelData>();
    *this = *pristine;
}

std::span<const PathSegment> LevelLayer::UsedSegments() const
{
    // Clamped here as well, since segmentCount is a plain field that can change after reading, and
    // first() requires a count within the array.
    const auto count = static_cast<std::size_t>(std::clamp<int32_t>(segmentCount, 0, kSegmentsPerLayer));
    return std::span<const PathSegment>(segments).first(count);
}

bool LevelData::LoadFile(const char* path)
{
    // The file goes into a separate buffer, so a failed load leaves the level as it was.
    std::vector<std::byte> image(kLevelFileSize);
    const std::optional<std::size_t> read = ReadFileStart(path, image);
    // A shorter file is refused. A longer one passes, and its bytes beyond kLevelFileSize are not
    // read.
    if (!read || *read < kLevelFileSize) {
        KSystem::ShowError("error", "level size is not matching");
        return false;
    }
    ReadLevelImage(std::span<const std::byte, kLevelFileSize>(image), *this);
    return true;
}

bool LevelData::HasLayer(int32_t layer) const
{
    return layer >= 0 && layer < layerCount && layer < kLayersPerLevel;
}

int32_t LevelData::GetLayerCount() const
{
    return layerCount;
}

int32_t LevelData::GetTimelineStart() const
{
    return timelineStart;
}

std::string_view LevelData::GetLevelName() const
{
    // A name that fills the whole array has no zero; find then returns the end and the view covers
    // all of it. The view points into this level, so it must not outlive it.
    const auto end = std::find(levelName.begin(), levelName.end(), '\0');
    return std::string_view(levelName.data(), static_cast<std::size_t>(end - levelName.begin()));
}

LevelLayer* LevelData::GetLayer(int32_t layer)
{
    return HasLayer(layer) ? &layers[static_cast<std::size_t>(layer)] : nullptr;
}

const LevelLayer* LevelData::GetLayer(int32_t layer) const
{
    return HasLayer(layer) ? &layers[static_cast<std::size_t>(layer)] : nullptr;
}

Alien* LevelData::GetAlien(int32_t layer, int32_t slot)
{
    LevelLayer* found = GetLayer(layer);
    if (found == nullptr || slot < 0 || slot >= kAliensPerLayer) {
        return nullptr;
    }
    return &found->aliens[static_cast<std::size_t>(slot)];
}

int32_t LevelData::CountActiveAliens(int32_t layer) const
{
    const LevelLayer* found = GetLayer(layer);
    if (found == nullptr) {
        return 0;
    }
    // An alien counts when it has a kind above 0 and is active; either one alone is not enough.
    return static_cast<int32_t>(std::ranges::count_if(
        found->aliens, [](const Alien& alien) { return alien.kind > 0 && alien.active == 1; }));
}

int32_t LevelData::GetSegmentCount(int32_t layer) const
{
    const LevelLayer* found = GetLayer(layer);
    return found != nullptr ? found->segmentCount : 0;
}

bool LevelData::GetSegment(int32_t layer, int32_t segment, std::array<float, 8>& values) const
{
    const LevelLayer* found = GetLayer(layer);
    // The bound is the number of slots, not segmentCount, so unused segments can be read too. On
    // failure values stays untouched.
    if (found == nullptr || segment < 0 || segment >= kSegmentsPerLayer) {
        return false;
    }
    const PathSegment& s = found->segments[static_cast<std::size_t>(segment)];
    values = {static_cast<float>(s.startX), static_cast<float>(s.startY),
              static_cast<float>(s.control1X), static_cast<float>(s.control1Y),
              static_cast<float>(s.endX), static_cast<float>(s.endY),
              static_cast<float>(s.control2X), static_cast<float>(s.control2Y)};
    return true;
}

void LevelData::BuildPath(int32_t layer)
{
    LevelLayer* found = GetLayer(layer);
    if (found != nullptr) {
        // Replaces any earlier table, so a span taken from GetPath before this call must not be
        // used afterwards.
        found->pathPoints = BuildPathTable(found->UsedSegments());
    }
}

std::span<const PathPoint> LevelData::GetPath(int32_t layer) const
{
    const LevelLayer* found = GetLayer(layer);
    return found != nullptr ? std::span<const PathPoint>(found->pathPoints) : std::span<const PathPoint>();
}

void LevelData::FreePath(int32_t layer)
{
    LevelLayer* found = GetLayer(layer);
    if (found != nullptr) {
        // The segments stay, so BuildPath can make the table again.
        found->pathPoints = {};
    }
}
