/*
 * Converts a whole level to and from its text. Reading sets the header first, because each wave's
 * start is relative to the timeline, then fills the layers in order so a mirrored wave can copy an
 * earlier one, and applies raw fields last. Writing builds a reference structure holding what the
 * plain keys would restore and puts the rest into raw fields, which is how unusual binary data
 * survives the round trip. SetHeader and SetLayer serve both directions, so the two must agree on
 * them.
 */
#include "LevelText.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "AlienKinds.h"
#include "AlienListText.h"
#include "PathText.h"
#include "RawFields.h"
#include "TomlText.h"

namespace leveltool {

namespace {

// Used when the text leaves out timeline_start.
constexpr int32_t kDefaultTimelineStart = 480;
constexpr int32_t kClockLead = 80;  // the clock starts this far above timelineStart
// In the text, true or a missing key means 0 and false means -1; any other stored value is written
// as an integer.
constexpr int32_t kPraise = 0;
constexpr int32_t kNoPraise = -1;
constexpr float kScreenWidth = 800.0f;

// The header as the text's own keys make it.
void SetHeader(LevelData& level, std::string_view name, int32_t timelineStart, int32_t waves)
{
    level.levelName = {};
    std::copy(name.begin(), name.end(), level.levelName.begin());
    level.timelineStart = timelineStart;
    level.layerCount = static_cast<int16_t>(waves);
}

// A layer as the text's own keys make it, before its aliens.
void SetLayer(LevelLayer& layer, int32_t startTime, int32_t praise, const Segments& segments, int32_t count)
{
    layer.startTime = startTime;
    layer.wavePraise = praise;
    layer.segments = segments;
    layer.segmentCount = count;
}

std::string ReadName(const TableReader& root)
{
    const std::string name = root.RequireString("name");
    // Strictly less than the array's size, so a zero byte always follows the name: SetHeader
    // clears the array and copies the name without adding a terminator.
    if (name.size() >= std::tuple_size_v<decltype(LevelData::levelName)>) {
        root.Fail("name", "a level name has at most 255 bytes");
    }
    // PlainName ends the name at the first NUL, so one inside would cut it short on the way back.
    if (name.find('\0') != std::string::npos) {
        root.Fail("name", "a level name cannot hold a NUL character");
    }
    return name;
}

int32_t ReadPraise(const TableReader& wave)
{
    const toml::node* node = wave.Table().get("praise");
    if (!node) {
        return kPraise;
    }
    // Integers are taken as they stand, so values other than 0 and -1 can be stored too.
    if (node->is_integer()) {
        return static_cast<int32_t>(*wave.Integer("praise", INT32_MIN, INT32_MAX));
    }
    return *wave.Bool("praise") ? kPraise : kNoPraise;
}

// Turns a wave's start, counted from the clock's first position, into the stored startTime, which
// falls as start grows. With a timeline start of 480, start 0 is stored as 560 and start 200 as
// 360; WaveText reverses this with the same sum.
int32_t ReadStartTime(const TableReader& wave, int32_t timelineStart)
{
    // The quartered limits leave room for the 64-bit sum below, which therefore cannot overflow
    // before its range is tested.
    const int64_t start = wave.Integer("start", INT64_MIN / 4, INT64_MAX / 4).value_or(0);
    const int64_t startTime = int64_t{timelineStart} + kClockLead - start;
    if (startTime < INT32_MIN || startTime > INT32_MAX) {
        wave.Fail("start", "too far from the timeline start to be stored");
    }
    return static_cast<int32_t>(startTime);
}

// The wave a mirrored wave copies: its path and aliens drawn from the right.
const LevelLayer& MirroredWave(const TableReader& wave, const LevelData& level, int32_t index)
{
    if (wave.Has("path") || wave.Has("aliens")) {
        wave.FailHere("a mirrored wave takes its path and aliens from the other wave");
    }
    const auto of = static_cast<int32_t>(*wave.Integer("mirror_of", INT32_MIN, INT32_MAX));
    // Waves are numbered from 1 here but index counts from 0, so the third wave (index 2) may name
    // 1 or 2, and the first wave can name none. This also ensures the copied layer is already
    // complete, its raw fields included.
    if (of < 1 || of > index) {
        wave.Fail("mirror_of", "must name an earlier wave, 1 to " + std::to_string(index));
    }
    return level.layers[static_cast<std::size_t>(of - 1)];
}

int32_t MirrorPath(const LevelLayer& original, Segments& segments)
{
    // Raw fields can give a layer any count, so the copying is clamped to the array. The count
    // returned is the stored one, unclamped, so the mirrored wave keeps the same value.
    const int32_t count = std::clamp<int32_t>(original.segmentCount, 0, kSegmentsPerLayer);
    std::transform(original.segments.begin(), original.segments.begin() + count, segments.begin(),
                   MirroredSegment);
    return original.segmentCount;
}

void MirrorAliens(const LevelLayer& original, LevelLayer& layer)
{
    layer.aliens = original.aliens;
    for (Alien& alien : layer.aliens) {
        // Only kinds from kFirstAlienKind up to, but not including, kBossKind are reflected, so x
        // 200 becomes 600 and 400 stays. Slots of other kinds are copied unchanged.
        if (alien.kind >= kFirstAlienKind && alien.kind < kBossKind) {
            alien.targetX = kScreenWidth - alien.targetX;
        }
    }
}

// Expects the header to be set and the earlier waves to be read. It adds one entry each to
// waveLines and alienLines, which must stay the same length for LineOf.
void ReadWave(const TableReader& wave, int32_t index, const AlienPictures& pictures, LevelData& level,
              LevelSource& source)
{
    wave.OnlyKeys({"start", "praise", "path", "aliens", "mirror_of", "fields"});
    LevelLayer& layer = level.layers[static_cast<std::size_t>(index)];
    source.waveLines.push_back(wave.Line());
    SlotLines& lines = source.alienLines.emplace_back();
    const int32_t startTime = ReadStartTime(wave, level.timelineStart);
    const int32_t praise = ReadPraise(wave);
    Segments segments{};
    int32_t count = 0;
    if (wave.Has("mirror_of")) {
        const LevelLayer& original = MirroredWave(wave, level, index);
        count = MirrorPath(original, segments);
        MirrorAliens(original, layer);
        // Copied aliens have no lines of their own, so findings about them point to the mirrored
        // wave.
        lines.fill(wave.Line());
    } else {
        count = ReadPath(wave, "path", segments);
        ReadAlienList(wave, "aliens", pictures, layer, lines);
    }
    SetLayer(layer, startTime, praise, segments, count);
    // Comes after SetLayer so that raw fields have the last word over the values the other keys
    // made.
    if (const auto fields = wave.Child("fields")) {
        ReadRawFields(*fields, layer);
    }
}

bool IsBlankLayer(const LevelLayer& layer)
{
    // Made once on the first call and kept, as it is compared with many layers.
    static const auto blank = std::make_unique<const LevelLayer>();
    return RawFieldsText(layer, *blank).empty() && AlienListText(layer, AlienPictures{}).empty() &&
           ListedSegments(layer) == 0;
}

// Layers are listed up to the header's count and past it while any later one holds data.
int32_t ListedLayers(const LevelData& level)
{
    // A binary file can hold any count, negative or too large, so it is clamped before it is used
    // as an index.
    int32_t listed = std::clamp<int32_t>(level.layerCount, 0, kLayersPerLevel);
    for (int32_t i = listed; i < kLayersPerLevel; ++i) {
        if (!IsBlankLayer(level.layers[static_cast<std::size_t>(i)])) {
            // The scan goes on past blank layers, since a later one may hold data: with a count of
            // 3 and data at index 5, six waves are listed, blanks included.
            listed = i + 1;
        }
    }
    return listed;
}

// The name as plain text when the stored bytes are printable ASCII up to a terminator;
// anything else is left to the raw levelName field.
std::string PlainName(const LevelData& level)
{
    const auto end = std::find(level.levelName.begin(), level.levelName.end(), '\0');
    // Without a terminator the array is no plain string, so the raw field has to carry it.
    if (end == level.levelName.end()) {
        return "";
    }
    const std::string name(level.levelName.begin(), end);
    // Accepts space to tilde. Bytes from 0x80 up fail whether char is signed or not.
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    return plain ? name : "";
}

std::string WaveText(const LevelData& level, int32_t index, const AlienPictures& pictures)
{
    const LevelLayer& layer = level.layers[static_cast<std::size_t>(index)];
    // The 64-bit sum keeps extreme stored times from overflowing.
    const int64_t start = int64_t{level.timelineStart} + kClockLead - layer.startTime;
    std::string text = "\n[[wave]]\nstart = " + std::to_string(start) + "\n";
    if (layer.wavePraise == kNoPraise) {
        text += "praise = false\n";
    } else if (layer.wavePraise != kPraise) {
        text += "praise = " + std::to_string(layer.wavePraise) + "\n";
    }
    const int32_t segments = ListedSegments(layer);
    if (segments > 0) {
        text +=
            PathText(std::span<const PathSegment>(layer.segments).first(static_cast<std::size_t>(segments)));
    }
    text += AlienListText(layer, pictures);
    // Repeats what the keys written above will restore, with the listed segment count in place of
    // the stored one, so a differing count ends up in the raw fields.
    auto reference = std::make_unique<LevelLayer>();
    SetLayer(*reference, layer.startTime, layer.wavePraise, layer.segments, segments);
    const std::string fields = RawFieldsText(layer, *reference);
    if (!fields.empty()) {
        text += "fields = " + fields + "\n";
    }
    return text;
}

}  // namespace

// Gives the slot's line if it has one, else the wave's. The result is 0, meaning no line, for a
// finding on the whole level (layer -1) or a level read from binary, whose lists are empty.
int LevelSource::LineOf(int32_t layer, int32_t slot) const
{
    if (layer < 0 || static_cast<std::size_t>(layer) >= waveLines.size()) {
        return 0;
    }
    const auto i = static_cast<std::size_t>(layer);
    if (slot >= 0 && slot < kAliensPerLayer && alienLines[i][static_cast<std::size_t>(slot)] > 0) {
        return alienLines[i][static_cast<std::size_t>(slot)];
    }
    return waveLines[i];
}

bool IsLevelText(const TomlDocument& document)
{
    // Tests only that the key is there; ReadLevelText checks that it is an array of allowed
    // length.
    return document.Root().contains("wave");
}

CompiledLevel ReadLevelText(const TomlDocument& document, const AlienPictures& pictures)
{
    const TableReader root(document, document.Root(), "");
    root.OnlyKeys({"name", "timeline_start", "wave", "fields"});
    CompiledLevel compiled{std::make_unique<LevelData>(), LevelSource{document.Name(), {}, {}}};
    LevelData& level = *compiled.level;
    const std::string name = ReadName(root);
    const auto timelineStart = static_cast<int32_t>(
        root.Integer("timeline_start", INT32_MIN, INT32_MAX).value_or(kDefaultTimelineStart));
    const toml::array& waves = root.RequireArray("wave");
    if (waves.empty() || waves.size() > kLayersPerLevel) {
        root.Fail("wave", "a level has 1 to " + std::to_string(kLayersPerLevel) + " waves");
    }
    // Must come before the loop: ReadWave works out each startTime from level.timelineStart.
    SetHeader(level, name, timelineStart, static_cast<int32_t>(waves.size()));
    for (std::size_t i = 0; i < waves.size(); ++i) {
        ReadWave(root.Element(waves, "wave", i), static_cast<int32_t>(i), pictures, level, compiled.source);
    }
    if (const auto fields = root.Child("fields")) {
        ReadRawFields(*fields, level);
    }
    return compiled;
}

std::string LevelText(const LevelData& level, const AlienPictures& pictures)
{
    const int32_t listed = ListedLayers(level);
    const std::string name = PlainName(level);
    std::string text = "name = " + QuoteText(name) + "\n";
    text += "timeline_start = " + std::to_string(level.timelineStart) + "\n";
    auto reference = std::make_unique<LevelData>();
    // Uses the listed number of waves, as reading the text back would. If the stored layerCount is
    // lower because later layers hold data, the raw fields record it.
    SetHeader(*reference, name, level.timelineStart, listed);
    const std::string fields = RawFieldsText(level, *reference);
    if (!fields.empty()) {
        text += "fields = " + fields + "\n";
    }
    for (int32_t i = 0; i < listed; ++i) {
        text += WaveText(level, i, pictures);
    }
    return text;
}

}  // namespace leveltool
