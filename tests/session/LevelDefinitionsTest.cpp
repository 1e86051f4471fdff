/*
 * Checks how StartLevel reads one level's entries from a route list and turns them into session
 * state. A typical test writes a list with numbered keys such as L1, D1 or M1, calls StartLevel
 * with the number, and looks at the globals: session, levelModel, musicGlobals and the ship. The
 * fixture supplies a good level file and the session objects, so no frames have to run. StartLevel
 * returns true when the list names the level and false when it does not.
 */
#include "session/LevelDefinitions.h"

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "audio/PlayMusic.h"
#include "player/PlayerShip.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "system/KSystem.h"

namespace {

class LevelDefinitionsTest : public GameFixture {
protected:
    LevelDefinitionsTest()
    {
        WriteLevel("data\\levels\\a.lev", OneLayerLevel({AuthoredAlien(4, 400, 100)},
                                                          StraightSegment(400, -50, 400, 300), 560, "First"));
        session.currentRoute = 2;
        CreateSessionObjects();
    }
};

// The expected rate is a base taken from the D key plus a step for the difficulty: +400 at 1,
// nothing at 2 and -150 at 3.
struct FireRarityCase {
    const char* value;  // as written after D1= (null: no D1 key)
    int16_t difficulty;
    int32_t expected;
};

class FireRarityTest : public LevelDefinitionsTest, public ::testing::WithParamInterface<FireRarityCase> {};

TEST_P(FireRarityTest, RangeDefaultAndDifficulty)
{
    const FireRarityCase& c = GetParam();
    WriteRoute(2, std::string("L1=data\\levels\\a.lev") + (c.value ? std::string("\nD1=") + c.value : ""));
    session.difficulty = c.difficulty;
    ASSERT_TRUE(StartLevel(1));
    EXPECT_EQ(session.enemyFireRate, c.expected);
}

// Values from 0 to 2000 are kept and others become 500, so 2001 at difficulty 1 gives 500 + 400 =
// 900. A missing key counts as 0, not 500, and the sum may fall below zero: no key at difficulty 3
// gives -150.
INSTANTIATE_TEST_SUITE_P(Values, FireRarityTest,
                         ::testing::Values(FireRarityCase{"2000", 1, 2400}, FireRarityCase{"2000", 2, 2000},
                                           FireRarityCase{"2001", 1, 900}, FireRarityCase{"2001", 2, 500},
                                           FireRarityCase{"2001", 3, 350}, FireRarityCase{"-1", 2, 500},
                                           FireRarityCase{"0", 2, 0}, FireRarityCase{"600", 3, 450},
                                           FireRarityCase{nullptr, 1, 400}, FireRarityCase{nullptr, 3, -150}));

struct DiverCase {
    const char* value;
    int32_t expected;
};

class MaxDiversTest : public LevelDefinitionsTest, public ::testing::WithParamInterface<DiverCase> {};

TEST_P(MaxDiversTest, RangeAndDefault)
{
    const DiverCase& c = GetParam();
    WriteRoute(2, std::string("L1=data\\levels\\a.lev") + (c.value ? std::string("\nK1=") + c.value : ""));
    ASSERT_TRUE(StartLevel(1));
    EXPECT_EQ(session.maxDivers, c.expected);
}

// The limits 0 and 100 are kept, while 101 and -1 fall back to 6. A missing key gives 0, so a bad
// value and an absent one have different defaults.
INSTANTIATE_TEST_SUITE_P(Values, MaxDiversTest,
                         ::testing::Values(DiverCase{"100", 100}, DiverCase{"101", 6}, DiverCase{"-1", 6},
                                           DiverCase{"0", 0}, DiverCase{"3", 3}, DiverCase{nullptr, 0}));

TEST_F(LevelDefinitionsTest, LevelIsLoadedTitledAndItsTitleStarts)
{
    WriteRoute(2, "L1=data\\levels\\a.lev\nB1=0\nS1=1");
    // Leftovers of an earlier level, each unlike its value after a fresh start, so the checks
    // notice if StartLevel does not reset one.
    session.titleX = -800.0f;
    session.titleHold = 150;
    session.shakeTimer = 30.0f;
    ASSERT_TRUE(StartLevel(1));
    EXPECT_EQ(levelModel.layerCount, 1);
    EXPECT_STREQ(session.levelTitle.data(), "Level 1 - First");
    EXPECT_EQ(session.titleX, 800.0f);
    EXPECT_EQ(session.titlePhase, 0.0f);
    EXPECT_EQ(session.titleHold, 0);
    EXPECT_EQ(session.shakeTimer, 0.0f);
    EXPECT_EQ(session.scrollSpeed, 1);
    EXPECT_FALSE(session.routeFinished);
}

TEST_F(LevelDefinitionsTest, AfterTheLastLevelTheRouteEndsOnceWithTheBonus)
{
    WriteRoute(2, "L1=data\\levels\\a.lev");
    Ship().score = 1234;
    session.difficulty = 3;
    ASSERT_TRUE(StartLevel(1));
    // The list has no L2, so asking for level 2 ends the route. The bonus has to be added before
    // the high score is stored, because the table is expected to hold the total and not the bare
    // 1234.
    EXPECT_FALSE(StartLevel(2));
    EXPECT_TRUE(session.routeFinished);
    EXPECT_EQ(Ship().score, 1234 + kRouteBonus);
    EXPECT_EQ(Ship().background.scrollTarget, 0.0f);
    // Route 2 at difficulty 3 is found at [1][2]: both indexes count from zero.
    EXPECT_EQ(session.highScores[1][2], 1234 + kRouteBonus);
    // Asked again, nothing more happens.
    EXPECT_FALSE(StartLevel(3));
    EXPECT_EQ(Ship().score, 1234 + kRouteBonus);
}

// A route list that is missing, empty or junk has no level 1: that is damaged data, said in the
// message box (the list's path as its caption) and reported, and the route neither ends nor pays.
class RouteWithoutLevelOneTest : public LevelDefinitionsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RouteWithoutLevelOneTest, IsDamagedDataNotACompletedRoute)
{
    // A null parameter writes nothing, which is the missing file; the other cases write their text
    // just as it stands.
    if (GetParam() != nullptr)
        folder.WriteText("data\\levels\\levels.ini", GetParam());
    const std::string routePath = KSystem::MakePath("data\\levels\\levels.ini");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(StartLevel(1));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(session.routeFinished);
    EXPECT_EQ(Ship().score, 0);
    ASSERT_EQ(headless.dialogs.Messages().size(), 1u);
    EXPECT_EQ(headless.dialogs.Messages()[0].title, routePath);
    EXPECT_EQ(headless.dialogs.Messages()[0].text, "this route has no level 1");
    EXPECT_EQ(FirstDamagedFile(), routePath);
    EXPECT_NE(said.find(routePath), std::string::npos) << said;
}

// Looked up by the position of a case in the list below, so names and cases must keep the same
// order and number.
const char* const RouteFileNames[] = {"Missing", "Empty", "Junk", "OnlyALevelTwo"};

INSTANTIATE_TEST_SUITE_P(Files, RouteWithoutLevelOneTest,
                         ::testing::Values(nullptr, "", "\x01\xFE junk \x7F", "[DATA]\r\nL2=data\\levels\\a.lev\r\n"),
                         [](const auto& info) { return std::string(RouteFileNames[info.index]); });

TEST_F(LevelDefinitionsTest, RouteFileDeletedBetweenLevelsEndsTheRoute)
{
    WriteRoute(2, "L1=data\\levels\\a.lev\nL2=data\\levels\\a.lev");
    ASSERT_TRUE(StartLevel(1));
    // StartLevel reads the list again for each level, so with the file gone there is no entry for
    // level 2. After level 1 that counts as the end of the route, not as damaged data.
    folder.Remove("data\\levels\\levels.ini");
    EXPECT_FALSE(StartLevel(2));
    EXPECT_TRUE(session.routeFinished);
}

TEST_F(LevelDefinitionsTest, BrokenLevelFileStillAppliesTheSettings)
{
    folder.WriteText("data\\levels\\short.lev", "not a level");
    WriteRoute(2, "L1=data\\levels\\short.lev\nD1=900\nK1=4\nS1=2");
    testing::internal::CaptureStderr();
    // The result is true because the list does name level 1; the unreadable file only leaves it
    // without layers. The D, K and S values come from the list, so they apply all the same.
    EXPECT_TRUE(StartLevel(1));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(levelModel.layerCount, 0);
    EXPECT_EQ(session.enemyFireRate, 900);
    EXPECT_EQ(session.maxDivers, 4);
    EXPECT_EQ(session.scrollSpeed, 2);
    EXPECT_FALSE(headless.dialogs.Messages().empty()) << "the loader tells the player";
    // ... and standard error which file it was.
    const std::string levelPath = KSystem::MakePath("data\\levels\\short.lev");
    EXPECT_NE(said.find(levelPath), std::string::npos) << said;
    EXPECT_EQ(FirstDamagedFile(), levelPath);
}

TEST_F(LevelDefinitionsTest, MusicChangesOnlyWhenNamedAndDifferent)
{
    WriteRoute(2, "L1=data\\levels\\a.lev\nM1=data\\audio\\one.ogg\n"
                  "L2=data\\levels\\a.lev\n"
                  "L3=data\\levels\\a.lev\nM3=data\\audio\\one.ogg\n"
                  "L4=data\\levels\\a.lev\nM4=data\\audio\\two.ogg");
    ASSERT_TRUE(StartLevel(1));
    const std::string one = folder.PathOf("data/audio/one.ogg");
    EXPECT_EQ(musicGlobals.CurrentMusicPath, one);
    // The sample itself is remembered, since the path alone would look the same after a restart of
    // the track.
    const KSample* playing = musicGlobals.CurrentMusic;
    ASSERT_TRUE(StartLevel(2));
    EXPECT_EQ(musicGlobals.CurrentMusic, playing) << "no M2: the music goes on";
    // M3 names the track that level 1 started, and level 2 named none. The comparison must
    // therefore be with the track now playing, not with the previous level's key.
    ASSERT_TRUE(StartLevel(3));
    EXPECT_EQ(musicGlobals.CurrentMusic, playing) << "the same track is not restarted";
    ASSERT_TRUE(StartLevel(4));
    EXPECT_EQ(musicGlobals.CurrentMusicPath, folder.PathOf("data/audio/two.ogg"));
}

TEST_F(LevelDefinitionsTest, SceneChangeFadesOutAndTheSameSceneDoesNot)
{
    WriteRoute(2, "L1=data\\levels\\a.lev\nB1=0\nL2=data\\levels\\a.lev\nB2=2");
    Background& background = Ship().background;
    ASSERT_EQ(background.sceneShown, 0);
    // The fade is put at rest first, so a fade-out seen later can only come from StartLevel.
    background.fadeState = Background::steady;
    background.fadeLevel = 1.0f;
    ASSERT_TRUE(StartLevel(1));
    EXPECT_EQ(background.fadeState, Background::steady);
    ASSERT_TRUE(StartLevel(2));
    EXPECT_EQ(session.backgroundScene, 2);
    EXPECT_EQ(background.fadeState, Background::fadingOut);
    EXPECT_EQ(background.sceneShown, 0) << "the volcano comes once the jungle has faded out";
}

// A number outside 1 to 3 is not refused: 0 gets the same list as route 3.
TEST_F(LevelDefinitionsTest, RouteFilesByRoute)
{
    EXPECT_STREQ(RouteLevelsFile(1), "data\\levels\\eagle\\levels.ini");
    EXPECT_STREQ(RouteLevelsFile(2), "data\\levels\\levels.ini");
    EXPECT_STREQ(RouteLevelsFile(3), "data\\levels\\dragon\\levels.ini");
    EXPECT_STREQ(RouteLevelsFile(0), "data\\levels\\dragon\\levels.ini");
}

}  // namespace
