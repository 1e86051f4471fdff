/*
 * Converts levels between memory and their fixed byte image. The Visit templates state each
 * record's layout once and run with a FieldReader to load or a FieldWriter to store, so both
 * directions use the same offsets. VisitLevel hands each layer a sub-record, and VisitLayer does
 * the same for its aliens and path segments. After reading, counts are clamped and run-time fields
 * emptied; before writing, the image is zeroed.
 */
#include "session/LevelFile.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdint>
#include <type_traits>

#include "system/RegularFile.h"

namespace {

// The unsigned type that carries a field's bits. Sizes other than 1, 2 and 4 fall to uint64_t, and
// bit_cast then refuses to compile unless the field has exactly 8 bytes.
template <std::size_t Size>
using BitsOfSize = std::conditional_t<Size == 1, uint8_t,
    std::conditional_t<Size == 2, uint16_t, std::conditional_t<Size == 4, uint32_t, uint64_t>>>;

// Reads fields from a record at byte offsets from its start.
class FieldReader {
public:
    explicit FieldReader(std::span<const std::byte> bytes) : bytes_(bytes) {}

    // Offsets inside the returned reader count from the start of the sub-record, so the same Visit
    // function serves every slot. The range must lie within the current bytes.
    FieldReader Record(std::size_t offset, std::size_t size) const
    {
        return FieldReader(bytes_.subspan(offset, size));
    }

    template <typename T>
    void Field(std::size_t offset, T& value) const
    {
        using Bits = BitsOfSize<sizeof(T)>;
        const auto field = bytes_.subspan(offset, sizeof(T));
        Bits bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            // The lowest byte comes first, whatever the machine's own byte order: bytes 34 12
            // (hex) give 0x1234. The cast to Bits before the shift gives 8-byte fields enough room
            // for shifts up to 56.
            bits = static_cast<Bits>(bits | (static_cast<Bits>(std::to_integer<uint8_t>(field[i])) << (8 * i)));
        }
        // Copies the bit pattern rather than converting the number, so floating-point fields come
        // through exactly.
        value = std::bit_cast<T>(bits);
    }

    // Array elements lie back to back without padding, each read through the single-value
    // overload.
    template <typename T, std::size_t N>
    void Field(std::size_t offset, std::array<T, N>& values) const
    {
        for (std::size_t i = 0; i < N; ++i) {
            Field(offset + i * sizeof(T), values[i]);
        }
    }

private:
    std::span<const std::byte> bytes_;
};

// Writes fields into a record at byte offsets from its start.
class FieldWriter {
public:
    explicit FieldWriter(std::span<std::byte> bytes) : bytes_(bytes) {}

    FieldWriter Record(std::size_t offset, std::size_t size) const
    {
        return FieldWriter(bytes_.subspan(offset, size));
    }

    template <typename T>
    void Field(std::size_t offset, const T& value) const
    {
        using Bits = BitsOfSize<sizeof(T)>;
        const auto field = bytes_.subspan(offset, sizeof(T));
        // The counterpart of the reader's bit_cast: the loop below emits the bits lowest byte
        // first, so 0x1234 is stored as 34 12.
        const Bits bits = std::bit_cast<Bits>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            field[i] = static_cast<std::byte>((bits >> (8 * i)) & 0xFFu);
        }
    }

    template <typename T, std::size_t N>
    void Field(std::size_t offset, const std::array<T, N>& values) const
    {
        for (std::size_t i = 0; i < N; ++i) {
            Field(offset + i * sizeof(T), values[i]);
        }
    }

private:
    std::span<std::byte> bytes_;
};

// The layouts, written once for both directions: Io is a FieldReader or a FieldWriter, and the
// record is const when writing. Offsets are bytes from the start of the record.

template <typename Io, typename Segment>
void VisitSegment(const Io& io, Segment& segment)
{
    // Eight coordinates of 8 bytes follow the first field and fill the 72-byte record. The end
    // point is stored before the second control point.
    io.Field(0, segment.spare0);
    io.Field(8, segment.startX);
    io.Field(16, segment.startY);
    io.Field(24, segment.control1X);
    io.Field(32, segment.control1Y);
    io.Field(40, segment.endX);
    io.Field(48, segment.endY);
    io.Field(56, segment.control2X);
    io.Field(64, segment.control2Y);
}

// Offsets are relative to one 200-byte alien record. Changing an offset or a field's size changes
// reading and writing together, and existing level files no longer match. Skipped offsets, such as
// 118 and 119, are padding.
template <typename Io, typename AlienRecord>
void VisitAlien(const Io& io, AlienRecord& alien)
{
    io.Field(0, alien.kind);
    io.Field(4, alien.spare4);
    io.Field(8, alien.spare8);
    io.Field(12, alien.x);
    io.Field(16, alien.y);
    io.Field(20, alien.prevX);
    io.Field(24, alien.prevY);
    io.Field(28, alien.targetX);
    io.Field(32, alien.targetY);
    io.Field(36, alien.spare36);
    io.Field(40, alien.spare40);
    io.Field(44, alien.diveCount);
    io.Field(48, alien.vx);
    io.Field(52, alien.vy);
    io.Field(56, alien.actionTimer);
    io.Field(60, alien.width);
    io.Field(64, alien.height);
    io.Field(68, alien.hitPoints);
    io.Field(72, alien.maxHitPoints);
    io.Field(76, alien.pathPos);
    io.Field(80, alien.freeFlight);
    io.Field(81, alien.active);
    io.Field(82, alien.spare82);
    io.Field(84, alien.state);
    io.Field(88, alien.heading);
    io.Field(92, alien.spare92);
    io.Field(96, alien.direction);
    io.Field(100, alien.spare100);
    io.Field(104, alien.pulseStep);
    io.Field(108, alien.pulse);
    io.Field(112, alien.phase);
    io.Field(116, alien.skipTarget);
    io.Field(117, alien.modeFlag);
    io.Field(120, alien.frame);
    io.Field(124, alien.lastFrame);
    io.Field(128, alien.firstFrame);
    io.Field(132, alien.frameDelay);
    io.Field(136, alien.frameCounter);
    io.Field(140, alien.modeCounter);
    io.Field(144, alien.specialFlag);
    io.Field(145, alien.specialFlagNext);
    io.Field(148, alien.diveDelay);
    io.Field(152, alien.hitInsetLeft);
    io.Field(156, alien.hitInsetRight);
    io.Field(160, alien.hitInsetTop);
    io.Field(164, alien.hitInsetBottom);
    io.Field(168, alien.drawAngle);
    io.Field(172, alien.spare172);
    io.Field(188, alien.spare188);
    // 192 and 196 held the dive path of a running game: run-time only.
}

// The alien records run from 288 to 6688, which is room for 32 of 200 bytes, and the segments from
// 6696 to 7416, room for 10 of 72. The slot constants have to agree with these bounds, or records
// would overlap the fields behind them.
template <typename Io, typename Layer>
void VisitLayer(const Io& io, Layer& layer)
{
    io.Field(0, layer.layerWord0);
    io.Field(4, layer.startTime);
    io.Field(8, layer.editorData);
    io.Field(272, layer.layerWord1);
    io.Field(276, layer.wavePraise);
    io.Field(280, layer.layerWords2);
    for (std::size_t j = 0; j < kAliensPerLayer; ++j) {
        VisitAlien(io.Record(288 + kAlienRecordSize * j, kAlienRecordSize), layer.aliens[j]);
    }
    io.Field(6688, layer.segmentCount);
    for (std::size_t s = 0; s < kSegmentsPerLayer; ++s) {
        VisitSegment(io.Record(6696 + kSegmentRecordSize * s, kSegmentRecordSize), layer.segments[s]);
    }
    // 7416 and 7420 held the path table of a running game: run-time only.
}

// Layer i starts at 544 + 7424 * i, so layer 2 is at 15392. The loop covers every layer slot and
// ignores layerCount, so unused layers keep their stored content too.
template <typename Io, typename Level>
void VisitLevel(const Io& io, Level& level)
{
    io.Field(0, level.headerWord0);
    io.Field(4, level.editorText);
    io.Field(264, level.headerWords1);
    io.Field(276, level.timelineStart);
    io.Field(280, level.headerWord5);
    io.Field(284, level.levelName);
    io.Field(540, level.layerCount);
    for (std::size_t i = 0; i < kLayersPerLevel; ++i) {
        VisitLayer(io.Record(544 + kLayerRecordSize * i, kLayerRecordSize), level.layers[i]);
    }
}

// What reading leaves behind besides the stored fields: counts within the stored records and
// empty run-time fields.
void SettleLayer(LevelLayer& layer)
{
    // A stored count of -1 becomes 0, and one above the slot count becomes kSegmentsPerLayer, so
    // it can serve as a bound for the segments array.
    layer.segmentCount = std::clamp<int32_t>(layer.segmentCount, 0, kSegmentsPerLayer);
    // Reading overwrites the segments in place, so points built from the former ones would no
    // longer fit. BuildPath has to make them anew.
    layer.pathPoints.clear();
    for (Alien& alien : layer.aliens) {
        alien.divePath = nullptr;
    }
}

}  // namespace

void ReadLevelImage(std::span<const std::byte, kLevelFileSize> image, LevelData& level)
{
    VisitLevel(FieldReader(image), level);
    // HasLayer relies on this count. The clamp comes after the visit, which stores the raw value
    // from the image.
    level.layerCount = std::clamp<int16_t>(level.layerCount, 0, kLayersPerLevel);
    for (LevelLayer& layer : level.layers) {
        SettleLayer(layer);
    }
}

void WriteLevelImage(const LevelData& level, std::span<std::byte, kLevelFileSize> image)
{
    // The visit writes just the named fields; without this fill, padding and run-time slots would
    // keep whatever the buffer held before.
    std::ranges::fill(image, std::byte{0});
    VisitLevel(FieldWriter(image), level);
}

std::vector<std::byte> WriteLevelImage(const LevelData& level)
{
    // The size must be exactly kLevelFileSize, because the fixed-size span below requires it.
    std::vector<std::byte> image(kLevelFileSize);
    WriteLevelImage(level, std::span<std::byte, kLevelFileSize>(image));
    return image;
}

void ReadLayerRecord(std::span<const std::byte, kLayerRecordSize> record, LevelLayer& layer)
{
    VisitLayer(FieldReader(record), layer);
    // A single record needs the same settling as a layer within a full level.
    SettleLayer(layer);
}

void WriteLayerRecord(const LevelLayer& layer, std::span<std::byte, kLayerRecordSize> record)
{
    std::ranges::fill(record, std::byte{0});
    VisitLayer(FieldWriter(record), layer);
}

std::optional<std::size_t> ReadFileStart(const char* path, std::span<std::byte> buffer)
{
    std::FILE* file = OpenRegularFile(path);
    if (file == nullptr) {
        return std::nullopt;
    }
    const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), file);
    std::fclose(file);
    // May be less than the buffer size, for a short file or a read error alike, so the caller has
    // to compare it with the size it needs.
    return read;
}
