/*
 * Checks that sim::GameStateHash notices a change in the game's global state and gives the same
 * text while nothing changes. The fixture rebuilds a known state from the globals, and the table
 * test then alters one value at a time and compares the hash before and after. A last test, which
 * needs no game state, compares struct sizes with recorded numbers, so that a field added later is
 * not forgotten by the hash.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "GameHost.h"
#include "GameStateHash.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "player/PlayerShip.h"
#include "session/Background.h"
#include "session/GameRandom.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "session/SpriteCatalogue.h"
#include "shell/Preferences.h"
#include "shell/ShellGlobals.h"
#include "world/KamikazePaths.h"
#include "world/Playfield.h"
#include "world/WorldCounters.h"

namespace {

// The game's state as a session leaves it, with a ship and a playfield, on the headless backends.
class StateHashTest : public ::testing::Test {
protected:
    // The session is global and outlives each test, so the globals are reset before the new
    // playfield and ship go in.
    void SetUp() override
    {
        sim::ResetGameGlobals();
        session.playfield = std::make_unique<Playfield>();
        session.playerShip = std::make_unique<PlayerShip>();
    }

    // Leaves no ship or playfield behind in the global session for the next test in this process.
    void TearDown() override
    {
        session.playerShip.reset();
        session.playfield.reset();
        sim::ResetGameGlobals();
    }

    // As a member of the fixture it is built before SetUp and destroyed after TearDown, so the
    // headless backends are in place during both.
    platform::headless::HeadlessPlatform headless;
};

TEST_F(StateHashTest, SameStateSameHash)
{
    const std::string first = sim::GameStateHash();
    EXPECT_EQ(first.size(), 16u);
    // The second call also shows that taking the hash does not itself change what is hashed.
    EXPECT_EQ(sim::GameStateHash(), first);
}

// One change anywhere in the state, deep in a pool or in the last slot of the last layer too,
// changes the hash.
TEST_F(StateHashTest, EveryOwnerOfStateCounts)
{
    // The lambdas capture nothing and reach the globals only when called, so session.playerShip
    // and session.playfield are the objects made by the latest SetUp, not those that existed when
    // the table was built. Many cases pick the last slot of an array, which a hashing loop that
    // stops one short would miss.
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"session level", [] { session.levelNumber += 1; }},
        {"session title", [] { session.titleX -= 0.5f; }},
        {"session best score", [] { session.highScores[2][2] += 1; }},
        {"ship power", [] { session.playerShip->power -= 0.001f; }},
        {"ship's last small shot", [] { session.playerShip->smallShots[kSmallShotSlots - 1].y += 1.0f; }},
        {"ship's beam shot", [] { session.playerShip->beamShots[kBeamShotSlots - 1].followShip = 1; }},
        {"tentacle target",
         [] { session.playerShip->tentacles[kTentacleSlots - 1].target = &levelModel.levelData.layers[3].aliens[7]; }},
        {"ship death counter", [] { session.playerShip->deathCounter += 1; }},
        {"background fade", [] { session.playerShip->background.fadeLevel += 0.01f; }},
        {"background scroll", [] { backgroundScroll.mainOffset += 1.0f; }},
        {"last enemy bullet", [] { session.playfield->enemyBullets[kEnemyBulletSlots - 1].vx = 1.0f; }},
        {"last particle", [] { session.playfield->particles[kParticleSlots - 1].kind = 3; }},
        {"last smoke puff", [] { session.playfield->smokePuffs[kSmokePuffSlots - 1].life = 0.5f; }},
        {"last flame", [] { session.playfield->exhaustFlames[kExhaustFlameSlots - 1].angle = 9.0f; }},
        {"lightning point", [] { session.playfield->lightningBolts[4].pointAngle[kLightningPoints - 1] = 1.0f; }},
        {"bonus item", [] { session.playfield->bonusItems[kBonusItemSlots - 1].kind = 4; }},
        {"praise text", [] { session.playfield->praiseTexts[kPraiseTextSlots - 1].textIndex = 2; }},
        {"effect count", [] { session.playfield->liveEffectCount = 7; }},
        {"last alien of the last layer", [] { levelModel.levelData.layers[31].aliens[31].drawAngle = 1.0f; }},
        {"dive path", [] { levelModel.levelData.layers[0].aliens[0].divePath = &kamikaze.kamikazePaths[3]; }},
        {"carried alien", [] { levelModel.carryLayer.aliens[31].hitPoints = 2.0f; }},
        {"path segment", [] { levelModel.levelData.layers[5].segments[9].control2Y = 1.0; }},
        {"layer start", [] { levelModel.levelData.layers[7].startTime = 12; }},
        {"level name", [] { levelModel.levelData.levelName[255] = 'x'; }},
        {"level clock", [] { levelModel.levelClock -= 1.0f; }},
        {"layer count", [] { levelModel.layerCount = 3; }},
        {"world: quiet frames", [] { world.quietFrames += 1; }},
        {"world: beam", [] { world.beamLength += 0.5f; }},
        {"world: boss shots", [] { world.bossShotCounter += 1; }},
        {"random generator", [] { SetRandomState(GetRandomState() + 1); }},
        {"clock", [] { platform::Current().clock->WaitUntilElapsed(0, 100000); }},
        {"shell menu choice", [] { shellGlobals.MenuChoice = 2; }},
        {"preferences", [] { preferences.effectsVolumePref = 10; }},
        {"kind hit points", [] { spriteCatalogue.alienLife[kLastCatalogueEntry] = 9; }},
        {"dive paths loaded", [] { kamikaze.kamikazePathCount = 1; }},
    };
    for (const auto& c : cases) {
        // Each case starts from a rebuilt state, so changes do not pile up and each hash is
        // compared with its own baseline. The first pass takes down what the framework's SetUp
        // made, and the framework's own TearDown clears up after the last case.
        TearDown();
        SetUp();
        const std::string before = sim::GameStateHash();
        c.change();
        // An expectation rather than an assertion: one run goes through the whole table and names
        // each value the hash misses.
        EXPECT_NE(sim::GameStateHash(), before) << c.what;
    }
}

// Between sessions both pointers are null. The hash has to accept that without following them, and
// must tell it apart from a session whose ship and playfield are freshly made.
TEST_F(StateHashTest, NoSessionIsAStateToo)
{
    const std::string withSession = sim::GameStateHash();
    session.playerShip.reset();
    session.playfield.reset();
    EXPECT_NE(sim::GameStateHash(), withSession);
}

// The hash lists every field by name. When one of these structs changes size, a field came or
// went: add it to (or remove it from) its Hash function in tools/sim/GameStateHash.cpp, then
// write the new size here. What only speeds the game up (the shot index, the effect pools' two
// marks) is not hashed: it is counted in the second column.
TEST(StateHashCoverageTest, HashedStructsKeepTheirFields)
{
    // The sizes come from sizeof and so include padding; they are not the sum of the hashed
    // fields. For Playfield the unhashed part is two size_t marks in each of three pools: with
    // 8-byte size_t that is 49304 + 48 = 49352. Structs nest, so a larger Alien also changes
    // LevelLayer, LevelData and LevelModel; start with the innermost one reported.
    const struct {
        const char* owner;
        size_t size;
        size_t hashed;
    } owners[] = {
        {"ShellGlobals", sizeof(ShellGlobals), 32},
        {"PreferenceGlobals", sizeof(PreferenceGlobals), 4},
        {"SessionGlobals", sizeof(SessionGlobals), 376},
        {"PlayerShip", sizeof(PlayerShip), 5808 + sizeof(ShotIndex)},
        {"Shot", sizeof(Shot), 60},
        {"Tentacle", sizeof(Tentacle), 64},
        {"Background", sizeof(Background), 40},
        {"BackgroundScroll", sizeof(BackgroundScroll), 12},
        {"Playfield", sizeof(Playfield), 49304 + 3 * 2 * sizeof(size_t)},
        {"EnemyBullet", sizeof(EnemyBullet), 36},
        {"PraiseText", sizeof(PraiseText), 16},
        {"BonusItem", sizeof(BonusItem), 16},
        {"SmokePuff", sizeof(SmokePuff), 12},
        {"Particle", sizeof(Particle), 40},
        {"ExhaustFlame", sizeof(ExhaustFlame), 20},
        {"LightningBolt", sizeof(LightningBolt), 1856},
        {"LevelModel", sizeof(LevelModel), 246072},
        {"LevelData", sizeof(LevelData), 238624},
        {"LevelLayer", sizeof(LevelLayer), 7440},
        {"PathSegment", sizeof(PathSegment), 72},
        {"Alien", sizeof(Alien), 200},
        {"WorldCounters", sizeof(WorldCounters), 60},
    };
    for (const auto& owner : owners) {
        EXPECT_EQ(owner.size, owner.hashed) << owner.owner << " changed: hash its new fields in Hash" << owner.owner
                                            << " (tools/sim/GameStateHash.cpp) and update its size here";
    }
}

}  // namespace
