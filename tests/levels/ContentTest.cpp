// The shipped content as the build generates it into the data folder, read the way the game
// reads it: the three route lists, their level files, the dive paths and the sprite catalogue.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "AlienKinds.h"
#include "Checks.h"
#include "ContentFiles.h"
#include "DivePathText.h"
#include "RouteText.h"
#include "TestLevels.h"
#include "session/GameRandom.h"
#include "session/LevelPreparation.h"
#include "session/PathTable.h"
#include "system/KConfigFile.h"
#include "system/KSystem.h"
#include "world/KamikazePaths.h"

using namespace leveltool;
namespace fs = std::filesystem;

namespace {

const fs::path kData = QUORVEX_DATA_DIR;
const fs::path kContent = QUORVEX_CONTENT_DIR;

// Binary mode keeps carriage returns as they are in the file, which the line-ending test depends
// on.
std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The music stays empty when the list has no M key for the level;
// ListTwentyFourLevelsTheGameCanLoad refuses that.
struct RouteLevelEntry {
    std::string file;
    int fire = 0, divers = 0, scene = 0, scroll = 0;
    std::string music;
    std::unique_ptr<LevelData> level;
};

// A route list read through the game's INI reader, with every level file it names.
std::vector<RouteLevelEntry> ReadRouteList(const std::string& gameIni)
{
    KConfigFile ini;
    EXPECT_TRUE(ini.Open(DataFile(kData, gameIni).string().c_str())) << gameIni;
    std::vector<RouteLevelEntry> levels;
    // Levels are numbered from 1 and the first missing L key ends the list, so a gap hides
    // whatever follows it. The test for 24 levels is what brings such a gap to light.
    for (int n = 1;; ++n) {
        char value[260] = {};
        const std::string number = std::to_string(n);
        if (!ini.GetString("DATA", ("L" + number).c_str(), value, sizeof value)) {
            break;
        }
        RouteLevelEntry entry;
        // Copied out now because the same buffer takes the music name further down.
        entry.file = value;
        entry.fire = ini.GetInt("DATA", ("D" + number).c_str());
        entry.divers = ini.GetInt("DATA", ("K" + number).c_str());
        entry.scene = ini.GetInt("DATA", ("B" + number).c_str());
        entry.scroll = ini.GetInt("DATA", ("S" + number).c_str());
        if (ini.GetString("DATA", ("M" + number).c_str(), value, sizeof value)) {
            entry.music = value;
        }
        entry.level = std::make_unique<LevelData>();
        // An ASSERT cannot be used in a function that returns a value, so a file that fails to
        // load is reported and its entry kept. The later entries thereby keep their place in the
        // route.
        EXPECT_TRUE(entry.level->LoadFile(DataFile(kData, entry.file).string().c_str())) << entry.file;
        levels.push_back(std::move(entry));
    }
    return levels;
}

// Only aliens that are active and above kGapKind count, so unused slots and gaps in a formation
// add no kind. A kind that appears many times in the level is listed once.
std::set<int32_t> KindsOf(const LevelData& level)
{
    std::set<int32_t> kinds;
    for (int32_t i = 0; i < level.GetLayerCount(); ++i) {
        for (const Alien& alien : level.layers[static_cast<std::size_t>(i)].aliens) {
            if (alien.active == 1 && alien.kind > kGapKind) {
                kinds.insert(alien.kind);
            }
        }
    }
    return kinds;
}

struct RouteCase {
    const char* name;
    const char* gameIni;
};

// The list and its level files are read afresh for each test, so no test sees what another did to
// them.
class Routes : public ::testing::TestWithParam<RouteCase> {
protected:
    void SetUp() override { levels = ReadRouteList(GetParam().gameIni); }

    std::vector<RouteLevelEntry> levels;
};

TEST_P(Routes, ListTwentyFourLevelsTheGameCanLoad)
{
    // The count is asserted before anything else, since a short list would make the checks on
    // single levels misleading.
    ASSERT_EQ(levels.size(), 24u);
    std::set<std::string> names;
    for (const RouteLevelEntry& entry : levels) {
        EXPECT_GE(entry.level->GetLayerCount(), 1) << entry.file;
        EXPECT_TRUE(entry.fire >= 0 && entry.fire <= 2000) << entry.file;
        EXPECT_TRUE(entry.divers >= 0 && entry.divers <= 100) << entry.file;
        EXPECT_TRUE(entry.scene >= 0 && entry.scene <= 2) << entry.file;
        EXPECT_TRUE(entry.scroll >= 0 && entry.scroll <= 2) << entry.file;
        ASSERT_FALSE(entry.music.empty()) << entry.file;
        EXPECT_TRUE(fs::exists(DataFile(kData, entry.music))) << entry.music;
        const std::string name(entry.level->GetLevelName());
        EXPECT_TRUE(!name.empty() && name.size() <= 32) << "a title that reads well: \"" << name << "\"";
        EXPECT_TRUE(names.insert(name).second) << "two levels named " << name;
    }
}

// The game's INI reader finds a key anywhere after its section, even as the tail of a longer
// one: what it reads must still be what the route's text says, level by level.
TEST_P(Routes, SayThroughTheGamesReaderWhatTheRouteTextSays)
{
    const Route route = ReadRoute(kContent / "levels" / GetParam().name / "route.toml",
                                  ReadMusicTracks(kContent / "levels" / "music.toml"));
    // Ties the path given in the test case to the one in the route's text, so both sides of the
    // comparison below speak of the same list.
    EXPECT_EQ(route.gameIni, GetParam().gameIni);
    // Has to stop the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(levels.size(), route.levels.size());
    for (std::size_t n = 0; n < levels.size(); ++n) {
        const RouteLevel& text = route.levels[n];
        EXPECT_EQ(levels[n].file, text.gameFile);
        EXPECT_EQ(levels[n].fire, text.fireRarity) << text.gameFile;
        EXPECT_EQ(levels[n].divers, text.diveLimit) << text.gameFile;
        EXPECT_EQ(levels[n].scene, text.scene) << text.gameFile;
        EXPECT_EQ(levels[n].scroll, text.scroll) << text.gameFile;
        // A route text without music counts as an empty name, the same as a list without an M key.
        EXPECT_EQ(levels[n].music, text.music.value_or("")) << text.gameFile;
    }
}

TEST_P(Routes, EndEveryLineWithCarriageReturnAndLineFeed)
{
    const std::string text = ReadText(DataFile(kData, GetParam().gameIni));
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The test of i comes first, so a file that opens with a line feed fails without a look at
        // the byte before it.
        if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "a bare line feed at byte " << i;
        }
    }
}

// The fire value is a rarity: a smaller number means more shots, so it may only fall while the
// number of divers may only rise. Neighbours may be equal, as in 600, 600, 500, but the last level
// must be strictly harder than the first in both.
TEST_P(Routes, GetHarderAsTheyGo)
{
    for (std::size_t n = 1; n < levels.size(); ++n) {
        EXPECT_LE(levels[n].fire, levels[n - 1].fire)
            << "level " << n + 1 << " fires less than the one before";
        EXPECT_GE(levels[n].divers, levels[n - 1].divers) << "level " << n + 1 << " lets fewer aliens dive";
    }
    EXPECT_LT(levels.back().fire, levels.front().fire);
    EXPECT_GT(levels.back().divers, levels.front().divers);
}

// A level is a while of play, not a burst: its waves keep coming for at least 20 seconds, and
// the second half of the route keeps them coming longer than the first.
TEST_P(Routes, LastLongEnoughToFeelLikeLevels)
{
    // 1400 frames of 14 ms are 19.6 seconds, the 20 seconds above in round figures.
    constexpr int32_t kShortestWaves = 1400;  // frames of 14 ms from the first wave to the last
    int64_t firstHalf = 0;
    int64_t secondHalf = 0;
    const std::size_t count = levels.size();
    for (std::size_t n = 0; n < count; ++n) {
        const LevelData& level = *levels[n].level;
        // The level clock runs down, so the first wave has the largest start time and the last one
        // the smallest. Starts of 300, 150 and -1 give 300 and -1, a span of 301 frames. The
        // opening values are the extremes, so the first layer replaces both.
        int32_t first = INT32_MIN;
        int32_t last = INT32_MAX;
        for (int32_t i = 0; i < level.GetLayerCount(); ++i) {
            const int32_t start = level.layers[static_cast<std::size_t>(i)].startTime;
            first = std::max(first, start);
            last = std::min(last, start);
        }
        EXPECT_GE(first - last, kShortestWaves) << levels[n].file << " is over in a moment";
        (n < count / 2 ? firstHalf : secondHalf) += first - last;
    }
    // With 24 levels, the first 12 are summed against the last 12.
    EXPECT_GT(secondHalf, firstHalf);
}

TEST_P(Routes, CrossAllThreeScenes)
{
    std::set<int> scenes;
    for (const RouteLevelEntry& entry : levels) {
        scenes.insert(entry.scene);
    }
    // Comparing whole sets refuses a scene number outside 0 to 2 as well as a scene that is never
    // used.
    EXPECT_EQ(scenes, (std::set<int>{0, 1, 2}));
}

TEST_P(Routes, MeetEveryKindWithTheHeavyOnesInTheirPlaces)
{
    std::set<int32_t> met;
    int turretLevels = 0;
    const std::size_t count = levels.size();
    for (std::size_t n = 0; n < count; ++n) {
        const std::set<int32_t> kinds = KindsOf(*levels[n].level);
        met.insert(kinds.begin(), kinds.end());
        // The kinds come as a set, so a level with several turrets still counts once.
        turretLevels += kinds.count(kTurretKind) ? 1 : 0;
        // An equality of two conditions: it fails when the boss turns up early and also when the
        // last level lacks it.
        EXPECT_EQ(kinds.count(kBossKind) == 1, n + 1 == count)
            << "the leviathan belongs on the last level only";
        if (kinds.count(kTitanKind)) {
            // The middle third: with 24 levels, n from 8 to 15, which are levels 9 to 16.
            EXPECT_TRUE(n >= count / 3 && n < 2 * count / 3) << "a titan on level " << n + 1;
        }
    }
    // Kinds 8, 9, 19 and 22 are not in this list. The boss, the titan and the turret are checked
    // through their own constants.
    for (int32_t kind : {2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21}) {
        EXPECT_TRUE(met.count(kind)) << "the route never meets kind " << kind << " (" << KindName(kind)
                                     << ")";
    }
    EXPECT_TRUE(met.count(kTitanKind)) << "no titan at mid-route";
    EXPECT_GE(turretLevels, 2);
    // At least one level has to do without turrets.
    EXPECT_LT(turretLevels, static_cast<int>(count));
}

// A lancer's lightning lays eggs at its tail everywhere but under the water, and strikes over land
// swamp a level on hard with hatchlings: away from the sea, lancers only fly through.
TEST_P(Routes, LetLancersRestOnlyUnderTheSea)
{
    constexpr int32_t kLancerKind = 10;
    constexpr int kSeaScene = 1;
    for (const RouteLevelEntry& entry : levels) {
        if (entry.scene == kSeaScene) {
            continue;
        }
        const LevelData& level = *entry.level;
        for (int32_t i = 0; i < level.GetLayerCount(); ++i) {
            const LevelLayer& layer = level.layers[static_cast<std::size_t>(i)];
            const std::vector<PathPoint> path = BuildPathTable(layer.UsedSegments());
            for (const Alien& alien : layer.aliens) {
                // The test for an empty path guards the call to back() below. A wave without a
                // path is left to the level checker, which reports it as an error.
                if (alien.active == 1 && alien.kind == kLancerKind && !path.empty()) {
                    EXPECT_TRUE(LeavesAtPathEnd(alien, path.back())) << entry.file << ", wave " << i + 1;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, Routes,
                         ::testing::Values(RouteCase{"eagle", "data\\levels\\eagle\\levels.ini"},
                                           RouteCase{"tiger", "data\\levels\\levels.ini"},
                                           RouteCase{"dragon", "data\\levels\\dragon\\levels.ini"}),
                         [](const ::testing::TestParamInfo<RouteCase>& info) {
                             return std::string(info.param.name);
                         });

// On the tiger route the ship cannot leave its row at y 486, so no wave may come down into it.
TEST(TigerRoute, WavesComeInAboveTheShipsRow)
{
    // Level coordinates grow downwards, so staying below this number keeps a path at least 46
    // pixels above the ship's row at 486.
    constexpr int32_t kLowestPathY = 440;
    for (const RouteLevelEntry& entry : ReadRouteList("data\\levels\\levels.ini")) {
        for (int32_t i = 0; i < entry.level->GetLayerCount(); ++i) {
            for (const PathPoint& p :
                 BuildPathTable(entry.level->layers[static_cast<std::size_t>(i)].UsedSegments())) {
                // Only points within the 800-pixel width count; a path may dip lower while it is
                // off to the side.
                if (p.x >= 0 && p.x <= 800) {
                    // Stops at the first bad point, since one low path would otherwise fail once
                    // for each point along its dip.
                    ASSERT_LT(p.y, kLowestPathY) << entry.file << ", wave " << i + 1 << " at x " << p.x;
                }
            }
        }
    }
}

// Every level text compiles without a finding to the file in the data folder, and its
// decompiled text compiles to the same bytes.
TEST(ContentLevels, CompileCleanlyAndRoundTrip)
{
    const AlienPictures pictures = AlienPictures::FromDataFolder(kData);
    const MusicTracks music = ReadMusicTracks(kContent / "levels" / "music.toml");
    int levels = 0;
    for (const char* route : {"eagle", "tiger", "dragon"}) {
        for (const RouteLevel& entry : ReadRoute(kContent / "levels" / route / "route.toml", music).levels) {
            const CompiledLevel compiled = ReadLevelText(TomlDocument::FromFile(entry.text), pictures);
            // Warnings count as failures too, so shipped levels are held to more than being
            // playable.
            for (const Finding& finding : CheckLevel(*compiled.level)) {
                ADD_FAILURE() << Describe(finding, entry.text.string(), &compiled.source);
            }
            const std::vector<std::byte> image = LevelImage(*compiled.level);
            EXPECT_EQ(image, ReadFileBytes(DataFile(kData, entry.gameFile))) << entry.gameFile;
            const CompiledLevel back = CompileLevel(ExactLevelText(*compiled.level, pictures), pictures);
            EXPECT_EQ(LevelImage(*back.level), image) << entry.text;
            ++levels;
        }
    }
    // Keeps the test from passing when the routes list few levels or none; the exact length of
    // each route is checked elsewhere.
    EXPECT_GE(levels, 36);
}

std::vector<fs::path> DivePathTexts()
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(kContent / "kamikaze")) {
        files.push_back(entry.path());
    }
    // A directory is listed in no set order, and the place after sorting is the number of the
    // generated file. Names are compared as text, so a name starting with 10 comes before one
    // starting with 2 unless the numbers are padded with zeros.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ContentDivePaths, CompileCleanlyAndRoundTrip)
{
    const std::vector<fs::path> files = DivePathTexts();
    for (std::size_t n = 0; n < files.size(); ++n) {
        const auto path = ReadDivePathText(TomlDocument::FromFile(files[n]), AlienPictures());
        EXPECT_TRUE(CheckDivePath(*path).empty()) << files[n];
        const std::vector<std::byte> image = DivePathImage(*path);
        // The third text in sorted order must equal kami2.spl, as numbering starts at 0. Adding a
        // text in the middle therefore renumbers the files after it.
        EXPECT_EQ(image, ReadFileBytes(kData / "kamikaze" / ("kami" + std::to_string(n) + ".spl")))
            << files[n];
        const auto back = ReadDivePathText(TomlDocument::FromText(ExactDivePathText(*path, {}), "back"), {});
        EXPECT_EQ(DivePathImage(*back), image) << files[n];
    }
}

// Loads the dive paths into the global kamikaze structure with the game's own loader, and Points()
// reads them from there. The paths are freed after each test because that structure outlives the
// fixture.
class ShippedDivePaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The base is the folder above the data folder, since the game's file names begin with
        // data. It must be set before the loader runs.
        KSystem::SetBaseFolder(kData.parent_path().string().c_str());
        LoadKamikazePaths();
    }

    void TearDown() override
    {
        // Goes through all slots of the array and not just the loaded ones, then clears the count
        // so that later tests find no path.
        for (KamikazePath& path : kamikaze.kamikazePaths) {
            path.FreePath();
        }
        kamikaze.kamikazePathCount = 0;
        KSystem::SetBaseFolder(nullptr);
    }

    static std::vector<PathPoint> Points(int32_t n)
    {
        const KamikazePath& path = kamikaze.kamikazePaths[static_cast<std::size_t>(n)];
        std::vector<PathPoint> points(static_cast<std::size_t>(path.GetPointCount()));
        for (int32_t k = 0; k < path.GetPointCount(); ++k) {
            PathPoint& p = points[static_cast<std::size_t>(k)];
            path.GetPoint(k, p.x, p.y, p.heading);
        }
        return points;
    }

    // The turning of a path in degrees, summed over its whole length.
    static double Turning(const std::vector<PathPoint>& points)
    {
        double turning = 0.0;
        // Compares headings four points apart, starting with points 8 and 4, so a path of eight
        // points or fewer has no turning.
        for (std::size_t k = 8; k < points.size(); k += 4) {
            double step = points[k].heading - points[k - 4].heading;
            // Brings the difference into -180 to 180, so passing through north does not look like
            // a near full turn: from 350 to 10 the raw step is -340 and the result 20.
            step = std::remainder(step, 360.0);
            // Left and right turns add up and do not cancel: 90 degrees one way and 90 back make
            // 180.
            turning += std::fabs(step);
        }
        return turning;
    }
};

TEST_F(ShippedDivePaths, LoadAsTheGameLoadsThemEachStartingWhereTheAlienRests)
{
    const int32_t count = kamikaze.kamikazePathCount;
    EXPECT_GE(count, 20);
    EXPECT_EQ(count, static_cast<int32_t>(DivePathTexts().size()));
    // No file may carry the next number, so the loader stopped because the files ended there.
    EXPECT_FALSE(fs::exists(kData / "kamikaze" / ("kami" + std::to_string(count) + ".spl")));
    for (int32_t n = 0; n < count; ++n) {
        const std::vector<PathPoint> points = Points(n);
        // Asserted before the first point is read, and the same limit that the dive path checker
        // sets.
        ASSERT_GT(points.size(), 3u) << "kami" << n;
        EXPECT_EQ(points[0].x, 0) << "kami" << n;
        EXPECT_EQ(points[0].y, 0) << "kami" << n;
    }
}

TEST_F(ShippedDivePaths, AreVariedSwoopsLoopsAndFeintsToEitherSide)
{
    std::set<std::vector<int32_t>> shapes;
    int left = 0, right = 0, loops = 0, returning = 0;
    for (int32_t n = 0; n < kamikaze.kamikazePathCount; ++n) {
        const std::vector<PathPoint> points = Points(n);
        // Finds the furthest reach to each side. Positions are relative to the resting alien, as
        // each path starts at (0, 0).
        const auto [minX, maxX] = std::minmax_element(
            points.begin(), points.end(), [](const PathPoint& a, const PathPoint& b) { return a.x < b.x; });
        // One path can count in several of these groups, for example one that swings out to both
        // sides and also loops.
        left += minX->x < -100 ? 1 : 0;
        right += maxX->x > 100 ? 1 : 0;
        loops += Turning(points) > 330.0 ? 1 : 0;
        // Ending less than 150 below the resting place, or above it, counts as coming back.
        returning += points.back().y < 150 ? 1 : 0;
        // The shape is the run of x and y values without the headings, so two paths over the same
        // points are repeats even under different file names.
        std::vector<int32_t> shape;
        for (const PathPoint& p : points) {
            shape.push_back(p.x);
            shape.push_back(p.y);
        }
        EXPECT_TRUE(shapes.insert(shape).second) << "kami" << n << " repeats an earlier path";
    }
    EXPECT_GE(left, 6);
    EXPECT_GE(right, 6);
    EXPECT_GE(loops, 6);
    EXPECT_GE(returning, 3);
}

TEST(ShippedCatalogue, NumbersItsPicturesAndKindsWithoutAGap)
{
    KConfigFile ini;
    ASSERT_TRUE(ini.Open((kData / "sprites" / "sprites.ini").string().c_str()));
    char value[256];
    // Only the answer matters; the text read goes into a shared buffer that the next call
    // overwrites.
    const auto has = [&](const char* section, const std::string& key) {
        return ini.GetString(section, key.c_str(), value, sizeof value);
    };
    // Counts up from A1 to the first missing key, so the result is also the number of the last
    // picture before a gap.
    int pictures = 0;
    while (has("ALIENSGFX", "A" + std::to_string(pictures + 1))) {
        ++pictures;
    }
    EXPECT_GE(pictures, 36);
    // Kinds start at 2, so the count begins at 1 and SP2 is the first key looked up.
    int lastKind = 1;
    while (has("SPRITES", "SP" + std::to_string(lastKind + 1))) {
        ++lastKind;
        EXPECT_GT(ini.GetInt("SPRITES", ("LIFE" + std::to_string(lastKind)).c_str()), 0)
            << "kind " << lastKind;
    }
    EXPECT_EQ(lastKind, kLastAlienKind);
    // The key right after the last picture is known to be missing, as it ended the loop above.
    // With 40 pictures, A41 is the gap and the search for strays runs from A42 to A150.
    for (int n = pictures + 2; n <= 150; ++n) {
        EXPECT_FALSE(has("ALIENSGFX", "A" + std::to_string(n))) << "picture " << n << " lies past a gap";
    }
    for (int n = lastKind + 2; n <= 150; ++n) {
        EXPECT_FALSE(has("SPRITES", "SP" + std::to_string(n))) << "kind " << n << " lies past a gap";
    }
}

// The fortress lobs its shots between 600 and 400 hit points, the titan strafes from 800 up and
// the leviathan sweeps until 1700: each kind must start above its highest threshold.
TEST(ShippedCatalogue, GivesTheHeavyKindsEveryStageOfTheirFight)
{
    KConfigFile ini;
    ASSERT_TRUE(ini.Open((kData / "sprites" / "sprites.ini").string().c_str()));
    // Keys 8, 9 and 22 belong to the fortress, the titan and the leviathan. The fortress must have
    // more than 600, while exactly 800 or 1700 is enough for the other two.
    EXPECT_GT(ini.GetInt("SPRITES", "LIFE8"), 600);
    EXPECT_GE(ini.GetInt("SPRITES", "LIFE9"), 800);
    EXPECT_GE(ini.GetInt("SPRITES", "LIFE22"), 1700);
}

// The compiler sizes each alien by the picture its kind starts with; the game's own preparation
// must pick that same picture.
TEST(AlienKinds, StartOnThePictureTheGameGivesThem)
{
    for (int32_t kind = kFirstAlienKind; kind <= kLastAlienKind; ++kind) {
        // The model, the carry layer and the random numbers are set back for each kind, so no kind
        // is prepared with what the one before left behind and a failure repeats.
        ResetLevelModel();
        ResetCarryLayer();
        SeedRandom(1);
        LevelData& level = levelModel.levelData;
        // The level data and the model around it each hold a layer count, and both are set to the
        // single layer in use. One active alien is then all that PrepareLevel has to work on.
        level.layerCount = 1;
        levelModel.layerCount = 1;
        level.layers[0].aliens[0].kind = kind;
        level.layers[0].aliens[0].active = 1;
        PrepareLevel();
        EXPECT_EQ(level.layers[0].aliens[0].firstFrame, KindPicture(kind)) << "kind " << kind;
    }
    // The model is global, so the last kind's level is cleared away for the tests that follow.
    ResetLevelModel();
}

}  // namespace
