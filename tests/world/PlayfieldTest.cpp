/*
 * Exercises the playfield's fixed pools of particles, smoke puffs, flames, lightning bolts and
 * bonuses. Tests fill slots through the Spawn methods or write records directly, run UpdateEffects
 * or a draw method, then inspect the slots and the draws recorded by the headless renderer. That
 * record keeps growing, so tests that count or compare draws call ClearDraws just before the step
 * they measure. The smoke spin lives in the shared world counters, not in the puffs, and so
 * carries over from one update to the next.
 */
#include "world/Playfield.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "WorldFixture.h"
#include "graphics/KGraphic.h"
#include "world/WorldCounters.h"

namespace {

using platform::headless::DrawRecord;

class PlayfieldTest : public WorldFixture {
protected:
    // Picks out the draws made with the sheet's texture since the last ClearDraws. It returns
    // copies, so a result stays usable after the renderer's list is cleared.
    std::vector<DrawRecord> SheetDraws()
    {
        std::vector<DrawRecord> found;
        for (const DrawRecord& draw : headless.renderer.Draws()) {
            if (draw.texture == Field().sheet->GetTexture()) {
                found.push_back(draw);
            }
        }
        return found;
    }
};

TEST_F(PlayfieldTest, BonusPicturesFillTheirKindsAndTheSheetIsTheShipsAdditivePicture)
{
    for (int32_t kind = 0; kind < kBonusKindCount; ++kind) {
        // ASSERT rather than EXPECT, because the next line dereferences the picture.
        ASSERT_NE(Field().bonusPictures[static_cast<std::size_t>(kind)], nullptr);
        EXPECT_EQ(Field().bonusPictures[static_cast<std::size_t>(kind)]->GetWidth(), 30.0f);
    }
    EXPECT_EQ(Field().bonusPictures[8], nullptr);
    EXPECT_EQ(Field().bonusPictures[9], nullptr);
    // The field only borrows the sheet; the ship's smart pointer owns it.
    EXPECT_EQ(Field().sheet, Ship().shotsPicture.get());
    EXPECT_NE(Field().praiseFont, nullptr);
}

TEST_F(PlayfieldTest, FullParticlePoolDropsSpawnsAndTheLowestFreeSlotIsTakenNext)
{
    // One spawn more than the 400 slots. The x values number the spawns, so slot 399 still holding
    // 399 shows that the last one was dropped and overwrote nothing.
    for (int i = 0; i < 401; ++i) {
        Field().SpawnParticle(static_cast<float>(i), 0, particleEmber);
    }
    EXPECT_EQ(LiveParticles(), 400);
    EXPECT_EQ(Field().particles[399].x, 399.0f);
    // A slot is free at a life of zero or below. Slot 3 must win over slot 7 although it was freed
    // later, since the search goes by index.
    Field().particles[7].life = 0.0f;
    Field().particles[3].life = -0.1f;
    Field().SpawnParticle(1000, 0, particleSpark);
    EXPECT_EQ(Field().particles[3].x, 1000.0f);
    EXPECT_FALSE(Field().AllParticlesDead());
}

TEST_F(PlayfieldTest, ParticleStartsWithItsRandomSpeedFadeAndAngle)
{
    // Filling the whole pool gives 400 random samples and leaves no empty slot to trip the checks
    // below.
    for (int i = 0; i < 400; ++i) {
        Field().SpawnParticle(5, 6, particlePuff);
    }
    for (const Particle& p : Field().particles) {
        ASSERT_EQ(p.life, 1.0f);
        ASSERT_EQ(p.scale, 1.0f);
        ASSERT_FLOAT_EQ(p.lifeStep, 0.1f);
        ASSERT_GE(p.vx, -2.5f);
        ASSERT_LE(p.vx, 2.45f);
        ASSERT_GE(p.vy, -2.5f);
        ASSERT_LE(p.vy, 2.45f);
        ASSERT_GE(p.fadeRate, 0.015f);
        // The small margin absorbs float rounding at the top of the range.
        ASSERT_LE(p.fadeRate, 0.0349f + 1e-6f);
        ASSERT_GE(p.angle, 0.0f);
        ASSERT_LT(p.angle, 360.0f);
    }
}

TEST_F(PlayfieldTest, SmokePuffLandsWithinThreePixels)
{
    for (int i = 0; i < 200; ++i) {
        Field().SpawnSmokePuff(100, 100);
    }
    for (const SmokePuff& puff : Field().smokePuffs) {
        // Only 200 of the 400 slots were filled; the free ones hold no position worth checking.
        if (puff.life > 0.0f) {
            ASSERT_GE(puff.x, 97.0f);
            ASSERT_LE(puff.x, 102.0f);
            ASSERT_GE(puff.y, 97.0f);
            ASSERT_LE(puff.y, 102.0f);
            ASSERT_FLOAT_EQ(puff.life, 0.6f);
        }
    }
}

TEST_F(PlayfieldTest, ExhaustFlameSitsBehindTheEngineAlongTheHeading)
{
    // Each spawn takes the next free slot, so the flames are read back in call order.
    Field().SpawnExhaustFlame(0, 0, 0, flameLong);
    Field().SpawnExhaustFlame(0, 0, 90, flameLong);
    Field().SpawnExhaustFlame(0, 0, 0, flameShort);
    Field().SpawnExhaustFlame(0, 0, 0, flameWide);
    Field().SpawnExhaustFlame(0, 0, 0, 11);
    const auto& flames = Field().exhaustFlames;
    // The long flame lies 27 pixels from the point (20, 19): below it at heading 0, giving (20,
    // 46), and to its right at heading 90, giving (47, 19). At heading 0 the short flame lies 32
    // below and the wide one 26.
    EXPECT_FLOAT_EQ(flames[0].x, 20.0f);
    EXPECT_FLOAT_EQ(flames[0].y, 46.0f);
    // A tolerance is needed because the cosine of 90 degrees does not come out as exactly zero in
    // floating point.
    EXPECT_NEAR(flames[1].x, 47.0f, 1e-4);
    EXPECT_NEAR(flames[1].y, 19.0f, 1e-4);
    EXPECT_FLOAT_EQ(flames[2].y, 51.0f);
    EXPECT_FLOAT_EQ(flames[3].y, 45.0f);
    EXPECT_EQ(flames[4].life, 0.0f) << "no such flame";
    EXPECT_FLOAT_EQ(flames[0].life, 0.8f);
}

TEST_F(PlayfieldTest, ExhaustFlameShrinksAndFadesForAboutThirtyFrames)
{
    Field().SpawnExhaustFlame(100, 100, 0, flameLong);
    int frames = 0;
    // The limit of 100 turns a flame that never dies into a failed count instead of an endless
    // loop.
    while (Field().exhaustFlames[0].life > 0.0f && frames < 100) {
        headless.renderer.ClearDraws();
        Field().UpdateEffects();
        ++frames;
    }
    EXPECT_EQ(frames, 30);
}

TEST_F(PlayfieldTest, EveryPuffRecordTurnsTheSharedSpin)
{
    // The only live puff sits in the last slot, so the spin must be stepped through 399 free
    // records before it is reached.
    Field().smokePuffs[399] = {50, 50, 0.6f};
    world.smokeSpin = 0;
    headless.renderer.ClearDraws();
    Field().UpdateEffects();
    // 400 steps of 11, back to 0 whenever past 360: 33 steps reach 363 and wrap.
    int spin = 0;
    // 400 steps are 12 full rounds of 33 plus 4 more, so the spin ends at 4 * 11 = 44.
    for (int i = 0; i < 400; ++i) {
        spin += 11;
        if (spin > 360) {
            spin = 0;
        }
    }
    EXPECT_EQ(world.smokeSpin, spin);
    EXPECT_FLOAT_EQ(Field().smokePuffs[399].life, 0.58f);
    EXPECT_EQ(SheetDraws().size(), 1u);
}

// The spin is stepped for the free records after the last puff too, and from any value it was
// left at: each puff is drawn turned as far as the records before it stepped the spin.
TEST_F(PlayfieldTest, PuffsTurnWithTheSpinOfTheRecordsBeforeThem)
{
    // Starting spins and the slots holding live puffs. From 352 the first step gives 363 and
    // wraps, so puff 0 is drawn at 0 and puff 1 at 11. From 11 the wrap falls on slot 31, so puffs
    // 32, 33 and 34 are drawn at 11, 22 and 33. From -7 there is no early wrap: the first step
    // gives 4.
    const struct {
        int32_t spin;
        std::vector<std::size_t> puffs;
    } cases[] = {
        {0, {}}, {0, {0}}, {5, {3, 17}}, {352, {0, 1, 2, 398}}, {355, {200}}, {360, {399}}, {-7, {40}},
        {1000, {5, 6}}, {363, {}}, {11, {32, 33, 34, 65, 66}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spin);
        Field().Reset();
        for (std::size_t i : c.puffs) {
            Field().smokePuffs[i] = {static_cast<float>(i), 50.0f + static_cast<float>(i), 0.6f};
        }
        world.smokeSpin = c.spin;
        headless.renderer.ClearDraws();
        Field().UpdateEffects();
        const std::vector<DrawRecord> drawn = SheetDraws();

        int32_t spin = c.spin;
        headless.renderer.ClearDraws();
        // Rebuilds the expected picture record by record: the spin steps for each slot, live or
        // not, and before that slot's puff is drawn.
        for (std::size_t i = 0; i < kSmokePuffSlots; ++i) {
            spin += 11;
            if (spin > 360) {
                spin = 0;
            }
            if (std::ranges::find(c.puffs, i) != c.puffs.end()) {
                // Read after UpdateEffects, so the life used as expected opacity is the already
                // faded one.
                const SmokePuff& puff = std::as_const(Field()).smokePuffs[i];
                Field().BlitSheet(sheet::smokePuff, puff.x - 4.0f, puff.y - 4.0f, static_cast<float>(spin), 1.0f,
                                  puff.life);
            }
        }
        const std::vector<DrawRecord> expected = SheetDraws();
        EXPECT_EQ(world.smokeSpin, spin);
        // Stops on a count mismatch, which would make the indexing below run past the shorter
        // list.
        ASSERT_EQ(drawn.size(), expected.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            for (int corner = 0; corner < 4; ++corner) {
                EXPECT_EQ(drawn[i].corners[corner], expected[i].corners[corner]) << "puff " << i;
            }
            EXPECT_EQ(drawn[i].color, expected[i].color);
        }
    }
}

TEST_F(PlayfieldTest, LightningAimsAtTheShipKeptOffTheEdges)
{
    const auto endFor = [&](float shipX) {
        // Emptying the pool puts each new bolt in slot 0, where the result is read.
        Field().lightningBolts = {};
        Ship().shipX = shipX;
        Field().SpawnLightning();
        return Field().lightningBolts[0].endX;
    };
    // Near the left edge the end is random, from 20 up to but not including 170. A ship at 790 is
    // hit exactly, while one at 800 has the bolt pulled back to 650.
    const float nearLeft = endFor(10.0f);
    EXPECT_GE(nearLeft, 20.0f);
    EXPECT_LT(nearLeft, 170.0f);
    EXPECT_EQ(endFor(790.0f), 790.0f);
    EXPECT_EQ(endFor(800.0f), 650.0f);
    const LightningBolt& bolt = Field().lightningBolts[0];
    EXPECT_EQ(bolt.active, 1);
    EXPECT_EQ(bolt.startY, -400.0f);
    EXPECT_EQ(bolt.bendY, 150.0f);
    EXPECT_EQ(bolt.endY, 620.0f);
    EXPECT_GE(bolt.reachStart, 0.35f);
    EXPECT_LE(bolt.reachStart, 0.44f + 1e-6f);
    // With the bolt already there, six spawns are enough to fill the pool.
    for (int i = 0; i < 5; ++i) {
        Field().SpawnLightning();
    }
    EXPECT_TRUE(std::ranges::all_of(Field().lightningBolts, [](const LightningBolt& b) { return b.active == 1; }));
}

TEST_F(PlayfieldTest, ResetEmptiesEveryPoolButKeepsTheLastCount)
{
    Field().SpawnParticle(1, 1, particleEmber);
    Field().SpawnSmokePuff(1, 1);
    Field().SpawnExhaustFlame(1, 1, 0, flameLong);
    Field().SpawnPraiseText(1, 1);
    Field().SpawnEnemyBullet(100, 100, 0, 1, bulletRound);
    Field().SpawnLightning();
    Field().DropBonus(LiveAlien(5, 10, 10));
    // The count is a leftover of the last drawing, not a pool: Reset leaves the 12 alone, and
    // DrawOverlays below recounts it to 0.
    Field().liveEffectCount = 12;
    Field().Reset();
    EXPECT_TRUE(Field().AllParticlesDead());
    EXPECT_EQ(Field().smokePuffs[0].life, 0.0f);
    EXPECT_EQ(Field().exhaustFlames[0].life, 0.0f);
    EXPECT_EQ(Field().praiseTexts[0].alpha, 0.0f);
    EXPECT_EQ(LiveBullets(), 0);
    EXPECT_EQ(Field().lightningBolts[0].active, 0);
    EXPECT_EQ(Field().bonusItems[0].alive, 0.0f);
    EXPECT_EQ(Field().liveEffectCount, 12);
    headless.renderer.ClearDraws();
    Field().DrawOverlays();
    EXPECT_TRUE(SheetDraws().empty());
    EXPECT_EQ(Field().liveEffectCount, 0);
}

TEST_F(PlayfieldTest, BonusShadowLiesDownLeftInFaintBlack)
{
    Field().bonusItems[0] = {1.0f, bonusShield, 200.0f, 100.0f};
    Field().bonusItems[1] = {1.0f, 8, 200.0f, 100.0f};  // a kind without picture: nothing
    headless.renderer.ClearDraws();
    Field().DrawBonusShadows();
    const auto& draws = headless.renderer.Draws();
    ASSERT_EQ(draws.size(), 1u);
    // The shadow starts 25 left of and 12 below the bonus at (200, 100). Renderer y runs upwards
    // from the bottom of a 600 high screen, hence 600 - 112.
    EXPECT_EQ(draws[0].corners[platform::TopLeft].x, 175.0f);
    EXPECT_EQ(draws[0].corners[platform::TopLeft].y, 600.0f - 112.0f);
    EXPECT_EQ(draws[0].color, (platform::Color{0.0f, 0.0f, 0.0f, 0.2f}));
    // The drawing colour is shared by all pictures, so it must be back to opaque white or later
    // draws would come out as faint black too.
    EXPECT_EQ(KGraphic::GetColor(), (platform::Color{1.0f, 1.0f, 1.0f, 1.0f}));
}

}  // namespace
