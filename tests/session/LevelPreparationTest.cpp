/*
 * Checks the steps that turn a stored level into a playable one and take surviving aliens out of
 * it. Most tests fill the global levelModel by hand, call PrepareLevel or CarryOverSurvivors and
 * compare the resulting fields, while the loading tests write level files and run LoadLevel, which
 * reads, limits and prepares in one call. The tests share levelModel, spriteCatalogue and the
 * random generator, so the common fixture resets the first two around each test and seeds the
 * third. Expected random values come from replaying the same seed, which ties those tests to the
 * order in which the code draws numbers.
 */
#include "session/LevelPreparation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>
#include <set>

#include "GameFolder.h"
#include "platform/headless/HeadlessPlatform.h"
#include "session/GameRandom.h"
#include "session/LevelFile.h"
#include "session/SpriteCatalogue.h"

namespace {

// Builds a vertical segment in the stored order: an unused leading number, start, first inner
// point, end, second inner point. The inner points sit at one and two thirds of the way, so y 0 to
// 300 gives 100 and 200. The tests below expect one path point per pixel from it, 300 in this
// example.
PathSegment StraightDown(double x, double fromY, double toY)
{
    return {0.0, x, fromY, x, fromY + (toY - fromY) / 3.0, x, toY, x, fromY + 2.0 * (toY - fromY) / 3.0};
}

class PreparationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetLevelModel();
        // Each kind gets its own life value, so the hit points of a prepared alien tell which
        // catalogue entry was read: 105 can only come from kind 5.
        for (int32_t kind = 0; kind < kCatalogueSize; ++kind) {
            spriteCatalogue.alienLife[static_cast<std::size_t>(kind)] = 100 + kind;
        }
        SeedRandom(1234);
    }

    void TearDown() override
    {
        // The model and the catalogue are globals that outlive the fixture, so they are emptied
        // again for whatever test runs next.
        ResetLevelModel();
        spriteCatalogue.alienLife = {};
    }

    LevelData& Level() { return levelModel.levelData; }

    Alien& Slot(int32_t layer, int32_t slot)
    {
        return Level().layers[static_cast<std::size_t>(layer)].aliens[static_cast<std::size_t>(slot)];
    }

    void UseLayers(int16_t count)
    {
        // The layer count exists twice, in the level data and in the model around it. Tests that
        // bypass LoadLevel have to set both, or the two would disagree.
        Level().layerCount = count;
        levelModel.layerCount = count;
    }

    // An alien as the level editor leaves it, with recognisable values in the fields that
    // preparation is meant to keep.
    static Alien Authored(int32_t kind, float height = 32.0f)
    {
        Alien alien;
        alien.kind = kind;
        alien.active = 1;
        alien.width = 40.0f;
        alien.height = height;
        // Preparation moves the target by half the alien's size. With a width of 40 and a height
        // of 32, the point 400, 100 becomes 380, 84.
        alien.targetX = 400.0f;
        alien.targetY = 100.0f;
        alien.heading = 33.0f;
        alien.phase = 0.75f;
        alien.modeCounter = 17;
        alien.diveDelay = 45;
        alien.drawAngle = 12.0f;
        alien.spare4 = 4;
        alien.hitInsetLeft = 5.0f;
        alien.hitInsetRight = 6.0f;
        alien.hitInsetTop = 7.0f;
        alien.hitInsetBottom = 8.0f;
        // From here on the values are ones that preparation replaces. They differ from the
        // expected results so that a skipped reset shows: pulse goes from 3 to 1, for example, and
        // diveCount from 2 to 0. Only kind 22 ends with freeFlight still at 1.
        alien.spare188 = 1;
        alien.spare82 = 1;
        alien.skipTarget = 1;
        alien.pulse = 3.0f;
        alien.diveCount = 2.0f;
        alien.freeFlight = 1;
        return alien;
    }
};

// What preparation should give an alien of one kind. The first picture is drawn from the spread,
// which can be smaller than the whole animation: kind 6 runs from 7 to 9 but starts at 7 or 8.
struct KindRow {
    int32_t kind;
    int32_t firstFrame;
    int32_t lastFrame;
    int32_t frameSpread;  // the first picture is firstFrame + random 0..spread-1
    int32_t frameDelay;
    int32_t frameCounter;
    std::optional<std::array<float, 4>> insets;  // left, right, top, bottom; none: as authored
};

constexpr std::array<float, 4> kTwo{2, 2, 2, 2};
// In the order left, right, top, bottom, this leaves only the top inset at 2.
constexpr std::array<float, 4> kHeavy{16, 16, 2, 16};
constexpr std::array<float, 4> kBoss{47, 47, 47, 47};

// Has a row for each kind from 2 to 22. Kinds 16, 18 and 19 keep the hit box they were authored
// with, and the row for 19 describes an alien that leaves preparation as kind 18.
const KindRow kKindRows[] = {
    {2, 10, 10, 1, 2, 0, kTwo},     {3, 11, 11, 1, 2, 1, kTwo},     {4, 12, 12, 1, 2, 0, kTwo},
    {5, 13, 13, 1, 2, 0, kTwo},     {6, 7, 9, 2, 8, 1, kTwo},       {7, 3, 6, 3, 10, 0, kTwo},
    {8, 15, 15, 1, 2, 0, kHeavy},   {9, 16, 16, 1, 2, 0, kHeavy},   {10, 14, 14, 1, 2, 0, kTwo},
    {11, 1, 2, 1, 3, 0, kTwo},      {12, 17, 17, 1, 2, 0, kTwo},    {13, 20, 21, 1, 3, 0, kTwo},
    {14, 18, 18, 1, 2, 0, kTwo},    {15, 19, 19, 1, 2, 0, kTwo},    {16, 22, 24, 1, 35, 1, std::nullopt},
    {17, 27, 27, 1, 50, 1, kTwo},   {18, 25, 25, 1, 500, 1, std::nullopt},
    {19, 25, 25, 1, 500, 1, std::nullopt},                          {20, 29, 31, 3, 9, 0, kTwo},
    {21, 32, 32, 1, 2, 0, kTwo},    {22, 33, 33, 1, 2, 0, kBoss},
};

TEST_F(PreparationTest, EveryKindStartsWithItsAnimationAndHitBox)
{
    for (const KindRow& row : kKindRows) {
        ResetLevelModel();
        UseLayers(1);
        Slot(0, 0) = Authored(row.kind);
        SeedRandom(777);
        // Predicts the picture by making the same draw from the same seed. This holds only while
        // the picture is the first random number that preparation draws for the alien. A spread of
        // 1 needs no draw.
        const int32_t expectedFrame = row.firstFrame + (row.frameSpread > 1 ? Random(row.frameSpread) : 0);
        // The prediction used up a number, so the generator has to be put back to the same start
        // before the real run.
        SeedRandom(777);
        PrepareLevel();

        const Alien& a = Slot(0, 0);
        SCOPED_TRACE("kind " + std::to_string(row.kind));
        EXPECT_EQ(a.firstFrame, row.firstFrame);
        EXPECT_EQ(a.lastFrame, row.lastFrame);
        EXPECT_EQ(a.frame, expectedFrame);
        EXPECT_EQ(a.frameDelay, row.frameDelay);
        EXPECT_EQ(a.frameCounter, row.frameCounter);
        const std::array<float, 4> insets{a.hitInsetLeft, a.hitInsetRight, a.hitInsetTop, a.hitInsetBottom};
        EXPECT_EQ(insets, row.insets.value_or(std::array<float, 4>{5, 6, 7, 8}));

        // Kind 19 is turned into kind 18 before its life is looked up, so its hit points are 118,
        // not 119.
        const int32_t kind = row.kind == 19 ? 18 : row.kind;
        EXPECT_EQ(a.kind, kind);
        EXPECT_EQ(a.hitPoints, static_cast<float>(100 + kind));
        EXPECT_EQ(a.maxHitPoints, a.hitPoints);
        EXPECT_EQ(a.active, 1);
        EXPECT_EQ(a.pulse, 1.0f);
        EXPECT_EQ(a.diveCount, 0.0f);
        EXPECT_EQ(a.skipTarget, 0);
        EXPECT_EQ(a.spare82, 0);
        EXPECT_EQ(a.spare188, 0);
        EXPECT_EQ(a.divePath, nullptr);
        EXPECT_EQ(a.phase, 0.75f);
        EXPECT_EQ(a.modeCounter, 17);
        EXPECT_EQ(a.diveDelay, 45);
        EXPECT_EQ(a.drawAngle, 12.0f);
        EXPECT_EQ(a.spare4, 4);
        // Kind 22 does not follow the path. It gets a fixed start at 300, -300 in state 3, and its
        // authored target is replaced by that start less half its size, giving 280, -316. The path
        // position 99999 takes the place of a queue position.
        if (row.kind == 22) {
            EXPECT_EQ(a.state, 3);
            EXPECT_EQ(a.freeFlight, 1);
            EXPECT_EQ(a.x, 300.0f);
            EXPECT_EQ(a.y, -300.0f);
            EXPECT_EQ(a.targetX, 300.0f - 20.0f);
            EXPECT_EQ(a.targetY, -300.0f - 16.0f);
            EXPECT_EQ(a.pathPos, 99999.0f);
            EXPECT_EQ(a.actionTimer, 1000);
            EXPECT_EQ(a.vx, 0.0f);
            EXPECT_EQ(a.vy, 0.5f);
            EXPECT_EQ(a.direction, -1);
            EXPECT_EQ(a.pulseStep, 1.0f);
            EXPECT_EQ(a.heading, 180.0f);
        } else {
            // The other kinds enter in state 4. This alien is the first in its layer, so its queue
            // position is 0, and its target is the authored one moved by half its size.
            EXPECT_EQ(a.state, 4);
            EXPECT_EQ(a.freeFlight, 0);
            EXPECT_EQ(a.x, 850.0f);
            EXPECT_EQ(a.y, 850.0f);
            EXPECT_EQ(a.targetX, 400.0f - 20.0f);
            EXPECT_EQ(a.targetY, 100.0f - 16.0f);
            EXPECT_EQ(a.pathPos, 0.0f);
            EXPECT_EQ(a.actionTimer, 0);
            EXPECT_EQ(a.heading, 33.0f);
        }
        if (row.kind == 9) {
            EXPECT_EQ(a.vx, -8.0f);
            EXPECT_EQ(a.vy, 0.0f);
            EXPECT_EQ(a.direction, -1);
            EXPECT_EQ(a.pulseStep, 1.0f);
        }
    }
}

TEST_F(PreparationTest, RandomStartPicturesCoverTheirRange)
{
    for (const KindRow& row : kKindRows) {
        if (row.frameSpread < 2) {
            continue;
        }
        UseLayers(1);
        // All 32 slots are overwritten, so no alien of the previous row is left although the model
        // is not reset. That many draws from a spread of 2 or 3 are enough to show every start
        // picture with the seed from SetUp.
        for (int32_t j = 0; j < kAliensPerLayer; ++j) {
            Slot(0, j) = Authored(row.kind);
        }
        PrepareLevel();
        std::set<int32_t> seen;
        for (const Alien& a : Level().layers[0].aliens) {
            seen.insert(a.frame);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(row.frameSpread)) << "kind " << row.kind;
        EXPECT_EQ(*seen.begin(), row.firstFrame) << "kind " << row.kind;
    }
}

// Kind 23 has no animation of its own but still lies inside the catalogue, so its life is 123.
// Kind 1000000 lies outside and must get 0 instead of an out-of-range read. Both still take a
// place in the queue, 40 apart.
TEST_F(PreparationTest, UnknownKindsKeepTheirAnimationAndGetSafeHitPoints)
{
    UseLayers(1);
    Slot(0, 0) = Authored(23);
    Slot(0, 0).frame = 70;
    Slot(0, 0).frameDelay = 9;
    Slot(0, 1) = Authored(1000000);
    PrepareLevel();
    EXPECT_EQ(Slot(0, 0).frame, 70);
    // The picture is kept, yet the delay and counter are not: the authored 9 is replaced by the
    // common starting value 2.
    EXPECT_EQ(Slot(0, 0).frameDelay, 2);
    EXPECT_EQ(Slot(0, 0).frameCounter, 1);
    EXPECT_EQ(Slot(0, 0).hitPoints, 123.0f);
    EXPECT_EQ(Slot(0, 1).hitPoints, 0.0f);
    EXPECT_EQ(Slot(0, 1).pathPos, -40.0f);
}

// A row of slots and the path positions expected from it. Gap markers and empty slots have no
// entry in the expected list, because they are inactive after preparation.
struct QueueCase {
    const char* name;
    std::vector<std::pair<int32_t, float>> slots;  // kind and height; kind 0 is an empty slot
    std::vector<float> pathPositions;  // of the aliens, in slot order
};

// The first alien stands at 0, and each one pushes the next back by its height plus 8, cut to a
// whole number. A gap marker repeats the last spacing, which is 10 before any alien has set one.
// Heights of 32 around one gap give 0 and -40 - 40 = -80. In the fractional case, 31.5 + 8 is cut
// to 39, so the third alien stands at -39 - 39 - 39 = -117. The boss fills the place at -40
// without using it, and its 108 puts the next at -148.
TEST_F(PreparationTest, AliensQueueByHeightWithGapsAsLongAsTheLastSpacing)
{
    const QueueCase cases[] = {
        {"gap between two aliens", {{5, 32}, {1, 0}, {5, 32}}, {0, -80}},
        {"gap first uses the initial spacing", {{1, 0}, {5, 32}}, {-10}},
        {"two gaps", {{5, 40}, {1, 0}, {1, 0}, {5, 40}}, {0, -144}},
        {"empty slots leave no hole", {{5, 40}, {0, 0}, {5, 40}}, {0, -48}},
        {"fractional heights truncate", {{5, 31.5f}, {5, 31.5f}, {1, 0}, {5, 10}}, {0, -39, -117}},
        {"boss takes a place in the queue", {{5, 32}, {22, 100}, {5, 32}}, {0, 99999, -148}},
    };
    for (const QueueCase& c : cases) {
        ResetLevelModel();
        UseLayers(1);
        for (std::size_t j = 0; j < c.slots.size(); ++j) {
            // An entry of kind 0 leaves the slot as the reset made it, inactive, and so it adds no
            // spacing.
            if (c.slots[j].first != 0) {
                Slot(0, static_cast<int32_t>(j)) = Authored(c.slots[j].first, c.slots[j].second);
            }
        }
        PrepareLevel();
        std::vector<float> positions;
        for (const Alien& a : Level().layers[0].aliens) {
            if (a.active != 0) {
                positions.push_back(a.pathPos);
            }
        }
        EXPECT_EQ(positions, c.pathPositions) << c.name;
    }
}

TEST_F(PreparationTest, GapMarkersNeverBecomeAliens)
{
    UseLayers(1);
    // The marker is stored as active, so it counts as an alien until preparation has used its
    // spacing and switched it off.
    Slot(0, 0) = Authored(1);
    PrepareLevel();
    EXPECT_EQ(Slot(0, 0).active, 0);
    EXPECT_EQ(Level().CountActiveAliens(0), 0);
}

// Converting NaN, infinity or a value beyond the integer range to an integer is undefined in C++,
// so such heights have to be caught before the spacing is cut to a whole number. Whatever spacing
// they get, the positions must still be numbers.
TEST_F(PreparationTest, DamagedHeightsQueueWithoutOverflow)
{
    UseLayers(1);
    const float heights[] = {std::numeric_limits<float>::quiet_NaN(), 3e38f, -3e38f,
                             std::numeric_limits<float>::infinity(), 1e30f};
    for (std::size_t j = 0; j < 32; ++j) {
        // Every third slot is a gap marker and the heights repeat every five, so within 15 slots
        // each height meets both an alien and a marker.
        Slot(0, static_cast<int32_t>(j)) = Authored(j % 3 == 2 ? 1 : 5, heights[j % 5]);
    }
    PrepareLevel();
    for (const Alien& a : Level().layers[0].aliens) {
        EXPECT_FALSE(std::isnan(a.pathPos));
    }
}

// Paths and queues do not depend on each other. Layer 1 has aliens but no segments and is still
// queued, while layer 2 has a segment but no aliens and still gets its path. The queue starts
// again at 0 in each layer.
TEST_F(PreparationTest, EachLayerGetsItsPathAndItsOwnQueue)
{
    UseLayers(3);
    Level().layers[0].segmentCount = 1;
    Level().layers[0].segments[0] = StraightDown(100, 0, 300);
    Slot(0, 0) = Authored(5);
    Slot(0, 1) = Authored(5);
    Level().layers[1].segmentCount = 0;  // aliens but no path
    Slot(1, 0) = Authored(4);
    Slot(1, 1) = Authored(4);
    Level().layers[2].segmentCount = 1;  // a path but no aliens
    Level().layers[2].segments[0] = StraightDown(50, 0, 100);
    PrepareLevel();

    EXPECT_EQ(Level().GetPath(0).size(), 300u);
    EXPECT_EQ(Slot(0, 1).pathPos, -40.0f);
    EXPECT_TRUE(Level().GetPath(1).empty());
    EXPECT_EQ(Slot(1, 0).pathPos, 0.0f);
    EXPECT_EQ(Slot(1, 1).pathPos, -40.0f);
    EXPECT_EQ(Slot(1, 1).state, 4);
    EXPECT_EQ(Level().GetPath(2).size(), 100u);
}

TEST_F(PreparationTest, TractorAlienCarriedOverKeepsTheFieldToItself)
{
    UseLayers(2);
    Slot(0, 0) = Authored(2);
    Slot(0, 1) = Authored(5);
    Slot(1, 3) = Authored(2);
    Slot(1, 4) = Authored(5);
    // An active kind 2 alien in the carry layer makes preparation switch off those of the same
    // kind in every used layer. It has to happen before queueing, otherwise slot 1 of layer 0
    // would stand at -40 instead of 0.
    levelModel.carryLayer.aliens[7] = {.kind = 2, .active = 1};
    PrepareLevel();
    EXPECT_EQ(Slot(0, 0).active, 0);
    EXPECT_EQ(Slot(1, 3).active, 0);
    EXPECT_EQ(Slot(0, 1).active, 1);
    EXPECT_EQ(Slot(0, 1).pathPos, 0.0f);  // the removed alien took no place in the queue
    EXPECT_EQ(Slot(1, 4).pathPos, 0.0f);
}

TEST_F(PreparationTest, TwoTractorAliensStayWhenNoneIsCarried)
{
    UseLayers(1);
    Slot(0, 0) = Authored(2);
    Slot(0, 1) = Authored(2);
    // Neither entry may trigger the removal: the first has the right kind but is inactive, the
    // second is active but of another kind.
    levelModel.carryLayer.aliens[0] = {.kind = 2, .active = 0};
    levelModel.carryLayer.aliens[1] = {.kind = 5, .active = 1};
    PrepareLevel();
    EXPECT_EQ(Level().CountActiveAliens(0), 2);
}

TEST_F(PreparationTest, ResetLayersFreesPathsAndClearsAliensOnRequest)
{
    UseLayers(2);
    for (int32_t i = 0; i < 2; ++i) {
        Level().layers[static_cast<std::size_t>(i)].segmentCount = 1;
        Level().layers[static_cast<std::size_t>(i)].segments[0] = StraightDown(10, 0, 50);
        // A nonzero marker that shows whether the reset cleared the word or left it.
        Level().layers[static_cast<std::size_t>(i)].layerWord0 = 9;
        Slot(i, 0) = Authored(5);
    }
    PrepareLevel();
    ASSERT_FALSE(Level().GetPath(1).empty());

    // Without the request only the built paths go. Aliens and layerWord0 stay until the call with
    // true, and even that call keeps the segment count.
    ResetLayers(false);
    EXPECT_TRUE(Level().GetPath(0).empty());
    EXPECT_TRUE(Level().GetPath(1).empty());
    EXPECT_EQ(Slot(1, 0).kind, 5);
    EXPECT_EQ(Level().layers[1].layerWord0, 9);

    ResetLayers(true);
    EXPECT_EQ(Slot(1, 0).kind, 0);
    EXPECT_EQ(Slot(1, 0).active, 0);
    EXPECT_EQ(Level().layers[1].layerWord0, 0);
    EXPECT_EQ(Level().layers[1].segmentCount, 1);
}

class CarryOverTest : public PreparationTest {};

// The outer order is by slot and the inner order by layer. Slot 0 of layers 0, 1 and 2 comes
// first, then slot 1 of layer 0, then slot 5 of layer 2, which gives 0, 100, 200, 1, 205. The dead
// alien and the gap marker are passed over.
TEST_F(CarryOverTest, SurvivorsAreTakenSlotByslotAcrossLayers)
{
    UseLayers(3);
    // Layer i, slot j holds an alien whose spare4 names it.
    const std::pair<int32_t, int32_t> placed[] = {{2, 0}, {0, 1}, {1, 0}, {0, 0}, {2, 5}};
    for (const auto& [i, j] : placed) {
        Slot(i, j) = {.kind = 5, .spare4 = i * 100 + j, .active = 1, .state = 1};
    }
    Slot(1, 2) = {.kind = 5, .active = 0};  // dead
    Slot(1, 3) = {.kind = 1, .active = 1};  // gap marker
    CarryOverSurvivors(20);
    std::vector<int32_t> order;
    for (const Alien& a : levelModel.carryLayer.aliens) {
        if (a.active != 0) {
            order.push_back(a.spare4);
        }
    }
    EXPECT_EQ(order, (std::vector<int32_t>{0, 100, 200, 1, 205}));
}

TEST_F(CarryOverTest, OnlyThirtyTwoSurviveInSlotMajorOrder)
{
    UseLayers(2);
    for (int32_t i = 0; i < 2; ++i) {
        for (int32_t j = 0; j < kAliensPerLayer; ++j) {
            Slot(i, j) = {.kind = 5, .spare4 = i * 100 + j, .active = 1, .state = 1};
        }
    }
    CarryOverSurvivors(20);
    for (int32_t k = 0; k < kAliensPerLayer; ++k) {
        const Alien& a = levelModel.carryLayer.aliens[static_cast<std::size_t>(k)];
        // With two full layers, carry slot k comes from layer k % 2 and slot k / 2. Carry slot 5,
        // for example, holds slot 2 of layer 1, named 102. The 32 places are used up after slot 15
        // of both layers, and the rest are dropped.
        EXPECT_EQ(a.spare4, (k % 2) * 100 + k / 2) << "carry slot " << k;
    }
}

TEST_F(CarryOverTest, FillsOnlySlotsNotAlreadyHoldingAnAlien)
{
    UseLayers(1);
    for (int32_t k = 0; k < kAliensPerLayer; ++k) {
        levelModel.carryLayer.aliens[static_cast<std::size_t>(k)] = {.kind = 7, .active = 1};
    }
    // Leaves a single free place among 32. The first survivor takes it over completely, including
    // the kind, and the second finds no room and is dropped.
    levelModel.carryLayer.aliens[9].active = 0;
    Slot(0, 0) = {.kind = 5, .spare4 = 1, .active = 1, .state = 1};
    Slot(0, 1) = {.kind = 5, .spare4 = 2, .active = 1, .state = 1};
    CarryOverSurvivors(20);
    EXPECT_EQ(levelModel.carryLayer.aliens[9].spare4, 1);
    EXPECT_EQ(levelModel.carryLayer.aliens[9].kind, 5);
    for (const Alien& a : levelModel.carryLayer.aliens) {
        EXPECT_NE(a.spare4, 2);
    }
}

TEST_F(CarryOverTest, AliensOnTheirEntryPathHeadForTheirPlace)
{
    UseLayers(1);
    // State 4 is the entry path, whose position means nothing once the layer is gone. Such an
    // alien is therefore rewritten on the way: state and phase become 0, its current place becomes
    // the previous one, and a new dive delay from 30 to 49 is drawn. The second alien, in state 2,
    // has to arrive with its values unchanged.
    Slot(0, 0) = {.kind = 5, .x = 120.0f, .y = 240.0f, .prevX = 1.0f, .prevY = 2.0f, .pathPos = 57.0f,
                  .active = 1, .state = 4, .phase = 3.0f, .modeCounter = 8, .diveDelay = 999};
    Slot(0, 1) = {.kind = 6, .x = 10.0f, .pathPos = 4.0f, .active = 1, .state = 2, .phase = 1.5f,
                  .diveDelay = 77};
    SeedRandom(55);
    // Taken from the same seed as the real call, so the delay must be the first number that
    // carrying over draws.
    const int32_t expectedDelay = Random(20) + 30;
    SeedRandom(55);
    CarryOverSurvivors(20);

    const Alien& fromPath = levelModel.carryLayer.aliens[0];
    EXPECT_EQ(fromPath.state, 0);
    EXPECT_EQ(fromPath.phase, 0.0f);
    EXPECT_EQ(fromPath.pathPos, 2.0f);
    EXPECT_EQ(fromPath.modeCounter, 0);
    EXPECT_EQ(fromPath.diveDelay, expectedDelay);
    EXPECT_EQ(fromPath.prevX, 120.0f);
    EXPECT_EQ(fromPath.prevY, 240.0f);

    const Alien& diving = levelModel.carryLayer.aliens[1];
    EXPECT_EQ(diving.state, 2);
    EXPECT_EQ(diving.phase, 1.5f);
    EXPECT_EQ(diving.pathPos, 4.0f);
    EXPECT_EQ(diving.diveDelay, 77);
}

TEST_F(CarryOverTest, FindsTheFirstActiveCarriedAlienOfAKind)
{
    levelModel.carryLayer.aliens[2] = {.kind = 2, .active = 0};
    // Any nonzero active value counts here, unlike in CountActiveAliens, which wants exactly 1.
    // Slot 2 is skipped as inactive, and slot 5 wins over slot 6 because it comes first.
    levelModel.carryLayer.aliens[5] = {.kind = 2, .active = 3};
    levelModel.carryLayer.aliens[6] = {.kind = 2, .active = 1};
    EXPECT_EQ(FindCarriedAlien(2), &levelModel.carryLayer.aliens[5]);
    EXPECT_EQ(FindCarriedAlien(9), nullptr);
    ResetCarryLayer();
    EXPECT_EQ(FindCarriedAlien(2), nullptr);
    EXPECT_EQ(levelModel.carryLayer.aliens[5].kind, 0);
}

class LoadLevelTest : public PreparationTest {
protected:
    // Writes the level under the given name, cut to the given size, and returns the full path that
    // LoadLevel needs.
    std::string WriteLevel(const std::string& name, const LevelData& level, std::size_t size = kLevelFileSize)
    {
        std::vector<std::byte> image = WriteLevelImage(level);
        image.resize(size);
        folder.WriteBytes(name, image);
        return folder.PathOf(name);
    }

    static std::unique_ptr<LevelData> TwoLayerLevel()
    {
        auto level = std::make_unique<LevelData>();
        level->layerCount = 2;
        level->timelineStart = 600;
        std::strcpy(level->levelName.data(), "Two waves");
        // Every stored layer gets a segment although only two are in use. A path in layer 2 would
        // therefore reveal that the count was ignored, and a test that raises the count finds a
        // path to build in layer 31.
        for (LevelLayer& layer : level->layers) {
            layer.segmentCount = 1;
            layer.segments[0] = StraightDown(200, 0, 200);
        }
        level->layers[0].aliens[0] = Authored(5);
        level->layers[1].aliens[0] = Authored(7);
        return level;
    }

    using Message = platform::headless::RecordedDialogs::Message;

    // Reduces the recorded boxes to pairs of title and text, so that a whole sequence can be
    // compared at once, including its order and length.
    std::vector<std::pair<std::string, std::string>> Messages() const
    {
        std::vector<std::pair<std::string, std::string>> messages;
        for (const Message& m : headless.dialogs.Messages()) {
            messages.emplace_back(m.title, m.text);
        }
        return messages;
    }

    platform::headless::HeadlessPlatform headless;
    GameFolder folder;
};

TEST_F(LoadLevelTest, LoadsAndPreparesEveryLayer)
{
    const std::string path = WriteLevel("level1.lev", *TwoLayerLevel());
    levelModel.levelClock = -1.0f;
    ASSERT_TRUE(LoadLevel(path.c_str()));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(levelModel.layerCount, 2);
    // The clock starts 80 above the stored timeline start, here 600 + 80.
    EXPECT_EQ(levelModel.levelClock, 680.0f);
    EXPECT_EQ(Level().GetLevelName(), "Two waves");
    EXPECT_EQ(Level().GetPath(0).size(), 200u);
    EXPECT_EQ(Level().GetPath(1).size(), 200u);
    EXPECT_TRUE(Level().layers[2].pathPoints.empty());
    EXPECT_EQ(Slot(0, 0).state, 4);
    EXPECT_EQ(Slot(1, 0).firstFrame, 3);
}

TEST_F(LoadLevelTest, UnreadableFileShowsBothBoxesAndLeavesAnEmptyLevel)
{
    const std::string good = WriteLevel("good.lev", *TwoLayerLevel());
    const std::string shortFile = WriteLevel("short.lev", *TwoLayerLevel(), kLevelFileSize - 1);
    for (const std::string& path : {shortFile, folder.PathOf("missing.lev")}) {
        // A good level is loaded first, so there are layers, aliens and paths that the failed load
        // has to clear away.
        ASSERT_TRUE(LoadLevel(good.c_str()));
        levelModel.levelClock = 12.0f;
        headless.dialogs.Clear();

        EXPECT_FALSE(LoadLevel(path.c_str()));
        // Two boxes appear in this order: one from reading the file, then one from LoadLevel with
        // the path as its title.
        EXPECT_EQ(Messages(), (std::vector<std::pair<std::string, std::string>>{
                                  {"error", "level size is not matching"}, {path, "error opening level"}}));
        EXPECT_EQ(levelModel.layerCount, 0);
        EXPECT_EQ(Level().GetLayerCount(), 0);
        EXPECT_EQ(Level().CountActiveAliens(0), 0);
        EXPECT_TRUE(Level().layers[0].pathPoints.empty());
        EXPECT_EQ(Level().layers[0].aliens[0].kind, 0);
        // The clock is set only after a successful read, so the marker 12 survives.
        EXPECT_EQ(levelModel.levelClock, 12.0f);
    }
}

TEST_F(LoadLevelTest, LevelWithoutLayersIsRefused)
{
    auto level = TwoLayerLevel();
    level->layerCount = 0;
    level->timelineStart = 100;
    const std::string path = WriteLevel("empty.lev", *level);
    EXPECT_FALSE(LoadLevel(path.c_str()));
    EXPECT_EQ(Messages(), (std::vector<std::pair<std::string, std::string>>{{"no layers in this level", ""}}));
    EXPECT_EQ(levelModel.layerCount, 0);
    // The file itself was readable, so the clock is already set to 100 + 80 when the missing
    // layers are noticed.
    EXPECT_EQ(levelModel.levelClock, 180.0f);
    EXPECT_TRUE(Level().layers[0].pathPoints.empty());
}

TEST_F(LoadLevelTest, TooManyLayersAreCutToTheStoredOnes)
{
    auto level = TwoLayerLevel();
    const std::string path = WriteLevel("many.lev", *level);
    std::vector<std::byte> image = WriteLevelImage(*level);
    // Changes the stored layer count from 2 to 40, which is more than the 32 layers a level can
    // hold. The loader has to cut it down, or later loops would run past the array.
    image[540] = std::byte{40};
    folder.WriteBytes("many.lev", image);
    ASSERT_TRUE(LoadLevel(path.c_str()));
    EXPECT_EQ(levelModel.layerCount, 32);
    EXPECT_EQ(Level().GetPath(31).size(), 200u);
}

TEST_F(LoadLevelTest, TimelineAtTheEndOfItsRangeDoesNotOverflow)
{
    auto level = TwoLayerLevel();
    level->timelineStart = std::numeric_limits<int32_t>::max();
    ASSERT_TRUE(LoadLevel(WriteLevel("late.lev", *level).c_str()));
    // Adding 80 to the largest integer would overflow, so the sum has to be made in float. Near
    // 2147483648 neighbouring floats are at least 128 apart, so the 80 is lost in rounding and the
    // expectation is 2147483648 itself.
    EXPECT_EQ(levelModel.levelClock, static_cast<float>(std::numeric_limits<int32_t>::max()) + 80.0f);
}

TEST_F(LoadLevelTest, GarbageFilesLoadWithoutStrayReads)
{
    std::mt19937 noise(99u);
    for (int round = 0; round < 8; ++round) {
        std::vector<std::byte> image(kLevelFileSize);
        for (std::byte& b : image) {
            b = static_cast<std::byte>(noise() & 0xFF);
        }
        folder.WriteBytes("noise.lev", image);
        // The result is ignored, because noise may just as well hold a layer count that is
        // refused. What matters is that the count ends between 0 and 32.
        LoadLevel(folder.PathOf("noise.lev").c_str());
        ASSERT_GE(levelModel.layerCount, 0);
        ASSERT_LE(levelModel.layerCount, 32);
        for (int32_t i = 0; i < levelModel.layerCount; ++i) {
            // A layer stores ten segments, and each may add at most 501 points, whatever
            // coordinates the noise contains.
            ASSERT_LE(Level().GetPath(i).size(), 10u * 501u);
        }
        // Runs the later steps on the same noise. The second preparation starts from data that was
        // already prepared and from a carry layer that may now hold aliens.
        CarryOverSurvivors(20);
        PrepareLevel();
    }
}

}  // namespace
