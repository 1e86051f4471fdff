/*
 * Builds the simulation tests' data folder from small tables in the code and the game's real
 * pictures and sounds. WriteTestData links the asset folders first, loads the sprite catalogue
 * through those links, and only then writes the levels, because each alien's size is measured from
 * its picture. The tables of curves, waves and places are turned into the game's own LevelData and
 * LevelLayer structs, which the level codec makes into bytes.
 */
#include "TestData.h"

#include <fstream>
#include <span>
#include <vector>

#include "graphics/KGraphic.h"
#include "platform/headless/HeadlessPlatform.h"
#include "session/LevelFile.h"
#include "session/LevelModel.h"
#include "session/SpriteCatalogue.h"
#include "system/KSystem.h"

namespace {

namespace fs = std::filesystem;

// The first picture of each kind used here, as the game gives it when a level is prepared; the
// level file carries the alien's size, taken from that picture.
int32_t PictureOfKind(int32_t kind)
{
    // Each kind used in TestLevels has its own case. A new kind added there needs one too, or it
    // takes its size from picture 12, the one of kind 4.
    switch (kind) {
    case 2: return 10;
    case 3: return 11;
    case 4: return 12;
    case 5: return 13;
    case 8: return 15;
    case 11: return 1;
    case 12: return 17;
    case 13: return 20;
    case 16: return 22;
    default: return 12;
    }
}

struct Point {
    double x;
    double y;
};

struct Curve {
    Point start, control1, control2, end;
};

struct Place {
    int32_t kind;
    float x;  // centre of its place in the formation
    float y;
};

// One wave fills one layer of the level. Later waves carry smaller start values: test2.lev has
// 300, 200 and 100, the first equal to its timelineStart.
struct Wave {
    int32_t start;  // on the level clock
    std::vector<Curve> path;
    std::vector<Place> aliens;
};

struct TestLevel {
    const char* file;
    const char* name;
    int32_t timelineStart;
    std::vector<Wave> waves;
};

PathSegment Segment(const Curve& curve)
{
    PathSegment segment;
    segment.startX = curve.start.x;
    segment.startY = curve.start.y;
    segment.control1X = curve.control1.x;
    segment.control1Y = curve.control1.y;
    segment.control2X = curve.control2.x;
    segment.control2Y = curve.control2.y;
    segment.endX = curve.end.x;
    segment.endY = curve.end.y;
    return segment;
}

// Serves the waves of a level and the dive paths alike; segments beyond the path keep the values a
// new LevelLayer gives them.
void SetPath(LevelLayer& layer, const std::vector<Curve>& path)
{
    layer.segmentCount = static_cast<int32_t>(path.size());
    for (size_t i = 0; i < path.size() && i < layer.segments.size(); ++i) {
        layer.segments[i] = Segment(path[i]);
    }
}

// Needs the sprite catalogue loaded, since the size written to the level file is read from the
// picture. Without a picture the alien is 40 by 40.
void PlaceAlien(Alien& alien, const Place& place)
{
    const KGraphic* picture = AlienPicture(PictureOfKind(place.kind));
    alien.kind = place.kind;
    alien.active = 1;
    alien.width = picture != nullptr ? picture->GetWidth() : 40.0f;
    alien.height = picture != nullptr ? picture->GetHeight() : 40.0f;
    alien.targetX = place.x;
    alien.targetY = place.y;
    alien.hitInsetLeft = alien.hitInsetRight = alien.hitInsetTop = alien.hitInsetBottom = 4.0f;
}

// Row(4, 8, 190, 90, 60) places eight aliens at x = 190, 250 and so on to 610, all at y = 90,
// which centres the row on x = 400.
std::vector<Place> Row(int32_t kind, int count, float x, float y, float step)
{
    std::vector<Place> row;
    for (int i = 0; i < count; ++i) {
        row.push_back({kind, x + step * static_cast<float>(i), y});
    }
    return row;
}

// The order matters: aliens take the layer's slots in the order of the joined list, those of the
// first row before those of the second.
std::vector<Place> Join(std::vector<Place> a, const std::vector<Place>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Curve kFromLeft{{-60, 80}, {350, -40}, {550, 380}, {300, 260}};
// The mirror image of kFromLeft about x = 400: each x becomes 800 - x, so -60 turns into 860 and
// 350 into 450, while y stays.
const Curve kFromRight{{860, 80}, {450, -40}, {250, 380}, {500, 260}};
const Curve kFromTop{{400, -60}, {100, 200}, {700, 250}, {400, 150}};

// The order of this list is the order of play: RouteIni numbers the levels L1, L2 and L3 from it.
const std::vector<TestLevel>& TestLevels()
{
    static const std::vector<TestLevel> levels = {
        {"test1.lev", "Training Ground", 300,
         {{300, {kFromLeft}, Row(4, 8, 190, 90, 60)},
          {170, {kFromRight}, Join(Row(11, 6, 250, 150, 60), Row(5, 2, 340, 40, 120))}}},
        {"test2.lev", "Crossfire", 300,
         {{300, {kFromTop}, Join(Row(3, 4, 220, 80, 120), Row(13, 4, 280, 140, 80))},
          {200, {kFromLeft}, Join(Row(2, 1, 400, 60, 0), Row(5, 3, 250, 40, 150))},
          {100, {kFromRight}, Row(12, 2, 300, 110, 200)}}},
        {"test3.lev", "The Fortress", 300,
         {{300, {kFromTop}, Row(16, 2, 250, 100, 300)},
          {150, {kFromLeft}, Join(Row(8, 1, 400, 120, 0), Row(4, 6, 220, 60, 70))}}},
    };
    return levels;
}

LevelData BuildLevel(const TestLevel& test)
{
    LevelData level;
    level.timelineStart = test.timelineStart;
    const std::string_view name = test.name;
    // Only the characters are copied, without an end mark; the rest of levelName stays as a new
    // LevelData has it. The name has to fit the array.
    std::copy(name.begin(), name.end(), level.levelName.begin());
    level.layerCount = static_cast<int16_t>(test.waves.size());
    for (size_t i = 0; i < test.waves.size(); ++i) {
        const Wave& wave = test.waves[i];
        // The wave's index is the layer's index, so a test level may have at most as many waves as
        // LevelData has layers.
        LevelLayer& layer = level.layers[i];
        layer.startTime = wave.start;
        layer.wavePraise = 0;
        SetPath(layer, wave.path);
        for (size_t j = 0; j < wave.aliens.size() && j < layer.aliens.size(); ++j) {
            PlaceAlien(layer.aliens[j], wave.aliens[j]);
        }
    }
    return level;
}

// Dive paths are offsets from where the dive begins.
const std::vector<Curve>& DivePaths()
{
    // The position in the list becomes the file number, kami0.spl to kami3.spl. The second path
    // mirrors the first: the same y values with each x negated.
    static const std::vector<Curve> paths = {
        {{0, 0}, {0, 200}, {-200, 300}, {-80, 620}},
        {{0, 0}, {0, 200}, {200, 300}, {80, 620}},
        {{0, 0}, {-150, 150}, {150, 350}, {0, 380}},
        {{0, 0}, {120, 100}, {-250, 250}, {-150, 620}},
    };
    return paths;
}

bool WriteBytes(const fs::path& path, std::span<const std::byte> bytes, std::string& error)
{
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that did not open leaves the stream failed and the write does nothing, so this one
    // check covers both opening and writing.
    if (!file) {
        error = path.string() + ": cannot be written";
        return false;
    }
    return true;
}

bool WriteText(const fs::path& path, const std::string& text, std::string& error)
{
    return WriteBytes(path, std::as_bytes(std::span(text.data(), text.size())), error);
}

// The game reads INI values up to a carriage return: every line ends with CR LF.
std::string RouteIni()
{
    // The first level gives L1=data\levels\test\test1.lev, D1=600, K1=2, B1=0 and S1=1, each on
    // its own line. The path starts at the folder above the data folder.
    std::string ini = "[DATA]\r\n";
    int n = 1;
    for (const TestLevel& level : TestLevels()) {
        const std::string number = std::to_string(n++);
        ini += "L" + number + "=data\\levels\\test\\" + level.file + "\r\n";
        ini += "D" + number + "=600\r\nK" + number + "=2\r\nB" + number + "=0\r\nS" + number + "=1\r\n";
    }
    return ini;
}

bool LinkGameFolders(const fs::path& dataFolder, const fs::path& gameData, std::string& error)
{
    for (const char* folder : {"gfx", "audio", "sprites", "help"}) {
        const fs::path link = dataFolder / folder;
        std::error_code failure;
        // Clears the link of an earlier run, since creating one over an existing name fails. Only
        // the link goes, not the folder it points to. The next call sets failure anew, so finding
        // nothing to remove is no error.
        fs::remove(link, failure);
        // The target is made absolute because a relative one would be looked up from the link's
        // own folder, not from the working directory.
        fs::create_directory_symlink(fs::absolute(gameData / folder), link, failure);
        if (failure) {
            error = link.string() + ": " + failure.message();
            return false;
        }
    }
    return true;
}

bool WriteLevels(const fs::path& dataFolder, std::string& error)
{
    for (const TestLevel& test : TestLevels()) {
        const std::vector<std::byte> image = WriteLevelImage(BuildLevel(test));
        if (!WriteBytes(dataFolder / "levels" / "test" / test.file, image, error)) {
            return false;
        }
    }
    // All three routes get the same list, so they share the three level files in levels/test.
    const std::string ini = RouteIni();
    return WriteText(dataFolder / "levels" / "eagle" / "levels.ini", ini, error) &&
           WriteText(dataFolder / "levels" / "levels.ini", ini, error) &&
           WriteText(dataFolder / "levels" / "dragon" / "levels.ini", ini, error);
}

bool WriteDivePaths(const fs::path& dataFolder, std::string& error)
{
    int n = 0;
    for (const Curve& curve : DivePaths()) {
        // A dive path is stored as a whole layer record of kLayerRecordSize bytes in which only
        // the single path segment is filled in.
        LevelLayer layer;
        SetPath(layer, {curve});
        std::vector<std::byte> record(kLayerRecordSize);
        WriteLayerRecord(layer, std::span<std::byte, kLayerRecordSize>(record.data(), kLayerRecordSize));
        if (!WriteBytes(dataFolder / "kamikaze" / ("kami" + std::to_string(n++) + ".spl"), record, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool WriteTestData(const fs::path& dataFolder, const fs::path& gameData, std::string& error)
{
    std::error_code failure;
    fs::create_directories(dataFolder, failure);
    if (failure || !LinkGameFolders(dataFolder, gameData, error)) {
        // LinkGameFolders leaves its own reason in error; an empty error means that creating the
        // folder failed. The caller should therefore pass error in empty.
        error = error.empty() ? dataFolder.string() + ": " + failure.message() : error;
        return false;
    }
    // The aliens' sizes come from their pictures.
    platform::headless::HeadlessPlatform headless;
    // The base is the parent folder because the game's paths, like those in RouteIni, begin with
    // data\; dataFolder itself must be named data.
    KSystem::SetBaseFolder(fs::absolute(dataFolder).parent_path().c_str());
    LoadSpriteCatalogue();
    const bool written = WriteLevels(dataFolder, error) && WriteDivePaths(dataFolder, error);
    // Runs whether or not the writing succeeded, so neither the catalogue nor the base folder
    // carries over to the caller.
    FreeSpriteCatalogue();
    KSystem::SetBaseFolder(nullptr);
    return written;
}
