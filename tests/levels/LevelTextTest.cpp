/*
 * Compiles small level and dive path texts in memory and compares the result with numbers worked
 * out by hand. The tests go from text through the compiler either to the binary image, read back
 * at fixed byte offsets, or to the compiled structure and its source lines. A table of faulty
 * texts covers the refusals, each with the position and field its message must name. The pictures
 * are made up, so sizes that the compiler takes from them are known in advance. The offsets are
 * written out here as numbers, so a change of the file layout shows up as a failure.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ContentError.h"
#include "ContentFiles.h"
#include "DivePathText.h"
#include "TestLevels.h"
#include "session/LevelFile.h"

using namespace leveltool;

namespace {

// Offsets from the start of the file for the two layers, and from the start of a layer record for
// the other three. They fit together: 32 alien slots of 200 bytes from 288 end at 288 + 6400 =
// 6688, where the segment count stands.
constexpr std::size_t kLayer0 = 544;
constexpr std::size_t kLayer1 = kLayer0 + kLayerRecordSize;
constexpr std::size_t kAliens = 288;
constexpr std::size_t kSegmentCount = 6688;
// Segment records follow each other every 72 bytes: 8 bytes that these tests leave unchecked, then
// eight doubles. Value k of segment s is at 6696 + 72 * s + 8 + 8 * k.
constexpr std::size_t kSegments = 6696;

// Gives the three kinds used by kTinyLevel pictures of different sizes, so that a size taken from
// the wrong picture is noticed. The remaining pictures keep the uniform 40 x 30.
AlienPictures TinyPictures()
{
    AlienPictures pictures = UniformPictures();
    pictures.Add(12, PlainPicture(32, 32));
    pictures.Add(22, PlainPicture(57, 62));
    pictures.Add(33, PlainPicture(203, 200));
    return pictures;
}

// Its second wave leaves out what the compiler must fill in: the 'from' and 'c1' of a following
// segment, and the position of the leviathan.
const char* const kTinyLevel = R"(name = "Tiny"
timeline_start = 300

[[wave]]
start = 30
path = [ { from = [-20, 100], c1 = [100, 50], c2 = [300, 250], to = [400, 150] } ]
aliens = [
    { kind = "dart", at = [200, 60] },
    "gap",
    { kind = "ray", at = [300, 120] },
]

[[wave]]
start = 100
praise = false
path = [
    { from = [820, 80], c1 = [600, 0], c2 = [300, 200], to = [100, 100] },
    { c2 = [0, 0], to = [-60, 60] },
]
aliens = [ { kind = "leviathan" } ]
)";

TEST(LevelText, HandWrittenLevelGivesTheBytesAtTheirOffsets)
{
    // The compiled level is a temporary that lives to the end of this statement; the image is a
    // copy of its bytes and outlives it.
    const std::vector<std::byte> image = LevelImage(*CompileLevel(kTinyLevel, TinyPictures()).level);
    ASSERT_EQ(image.size(), kLevelFileSize);

    EXPECT_EQ(Int32At(image, 276), 300);
    // Five bytes are compared, so the zero that ends the name is checked too.
    EXPECT_EQ(std::memcmp(image.data() + 284, "Tiny\0", 5), 0);
    EXPECT_EQ(Int16At(image, 540), 2);

    // Wave 1: its start on the clock (300 + 80 - 30), praise, one segment in file order
    // (start, first control, end, second control).
    EXPECT_EQ(Int32At(image, kLayer0 + 4), 350);
    // Praise is stored as 0 and its absence as -1, as the second wave shows below; the text's true
    // or false is not copied as it stands.
    EXPECT_EQ(Int32At(image, kLayer0 + 276), 0);
    EXPECT_EQ(Int32At(image, kLayer0 + kSegmentCount), 1);
    // The text gives both control points before the end point, the file puts the end point between
    // them: (400, 150) comes before (300, 250).
    const double segment[8] = {-20, 100, 100, 50, 400, 150, 300, 250};
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(DoubleAt(image, kLayer0 + kSegments + 8 + 8 * k), segment[k]) << "value " << k;
    }

    // Its aliens: a dart, a gap, a ray with the stored insets, then empty slots.
    const std::size_t dart = kLayer0 + kAliens;
    EXPECT_EQ(Int32At(image, dart), 4);
    // Byte 81 of a slot is 1 for the dart and for the gap, and 0 in a slot that the text does not
    // fill. A gap is therefore a slot in use, with kind 1, and not the same as an empty one.
    EXPECT_EQ(ByteAt(image, dart + 81), 1);
    EXPECT_EQ(FloatAt(image, dart + 28), 200.0f);
    EXPECT_EQ(FloatAt(image, dart + 32), 60.0f);
    // The size is not in the text; it comes from the picture added for this kind, 32 x 32 for the
    // dart and 57 x 62 for the ray.
    EXPECT_EQ(FloatAt(image, dart + 60), 32.0f);
    EXPECT_EQ(FloatAt(image, dart + 64), 32.0f);
    EXPECT_EQ(FloatAt(image, dart + 152), 0.0f);
    EXPECT_EQ(Int32At(image, dart + 200), 1);
    EXPECT_EQ(ByteAt(image, dart + 200 + 81), 1);
    const std::size_t ray = dart + 400;
    EXPECT_EQ(Int32At(image, ray), 16);
    EXPECT_EQ(FloatAt(image, ray + 60), 57.0f);
    EXPECT_EQ(FloatAt(image, ray + 64), 62.0f);
    EXPECT_EQ(FloatAt(image, ray + 152), 10.0f);
    EXPECT_EQ(FloatAt(image, ray + 156), 10.0f);
    EXPECT_EQ(FloatAt(image, ray + 160), 6.0f);
    EXPECT_EQ(FloatAt(image, ray + 164), 12.0f);
    EXPECT_EQ(Int32At(image, ray + 200), 0);
    EXPECT_EQ(ByteAt(image, ray + 200 + 81), 0);

    // Wave 2: no praise; the second segment starts where the first ended and its first control
    // point mirrors the first segment's second one, 2 * (100, 100) - (300, 200).
    EXPECT_EQ(Int32At(image, kLayer1 + 4), 280);
    EXPECT_EQ(Int32At(image, kLayer1 + 276), -1);
    EXPECT_EQ(Int32At(image, kLayer1 + kSegmentCount), 2);
    // One segment record further on. The mirrored control point is (200 - 300, 200 - 200) = (-100,
    // 0).
    const std::size_t second = kLayer1 + kSegments + 72;
    EXPECT_EQ(DoubleAt(image, second + 8), 100.0);
    EXPECT_EQ(DoubleAt(image, second + 16), 100.0);
    EXPECT_EQ(DoubleAt(image, second + 24), -100.0);
    EXPECT_EQ(DoubleAt(image, second + 32), 0.0);
    EXPECT_EQ(DoubleAt(image, second + 40), -60.0);
    EXPECT_EQ(Int32At(image, kLayer1 + kAliens), 22);
    EXPECT_EQ(FloatAt(image, kLayer1 + kAliens + 60), 203.0f);

    // The third layer and the padding stay zero.
    EXPECT_EQ(Int32At(image, kLayer1 + kLayerRecordSize + 4), 0);
    EXPECT_EQ(Int16At(image, 542), 0);
    EXPECT_EQ(Int32At(image, kLevelFileSize - 4), 0);
}

// The row fills slots 0 to 4, the gap slot 5 and the moth slot 6. There is no timeline_start, so
// the default of 480 applies, and the second wave is made wholly from the first apart from its own
// start.
const char* const kRows = R"(name = "Rows"
[[wave]]
path = [ { from = [-50, 300], c1 = [100, 300], c2 = [200, 100], to = [300, 100] } ]
aliens = [ { kind = "wasp", at = [100, 50], count = 5, step = [50, 10] }, "gap", { kind = "moth", at = [700, 90] } ]

[[wave]]
start = 40
mirror_of = 1
)";

TEST(LevelText, RowsRepeatAnAlienAndMirroredWavesComeFromTheRight)
{
    const CompiledLevel compiled = CompileLevel(kRows, UniformPictures());
    const LevelData& level = *compiled.level;
    const auto& row = level.layers[0].aliens;
    // Copy i stands at 'at' plus i times 'step': the last one, i = 4, is at (300, 90).
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(row[i].kind, 11);
        EXPECT_EQ(row[i].targetX, 100.0f + 50.0f * static_cast<float>(i));
        EXPECT_EQ(row[i].targetY, 50.0f + 10.0f * static_cast<float>(i));
    }
    EXPECT_EQ(row[5].kind, 1);
    EXPECT_EQ(row[6].kind, 15);

    // Mirroring replaces x by 800 - x, the width of the screen: the start at -50 becomes 850, the
    // control point at 200 becomes 600. The wave keeps its own start, so its clock value is 520.
    const LevelLayer& mirrored = level.layers[1];
    EXPECT_EQ(mirrored.startTime, 480 + 80 - 40);
    EXPECT_EQ(mirrored.segmentCount, 1);
    EXPECT_EQ(mirrored.segments[0].startX, 850.0);
    EXPECT_EQ(mirrored.segments[0].control2X, 600.0);
    EXPECT_EQ(mirrored.segments[1].startX, 0.0);  // unused segments stay empty
    EXPECT_EQ(mirrored.aliens[0].targetX, 700.0f);
    EXPECT_EQ(mirrored.aliens[5].kind, 1);
    // A gap has no position, so its 0 must not turn into 800; the same holds for the unused
    // segment above.
    EXPECT_EQ(mirrored.aliens[5].targetX, 0.0f);
    EXPECT_EQ(mirrored.aliens[6].targetX, 100.0f);

    // Slot 6 is only the third entry of the list, yet it leads back to the line of that list. A
    // slot of the mirrored wave has no entry of its own and leads to the line of its [[wave]]
    // header.
    EXPECT_EQ(compiled.source.LineOf(0, 6), 4);
    EXPECT_EQ(compiled.source.LineOf(1, 3), 6);
}

struct BadText {
    std::string text;
    std::string message;  // what the error must say, line included
};

std::string ElevenSegments()
{
    std::string text =
        "name = \"x\"\n[[wave]]\npath = [\n  { from = [0, 0], c1 = [1, 1], c2 = [2, 2], to = [3, 3] },\n";
    for (int s = 1; s < 11; ++s) {
        text += "  { c2 = [2, 2], to = [3, 3] },\n";
    }
    return text + "]\n";
}

class LevelTextErrors : public ::testing::TestWithParam<BadText> {};

// Looks for the expected message anywhere in the error text, so a case may give just the part that
// matters. An exception of another type is not caught here and fails the test.
TEST_P(LevelTextErrors, NameTheFileLineAndField)
{
    try {
        CompileLevel(GetParam().text, UniformPictures());
        FAIL() << "no error for:\n" << GetParam().text;
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos)
            << "got: " << error.what();
    }
}

#define WAVE_PATH "path = [ { from = [-50, 50], c1 = [0, 0], c2 = [100, 100], to = [400, 100] } ]\n"

// Waves, segments and list entries are counted from 1 in messages, and a gap counts as an entry.
// Where two rows together overflow, 20 + 20 = 40 slots of 32, the second row is blamed. For the
// broken header only the file and line are compared, not the wording that follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelTextErrors,
    ::testing::Values(
        BadText{"name = \"x\"\n[[wave]]\n" WAVE_PATH "aliens = [ { kind = \"dartt\", at = [1, 2] } ]\n",
                "test.toml:4: wave[1].aliens[1].kind: unknown kind \"dartt\""},
        BadText{"name = \"x\"\n[[wave]]\n" WAVE_PATH "aliens = [\n  \"gap\",\n  { kind = \"dart\" },\n]\n",
                "test.toml:6: wave[1].aliens[2]: 'at' is missing"},
        BadText{"name = \"x\"\n[[wave]]\nspeed = 3\n", "test.toml:3: wave[1].speed: unknown key"},
        BadText{"name = \"x\"\n[[wave]]\npath = [ { c1 = [0, 0], c2 = [1, 1], to = [2, 2] } ]\n",
                "test.toml:3: wave[1].path[1]: the first segment needs 'from'"},
        BadText{"name = \"x\"\n[[wave]]\n" WAVE_PATH
                "aliens = [ { kind = \"dart\", at = [1, 2], count = 33, step = [1, 0] } ]\n",
                "test.toml:4: wave[1].aliens[1].count: 33 is outside 1 .. 32"},
        BadText{"name = \"x\"\n[[wave]]\n" WAVE_PATH
                "aliens = [ { kind = 4, at = [1, 2], count = 20, step = [1, 0] },\n"
                "           { kind = 4, at = [1, 2], count = 20, step = [1, 0] } ]\n",
                "test.toml:5: wave[1].aliens[2].count: the row runs past the 32 slots"},
        BadText{"name = \"x\"\n[[wave]]\nmirror_of = 1\n",
                "test.toml:3: wave[1].mirror_of: must name an earlier wave"},
        BadText{"name = \"x\"\n[[wave]]\n" WAVE_PATH "aliens = [ { kind = \"dart\", at = [1] } ]\n",
                "test.toml:4: wave[1].aliens[1].at: a point [x, y] was expected"},
        BadText{"name = \"x\"\n[[wave]]\n" WAVE_PATH
                "aliens = [ { kind = \"dart\", at = [1, 2], fields = { wobble = 1 } } ]\n",
                "test.toml:4: wave[1].aliens[1].fields.wobble: no such field"},
        BadText{"name = \"x\"\n[[wave]]\n" WAVE_PATH
                "aliens = [ { kind = \"dart\", at = [1, 2], fields = { active = 300 } } ]\n",
                "test.toml:4: wave[1].aliens[1].fields.active: the value does not fit"},
        BadText{"name = \"x\"\n[[wave]]\n" WAVE_PATH "aliens = [ \"spacer\" ]\n",
                "test.toml:4: wave[1].aliens[1]: an alien { kind = ..., at = [x, y] }, \"gap\" or \"empty\" "
                "was expected"},
        BadText{"name = \"x\"\n\n[[wave]\n", "test.toml:3:"},
        BadText{"timeline_start = 10\n[[wave]]\n", "test.toml:1: 'name' is missing"},
        BadText{"name = \"x\"\n[[wave]]\nstart = \"soon\"\n",
                "test.toml:3: wave[1].start: a whole number was expected"},
        BadText{ElevenSegments(), "test.toml:3: wave[1].path: a path has at most 10 segments"}));

// A dive path uses the same layer record as a wave of a level, so the same segment offsets apply,
// counted from 0 here. It holds no aliens, which is why an empty picture catalogue is enough.
TEST(DivePathText, CompilesToALayerRecordWithItsSegments)
{
    const auto path = ReadDivePathText(TomlDocument::FromText(R"(path = [
    { from = [0, 0], c1 = [0, 120], c2 = [30, 300], to = [20, 460] },
    { c2 = [-10, 640], to = [0, 720] },
]
)",
                                                              "dive.toml"),
                                       AlienPictures());
    const std::vector<std::byte> record = DivePathImage(*path);
    ASSERT_EQ(record.size(), kLayerRecordSize);
    EXPECT_EQ(Int32At(record, kSegmentCount), 2);
    EXPECT_EQ(DoubleAt(record, kSegments + 8), 0.0);
    EXPECT_EQ(DoubleAt(record, kSegments + 24), 0.0);
    EXPECT_EQ(DoubleAt(record, kSegments + 32), 120.0);
    EXPECT_EQ(DoubleAt(record, kSegments + 40), 20.0);
    EXPECT_EQ(DoubleAt(record, kSegments + 48), 460.0);
    EXPECT_EQ(DoubleAt(record, kSegments + 72 + 24), 10.0);  // 2 * 20 - 30
    // The y of the mirrored control point: 2 * 460 - 300 = 620.
    EXPECT_EQ(DoubleAt(record, kSegments + 72 + 32), 620.0);
    // Everything in front of the segment count, the alien slots included, must stay zero. The
    // assertion stops at the first word that differs instead of reporting each one.
    for (std::size_t offset = 0; offset < kSegmentCount; offset += 4) {
        ASSERT_EQ(Int32At(record, offset), 0) << "offset " << offset;
    }
}

}  // namespace
