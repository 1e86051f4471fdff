/*
 * Drives aliens along their entry paths frame by frame and checks what follows: queuing, flight to
 * a resting place, removal off screen, and the eggs, smoke, flames, shadows and praise texts on
 * the way. Many tests call Prepare to build a one-layer level, then Frame repeatedly, and read the
 * results back from the alien slots, the playfield's pools and the renderer's recorded draws.
 * Others make an alien with LiveAlien and hand it straight to EmitPathEffects or DrawAlienShadow.
 * The session, level and world counters are shared by everything inside one test, so Prepare has
 * to come before the first Frame, and draws have to be cleared before the call whose draws are
 * counted.
 */
#include "world/Waves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "graphics/KGraphic.h"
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
        // The level data is replaced as a whole, so earlier changes to its layers are gone after
        // this. The clock is set equal to the start time because it counts down and a layer is due
        // once the clock has come down to its start: with 0 and 0 the wave begins in the first
        // Frame. PrepareLevel comes last since it works on the data set here.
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
        // UpdateLayer adds the layer's living aliens to this total, so without the reset thirty
        // frames with two aliens would not end at 2. The level clock is not moved here; a test
        // that needs it to run sets it by hand.
        session.livingAliens = 0;
        UpdateLayer(0);
    }
};

TEST_F(WavesTest, SecondAlienEntersTwelveFramesBehindTheFirst)
{
    Prepare({AuthoredAlien(5, 400, 100), AuthoredAlien(5, 400, 150)}, StraightSegment(400, 0, 400, 500));
    // The second alien starts 48 points before the path and advances 4 a frame, so it needs 48 / 4
    // = 12 frames to reach index 0. An alien still queued stands at x 850, which is why a change
    // of x is taken as its entry.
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
    // The path gives the alien's centre while x and y are its top-left corner, hence 300 - 20 for
    // a 40-pixel alien. The first frame puts it on index 0, so 20 frames make 19 advances: 19 * 4
    // = 76, less 20 gives y 56.
    EXPECT_EQ(First().x, 280.0f);
    EXPECT_EQ(First().y, 19.0f * 4.0f - 20.0f);
    EXPECT_EQ(First().heading, 179.0f) << "straight down";
    EXPECT_EQ(First().prevY, First().y);
}

TEST_F(WavesTest, WaveWaitsForItsTimeAndSoundsFiftyFramesIn)
{
    LoadSounds();
    Prepare({AuthoredAlien(5, 400, 100)}, StraightSegment(300, 0, 300, 500), 100);
    // One tick above the start time of 100, so the layer must not count its alien yet.
    levelModel.levelClock = 101.0f;
    Frame();
    EXPECT_EQ(session.livingAliens, 0) << "not begun";
    // The clock is run down by hand from 100 to 50 inclusive, 51 frames. The start sound has to
    // come within them, and exactly once.
    for (float clock = 100.0f; clock >= 50.0f; clock -= 1.0f) {
        levelModel.levelClock = clock;
        Frame();
    }
    EXPECT_EQ(TimesPlayed(soundBank.wavestart), 1);
}

TEST_F(WavesTest, PathEndingOffScreenRemovesTheAlienWithoutScore)
{
    Prepare({AuthoredAlien(5, 400, 100)}, StraightSegment(400, 0, 400, 700));
    // The path's 700 points take about 175 frames at 4 a frame, so 200 is enough for the alien to
    // run off the bottom. The zero score and the missing particles tell this quiet removal from a
    // kill.
    for (int i = 0; i < 200 && First().active != 0; ++i) {
        Frame();
    }
    EXPECT_EQ(First().active, 0);
    EXPECT_EQ(Ship().score, 0);
    EXPECT_EQ(LiveParticles(), 0);
}

TEST_F(WavesTest, FormationPlaceOffScreenRemovesTheAlienAtThePathEnd)
{
    // The path itself ends on screen at y 300, after some 75 frames; it is the authored place at y
    // 700 that lies outside. The removal is therefore decided by where the alien would go next,
    // not by where it is.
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
    // Leaves the loop in the frame in which the alien quits the path; the bound of 200 keeps a
    // failing run from hanging. State 0 is the flight towards its place.
    while (First().freeFlight == 0 && frames < 200) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(First().state, 0);
    const float startX = First().x;
    for (int i = 0; i < 100; ++i) {
        Frame();
    }
    // The authored place (420, 120) is a centre, so the top-left there is (400, 100), and the
    // alien aims 6 pixels to the right of it. One more frame after arriving turns state 0 into
    // state 1 and sets the heading to 180.
    EXPECT_NEAR(First().x, 400.0f + 6.0f, 1e-3) << "six pixels right of its place";
    EXPECT_NEAR(First().y, 100.0f, 1e-3);
    EXPECT_NE(First().x, startX);
    Frame();
    EXPECT_EQ(First().state, 1);
    EXPECT_EQ(First().heading, 180.0f);
    Frame();
    // The circle has radius 6 and its centre at the arrival point 406, not at the place 400. After
    // one step of 0.06 radians x is 406 + 6 * cos(0.06), about 411.99.
    EXPECT_NEAR(First().x, 406.0f + 6.0f * std::cos(0.06f), 1e-3) << "it circles where it arrived";
}

TEST_F(WavesTest, LastAlienShotOnThePathBringsOnePraiseText)
{
    Prepare({AuthoredAlien(5, 400, 100), AuthoredAlien(5, 400, 100)}, StraightSegment(400, 0, 400, 500));
    // Thirty frames bring both aliens onto the path, the second one entering after 12, and leave
    // them far from its end: the first has covered less than 120 of 500 points.
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    // The first alien is switched off by hand, so the shot one is the last of its wave and its
    // death alone must bring the praise. The shot stands still 10 pixels inside the 40-pixel
    // alien, and 0.5 hit points let a single needle kill it.
    Slot(0, 0).active = 0;
    Slot(0, 1).hitPoints = 0.5f;
    SpawnShot(Ship().smallShots, ShotKind::needle, Slot(0, 1).x + 10, Slot(0, 1).y + 10, 0, 0);
    Frame();
    EXPECT_EQ(Slot(0, 1).active, 0);
    EXPECT_EQ(Field().praiseTexts[0].alpha, 1.0f);
    // The layer's praise is marked as spent with -1, and the second text slot stays unused.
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
    // Frame does not run the overlay pass, so DrawOverlays is called here to let the praise text
    // fade to its end. The score is read only after that: two aliens of kind 4 at 10 each and 395
    // for the praise, 415 in all.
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
    // Praise belongs to waves finished off on the path. This lone alien is first let off its path
    // and flies freely for a frame, so the same kind of kill leaves the text's alpha at 0.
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
    // The path runs at x 25, so the alien's left edge is at 5, outside the band. The shared
    // counter still goes on counting beyond 10 while no egg is laid.
    Prepare({AuthoredAlien(7, 400, 100)}, StraightSegment(25, 0, 25, 500));  // x 5 on the path
    for (int i = 0; i < 40; ++i) {
        Frame();
    }
    EXPECT_EQ(EggsLaidOnThePath(), 0);
    EXPECT_GT(world.eggCounter, 10);
    levelModel.levelData.layers[0].pathPoints = {};
    // Preparing a new level leaves world.eggCounter as it was, so the count held back above is
    // still overdue. At x 20 the alien is inside the band and lays in its first counted call,
    // which comes in the second frame; laying puts the counter back to 0.
    Prepare({AuthoredAlien(7, 400, 100)}, StraightSegment(40, 0, 40, 500));  // x 20
    Frame();
    Frame();
    EXPECT_EQ(EggsLaidOnThePath(), 1) << "the held egg comes at once";
    EXPECT_EQ(world.eggCounter, 0);
}

// Two egg layers in two layers of the level, each on its own path inside the band: one egg comes
// every 11 calls of either, whichever alien is laying, so the counter's rhythm spans them both.
TEST_F(WavesTest, EggCounterIsSharedByEveryEggLayerOfTheLevel)
{
    // Prepare builds a single layer, so the two-layer level is put together here: layer 1 is taken
    // from a second one-layer level. Both layers start at 0 and the clock is 0, so both waves
    // begin in the first frame.
    LevelData level = OneLayerLevel({AuthoredAlien(7, 300, 100)}, StraightSegment(300, 0, 300, 500), 0);
    level.layers[1] = OneLayerLevel({AuthoredAlien(20, 500, 100)}, StraightSegment(500, 0, 500, 500), 0).layers[0];
    level.layerCount = 2;
    levelModel.levelData = level;
    levelModel.layerCount = 2;
    levelModel.levelClock = 0.0f;
    PrepareLevel();
    session.effectiveFireRate = 30000;  // the rare fired eggs and bombs would only blur the count
    std::vector<float> eggXs;
    for (int frame = 0; frame < 10; ++frame) {
        UpdateLayer(0);
        UpdateLayer(1);
    }
    // Both are drawn from their second frame on: 9 frames each, 18 calls in turn, and the egg
    // comes at the 11th, the kind-7 alien's sixth; either alone would still be counting.
    for (const EnemyBullet& bullet : Field().enemyBullets) {
        if (bullet.life > 0.0f && bullet.kind == bulletEgg && bullet.vy == 0.0f) {
            eggXs.push_back(bullet.x);
        }
    }
    ASSERT_EQ(eggXs.size(), 1u) << "separate counters would have laid none yet";
    // The egg drops from the alien's centre, 280 + 20. The counter restarted at the 11th of the 18
    // calls, so 18 - 11 = 7 have been counted since.
    EXPECT_EQ(eggXs[0], 280.0f + 20.0f);
    EXPECT_EQ(world.eggCounter, 7);
}

// Every third call of any smoking kind on its entry path leaves a puff at its centre; once in
// free flight they stop, and the counter waits.
TEST_F(WavesTest, SmokeTrailPuffsEveryThirdCallSharedByTheSmokingKinds)
{
    Alien insect = LiveAlien(4, 100, 100);
    Alien hornet = LiveAlien(14, 300, 100);
    // State 4 is the entry path, where the trail is left. The calls alternate insect and hornet,
    // six in all, so one shared counter gives two puffs, while a counter for each alien would tell
    // a different order.
    for (Alien* alien : {&insect, &hornet}) {
        alien->state = 4;
    }
    for (int call = 0; call < 3; ++call) {
        EmitPathEffects(insect, 180.0f);
        EmitPathEffects(hornet, 180.0f);
    }
    std::vector<SmokePuff> puffs;
    for (const SmokePuff& puff : Field().smokePuffs) {
        if (puff.life > 0.0f) {
            puffs.push_back(puff);
        }
    }
    ASSERT_EQ(puffs.size(), 2u);
    // The centre of a 40-pixel alien at 100 is 120; the tolerance of 3 leaves room for scatter.
    EXPECT_NEAR(puffs[0].x, 120.0f, 3.0f) << "the third call was the insect's second";
    EXPECT_NEAR(puffs[0].y, 120.0f, 3.0f);
    EXPECT_NEAR(puffs[1].x, 320.0f, 3.0f) << "the sixth the hornet's third";
    EXPECT_EQ(world.trailCounter, 0);

    Alien resting = LiveAlien(15, 500, 100);
    // Three states with four calls each make 12 calls. If they were counted, the counter would be
    // back at 0 after them, since 12 is a multiple of 3, so the check that there are still just
    // two puffs is the one that would notice.
    for (int32_t state : {0, 1, 2}) {
        resting.state = state;
        for (int call = 0; call < 4; ++call) {
            EmitPathEffects(resting, 180.0f);
        }
    }
    EXPECT_EQ(world.trailCounter, 0);
    EXPECT_EQ(std::ranges::count_if(Field().smokePuffs, [](const SmokePuff& p) { return p.life > 0.0f; }), 2);
}

// The expected flame for one kind in one state; the test reads flame 0 as "no flame is lit" and
// compares the other values with the kind of the flame in the pool.
struct FlameCase {
    int32_t kind;
    int32_t state;
    int32_t flame;  // 0: none
};

class ExhaustFlameTest : public WavesTest, public ::testing::WithParamInterface<FlameCase> {};

TEST_P(ExhaustFlameTest, EnginesBurnByKindExceptAtRest)
{
    const FlameCase& c = GetParam();
    Alien alien = LiveAlien(c.kind, 200, 150);
    alien.state = c.state;
    EmitPathEffects(alien, 90.0f);
    const auto lit = std::ranges::count_if(Field().exhaustFlames, [](const ExhaustFlame& f) { return f.life > 0.0f; });
    // The pool starts empty, so a single lit flame must sit in its first entry.
    ASSERT_EQ(lit, c.flame != 0 ? 1 : 0);
    if (c.flame != 0) {
        EXPECT_EQ(Field().exhaustFlames[0].kind, c.flame);
    }
}

// State 1 is rest: kinds 10, 21 and 16 burn in another state and go dark there. Kinds 5 and 4
// light nothing even on the path, nor does kind 7 in state 2.
INSTANTIATE_TEST_SUITE_P(Kinds, ExhaustFlameTest,
                         ::testing::Values(FlameCase{10, 4, flameLong}, FlameCase{10, 2, flameLong},
                                           FlameCase{10, 0, flameLong}, FlameCase{10, 1, 0},
                                           FlameCase{12, 4, flameShort}, FlameCase{21, 2, flameShort},
                                           FlameCase{21, 1, 0}, FlameCase{16, 2, flameWide},
                                           FlameCase{16, 1, 0}, FlameCase{5, 4, 0}, FlameCase{4, 4, 0},
                                           FlameCase{7, 2, 0}));

struct AimCase {
    const char* where;
    float dx;  // the ship's top-left from the turret's
    float dy;
    float angle;
};

// A turret on its path, at (380, 56) in its 20th frame, turns its picture to the ship wherever
// the ship is.
class TurretAimTest : public WavesTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(TurretAimTest, TurretOnItsPathTurnsToTheShip)
{
    const AimCase& c = GetParam();
    // The first 19 frames run with the ship elsewhere; the ship is moved just before the 20th, so
    // the turret has to aim afresh in that one frame. By then it is at y 19 * 4 - 20 = 56.
    Prepare({AuthoredAlien(3, 400, 100)}, StraightSegment(400, 0, 400, 500));
    for (int i = 0; i < 19; ++i) {
        Frame();
    }
    Ship().shipX = 380.0f + c.dx;
    Ship().shipY = 56.0f + c.dy;
    headless.renderer.ClearDraws();
    Frame();
    ASSERT_EQ(First().x, 380.0f);
    ASSERT_EQ(First().y, 56.0f);
    EXPECT_NEAR(First().drawAngle, c.angle, 1e-3);
    EXPECT_EQ(First().heading, 179.0f) << "its heading stays the path's";
    ASSERT_EQ(headless.renderer.Draws().size(), 1u);
    const platform::headless::DrawRecord& quad = headless.renderer.Draws()[0];
    const float edgeX = quad.corners[platform::TopRight].x - quad.corners[platform::TopLeft].x;
    // The top edge of a 40-pixel square turned by an angle spans 40 * cos(angle) horizontally, and
    // 57.2957795 converts degrees to radians. At 135.0676 degrees that is about -28.3. Left and
    // right give the same cosine, so drawAngle above is what tells those two apart.
    EXPECT_NEAR(edgeX, 40.0f * std::cos(c.angle / 57.2957795f), 0.05f) << "drawn turned by that angle";
}

// Angles grow from above through left (about 90), below (about 180) and right (about 270), and
// straight above comes out as 360, not 0. The last argument names each test after its case, so the
// names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(ShipPlaces, TurretAimTest,
                         ::testing::Values(AimCase{"below", 0, 300, 179.9088f}, AimCase{"left", -100, 0, 90.0451f},
                                           AimCase{"right", 100, 0, 269.9549f}, AimCase{"above", 0, -56, 360.0f},
                                           AimCase{"downLeft", -300, 300, 135.0676f}),
                         [](const auto& info) { return std::string(info.param.where); });

// A captor carrying the ship casts the ship's shadow first, then its own; the faint ghost none.
TEST_F(WavesTest, CaptorCastsTheCarriedShipsShadowAndTheGhostNone)
{
    Alien captor = LiveAlien(2, 300, 100);
    captor.specialFlag = 1;
    captor.drawAngle = 180.0f;
    Ship().shipCaptured = 1;
    headless.renderer.ClearDraws();
    DrawAlienShadow(captor);
    const auto& draws = headless.renderer.Draws();
    ASSERT_EQ(draws.size(), 2u);
    for (const platform::headless::DrawRecord& draw : draws) {
        EXPECT_EQ(draw.color, (platform::Color{0.0f, 0.0f, 0.0f, 0.2f}));
    }
    // A captor resting at (300, 100) holds the ship at (310, 60), the shadow 25 pixels left of it
    // and 12 down; the frame is turned a full turn (180 + 180 degrees), so it lies square.
    const auto left = std::min({draws[0].corners[0].x, draws[0].corners[1].x, draws[0].corners[2].x,
                                draws[0].corners[3].x});
    // The ship is held at x 310 and its shadow falls 25 to the left: 310 - 25 = 285. The ship's
    // shadow is the first draw, so draws[0] is the one measured.
    EXPECT_NEAR(left, 285.0f, 0.5f);
    EXPECT_NEAR(Ship().capturedX, 310.0f, 1e-3);
    EXPECT_NEAR(Ship().capturedY, 60.0f, 1e-3);
    // Shadows are drawn in black at 0.2; the colour must be white again afterwards, or whatever is
    // drawn next would be tinted.
    EXPECT_EQ(KGraphic::GetColor(), (platform::Color{1.0f, 1.0f, 1.0f, 1.0f}));

    // The captor keeps its specialFlag, and just the ship's own flag is cleared, which is enough
    // to drop the ship's shadow.
    Ship().shipCaptured = 0;
    headless.renderer.ClearDraws();
    DrawAlienShadow(captor);
    EXPECT_EQ(headless.renderer.Draws().size(), 1u) << "no ship to shade";

    Alien ghost = LiveAlien(19, 300, 100);
    headless.renderer.ClearDraws();
    DrawAlienShadow(ghost);
    EXPECT_TRUE(headless.renderer.Draws().empty());
}

TEST_F(WavesTest, ShadowsOnlyForAliensOnTheirWay)
{
    Prepare({AuthoredAlien(5, 400, 100), AuthoredAlien(5, 400, 100)}, StraightSegment(400, 0, 400, 500));
    Frame();
    headless.renderer.ClearDraws();
    DrawLayerShadows(0);
    EXPECT_EQ(headless.renderer.Draws().size(), 1u) << "the queued one casts none";
    // The second alien is queued for 12 frames, so 20 more bring it onto the path and its shadow
    // joins the first.
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    headless.renderer.ClearDraws();
    DrawLayerShadows(0);
    EXPECT_EQ(headless.renderer.Draws().size(), 2u);
    EXPECT_EQ(headless.renderer.Draws()[0].color, (platform::Color{0.0f, 0.0f, 0.0f, 0.2f}));
}

// Only foreign or damaged level files have paths this short. Each alien takes the path's start
// while its index is 0 or 1 and, on the first frame past it, goes into free flight at the last
// point, drawn there. The second alien of the wave passes index 1.
class ShortPathTest : public WavesTest, public ::testing::WithParamInterface<int> {
protected:
    bool DrawnCentredAt(const PathPoint& point) const
    {
        // The mean of the four corners is the quad's centre however it is turned. Recorded corners
        // count y upwards from the bottom of a 600-pixel screen, so the path point (300, 200) is
        // looked for at (300, 400).
        for (const platform::headless::DrawRecord& draw : headless.renderer.Draws()) {
            float x = 0.0f;
            float y = 0.0f;
            for (const auto& corner : draw.corners) {
                x += corner.x / 4.0f;
                y += corner.y / 4.0f;
            }
            if (std::fabs(x - static_cast<float>(point.x)) < 0.01f &&
                std::fabs(y - static_cast<float>(600 - point.y)) < 0.01f) {
                return true;
            }
        }
        return false;
    }
};

TEST_P(ShortPathTest, WaveOnAPathOfNPointsLeavesItAtItsLastPoint)
{
    const auto n = static_cast<std::size_t>(GetParam());
    Prepare({AuthoredAlien(5, 420, 120, 39.0f), AuthoredAlien(5, 420, 120, 39.0f)}, StraightSegment(400, 0, 400, 300));
    // The 39-pixel aliens put the second one at -47 instead of -48. Twelve steps of 4 bring it to
    // index 1, not 0, which already lies beyond the single point of the shortest path; the next
    // step takes it to 5, past all three lengths.
    ASSERT_EQ(Slot(0, 1).pathPos, -47.0f);
    // Prepare has run with an ordinary path, and the short one is swapped in afterwards, so it is
    // UpdateLayer that has to cope with it. Resizing keeps the first n points, so the last one has
    // x 300, 301 or 302.
    std::vector<PathPoint> points = {{300, 200, 90}, {301, 200, 90}, {302, 200, 90}};
    points.resize(n);
    levelModel.levelData.layers[0].pathPoints = points;
    const PathPoint& last = points.back();
    std::array<int, 2> arrival = {-1, -1};
    for (int frame = 1; frame <= 20 && (arrival[0] < 0 || arrival[1] < 0); ++frame) {
        headless.renderer.ClearDraws();
        Frame();
        for (int slot : {0, 1}) {
            const Alien& alien = Slot(0, slot);
            // Skips an alien still on the path or already recorded, so the checks run once for
            // each, in the very frame it leaves. The draws were cleared before that frame and show
            // nothing older.
            if (arrival[static_cast<std::size_t>(slot)] >= 0 || alien.freeFlight == 0) {
                continue;
            }
            arrival[static_cast<std::size_t>(slot)] = frame;
            SCOPED_TRACE(slot);
            // Half of 39 is 19.5, so with one point the left edge is 300 - 19.5 = 280.5.
            EXPECT_EQ(alien.x, static_cast<float>(last.x) - 19.5f);
            EXPECT_EQ(alien.y, static_cast<float>(last.y) - 19.5f);
            EXPECT_EQ(alien.state, 0);
            EXPECT_TRUE(DrawnCentredAt(last)) << "drawn where it leaves the path";
        }
    }
    EXPECT_EQ(arrival[0], 2) << "the start, then the end";
    EXPECT_EQ(arrival[1], 14) << "queued for 12 frames, then at index 1, then the end";
    EXPECT_EQ(Slot(0, 0).active, 1);
    EXPECT_EQ(Slot(0, 1).active, 1);
}

INSTANTIATE_TEST_SUITE_P(PointCounts, ShortPathTest, ::testing::Values(1, 2, 3));

}  // namespace
