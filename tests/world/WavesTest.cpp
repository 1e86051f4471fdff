#include "world/Waves.h"

#include <gtest/gtest.h>

#include <cmath>

#include "WorldFixture.h"
#include "world/WorldCounters.h"
#include "session/LevelPreparation.h"

namespace {

class WavesTest : public WorldFixture {
protected:
    WavesTest()
    {
        Ship().shipX = 700.0f;  // out of the way
        Ship().shipY = 486.0f;
    }

    void Prepare(std::initializer_list<Alien> aliens, PathSegment path, int32_t startTime = 0)
    {
        levelModel.levelData = OneLayerLevel(aliens, path, startTime);
        levelModel.layerCount = 1;
        levelModel.levelClock = static_cast<float>(startTime);
        PrepareLevel();
    }

    Alien& First() { return Slot(0, 0); }

    // Eggs laid along the path lie still; those the alien fires drift down.
    int EggsLaidOnThePath() const
    {
        return static_cast<int>(std::ranges::count_if(session.playfield->enemyBullets, [](const EnemyBullet& b) {
            return b.life > 0.0f && b.kind == bulletEgg && b.vy == 0.0f;
        }));
    }

    void Frame()
    {
        session.livingAliens = 0;
        UpdateLayer(0);
    }
};

TEST_F(WavesTest, SecondAlienEntersTwelveFramesBehindTheFirst)
{
    Prepare({AuthoredAlien(5, 400, 100), AuthoredAlien(5, 400, 150)}, StraightSegment(400, 0, 400, 500));
    ASSERT_EQ(Slot(0, 1).pathPos, -48.0f);
    int firstEntered = -1;
    int secondEntered = -1;
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        if (firstEntered < 0 && First().x != 850.0f) {
            firstEntered = frame;
        }
        if (secondEntered < 0 && Slot(0, 1).x != 850.0f) {
            secondEntered = frame;
        }
    }
    EXPECT_EQ(firstEntered, 0);
    EXPECT_EQ(secondEntered, 12);
    EXPECT_EQ(session.livingAliens, 2);
}

TEST_F(WavesTest, AlienFollowsThePathCentredOnItFourPointsAFrame)
{
    Prepare({AuthoredAlien(5, 400, 100)}, StraightSegment(300, 0, 300, 500));
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_EQ(First().x, 280.0f);
    EXPECT_EQ(First().y, 19.0f * 4.0f - 20.0f);
    EXPECT_EQ(First().heading, 179.0f) << "straight down";
    EXPECT_EQ(First().prevY, First().y);
}

TEST_F(WavesTest, WaveWaitsForItsTimeAndSoundsFiftyFramesIn)
{
    LoadSounds();
    Prepare({AuthoredAlien(5, 400, 100)}, StraightSegment(300, 0, 300, 500), 100);
    levelModel.levelClock = 101.0f;
    Frame();
    EXPECT_EQ(session.livingAliens, 0) << "not begun";
    for (float clock = 100.0f; clock >= 50.0f; clock -= 1.0f) {
        levelModel.levelClock = clock;
        Frame();
    }
    EXPECT_EQ(TimesPlayed(soundBank.wavestart), 1);
}

TEST_F(WavesTest, PathEndingOffScreenRemovesTheAlienWithoutScore)
{
    Prepare({AuthoredAlien(5, 400, 100)}, StraightSegment(400, 0, 400, 700));
    for (int i = 0; i < 200 && First().active != 0; ++i) {
        Frame();
    }
    EXPECT_EQ(First().active, 0);
    EXPECT_EQ(Ship().score, 0);
    EXPECT_EQ(LiveParticles(), 0);
}

TEST_F(WavesTest, FormationPlaceOffScreenRemovesTheAlienAtThePathEnd)
{
    Prepare({AuthoredAlien(5, 400, 700)}, StraightSegment(400, 0, 400, 300));
    for (int i = 0; i < 200 && First().active != 0; ++i) {
        Frame();
    }
    EXPECT_EQ(First().active, 0);
}

TEST_F(WavesTest, AtThePathEndItFliesToItsPlaceAndRestsThere)
{
    Prepare({AuthoredAlien(5, 420, 120)}, StraightSegment(400, 0, 400, 300));
    int frames = 0;
    while (First().freeFlight == 0 && frames < 200) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(First().state, 0);
    const float startX = First().x;
    for (int i = 0; i < 100; ++i) {
        Frame();
    }
    EXPECT_NEAR(First().x, 400.0f + 6.0f, 1e-3) << "six pixels right of its place";
    EXPECT_NEAR(First().y, 100.0f, 1e-3);
    EXPECT_NE(First().x, startX);
    Frame();
    EXPECT_EQ(First().state, 1);
    EXPECT_EQ(First().heading, 180.0f);
    Frame();
    EXPECT_NEAR(First().x, 406.0f + 6.0f * std::cos(0.06f), 1e-3) << "it circles where it arrived";
}

TEST_F(WavesTest, LastAlienShotOnThePathBringsOnePraiseText)
{
    Prepare({AuthoredAlien(5, 400, 100), AuthoredAlien(5, 400, 100)}, StraightSegment(400, 0, 400, 500));
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    Slot(0, 0).active = 0;
    Slot(0, 1).hitPoints = 0.5f;
    SpawnShot(Ship().smallShots, ShotKind::needle, Slot(0, 1).x + 10, Slot(0, 1).y + 10, 0, 0);
    Frame();
    EXPECT_EQ(Slot(0, 1).active, 0);
    EXPECT_EQ(Field().praiseTexts[0].alpha, 1.0f);
    EXPECT_EQ(levelModel.levelData.layers[0].wavePraise, -1);
    EXPECT_EQ(Field().praiseTexts[1].alpha, 0.0f);
}

TEST_F(WavesTest, WaveShotDownOnItsPathPaysItsAliensAndExactly395ForItsOnePraise)
{
    Prepare({AuthoredAlien(4, 400, 100), AuthoredAlien(4, 400, 100)}, StraightSegment(400, 0, 400, 500));
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    for (int slot : {0, 1}) {
        Slot(0, slot).hitPoints = 0.5f;
        SpawnShot(Ship().smallShots, ShotKind::needle, Slot(0, slot).x + 10, Slot(0, slot).y + 10, 0, 0);
    }
    for (int i = 0; i < 200; ++i) {
        Frame();
        Field().DrawOverlays();
        ASSERT_EQ(Field().praiseTexts[1].alpha, 0.0f) << "only one praise";
    }
    EXPECT_EQ(Slot(0, 0).active, 0);
    EXPECT_EQ(Slot(0, 1).active, 0);
    EXPECT_LE(Field().praiseTexts[0].alpha, 0.0f) << "faded out";
    EXPECT_EQ(Ship().score, 2 * 10 + 395);
}

TEST_F(WavesTest, NoPraiseWhenTheLastAlienDiesInFreeFlight)
{
    Prepare({AuthoredAlien(5, 400, 100)}, StraightSegment(400, 0, 400, 200));
    while (First().freeFlight == 0) {
        Frame();
    }
    Frame();
    First().hitPoints = 0.5f;
    SpawnShot(Ship().smallShots, ShotKind::needle, First().x + 10, First().y + 10, 0, 0);
    Frame();
    EXPECT_EQ(First().active, 0);
    EXPECT_EQ(Field().praiseTexts[0].alpha, 0.0f);
}

TEST_F(WavesTest, EggLayerHoldsItsEggsUntilItIsInsideTheBand)
{
    Prepare({AuthoredAlien(7, 400, 100)}, StraightSegment(25, 0, 25, 500));  // x 5 on the path
    for (int i = 0; i < 40; ++i) {
        Frame();
    }
    EXPECT_EQ(EggsLaidOnThePath(), 0);
    EXPECT_GT(world.eggCounter, 10);
    levelModel.levelData.layers[0].pathPoints = {};
    Prepare({AuthoredAlien(7, 400, 100)}, StraightSegment(40, 0, 40, 500));  // x 20
    Frame();
    Frame();
    EXPECT_EQ(EggsLaidOnThePath(), 1) << "the held egg comes at once";
    EXPECT_EQ(world.eggCounter, 0);
}

TEST_F(WavesTest, ShadowsOnlyForAliensOnTheirWay)
{
    Prepare({AuthoredAlien(5, 400, 100), AuthoredAlien(5, 400, 100)}, StraightSegment(400, 0, 400, 500));
    Frame();
    headless.renderer.ClearDraws();
    DrawLayerShadows(0);
    EXPECT_EQ(headless.renderer.Draws().size(), 1u) << "the queued one casts none";
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    headless.renderer.ClearDraws();
    DrawLayerShadows(0);
    EXPECT_EQ(headless.renderer.Draws().size(), 2u);
    EXPECT_EQ(headless.renderer.Draws()[0].color, (platform::Color{0.0f, 0.0f, 0.0f, 0.2f}));
}

}  // namespace
