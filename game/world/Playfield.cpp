/*
 * Runs the short-lived effects of a level out of fixed pools. A spawn fills a free record, and the
 * flame and smoke steps here draw and age the live ones in the same pass, so skipping a pass
 * freezes them as well as hiding them. Whether a record is free is read from its life, alpha,
 * alive or active field alone, with no separate list to keep in step. Flames and smoke are drawn
 * through BlitSheet from the borrowed sheet, while bonus items have pictures of their own, loaded
 * once by the constructor.
 */
#include "world/Playfield.h"

#include <algorithm>
#include <cmath>

#include "graphics/KFont.h"
#include "graphics/KGraphic.h"
#include "player/PlayerShip.h"
#include "session/GameRandom.h"
#include "session/LevelModel.h"
#include "session/SessionGlobals.h"
#include "session/Truncate.h"
#include "system/KSystem.h"
#include "world/WorldCounters.h"

namespace {

// Degrees to radians as the flames and the captured ship place themselves.
constexpr float kDegreesPerRadian = 57.295776f;

// The bonus pictures in the order they are loaded.
constexpr std::array<int32_t, kBonusKindCount> kBonusLoadOrder = {
    bonusShield, bonusSmartBomb, bonusSpeedUp, bonusPowerUp, bonusPoints, bonusMaxPower, bonusElectro, bonusAutoFire,
};

template <typename Record, std::size_t N, typename IsFree>
Record* FirstFree(std::array<Record, N>& pool, IsFree isFree)
{
    const auto found = std::ranges::find_if(pool, isFree);
    return found != pool.end() ? &*found : nullptr;
}

// The smoke counter after that many steps of 11 degrees, each back to 0 past 360. From 0 it
// runs through the 33 multiples of 11 up to 352 and round again.
int32_t StepSmokeSpin(int32_t spin, int32_t steps)
{
    constexpr int32_t step = 11;
    constexpr int32_t turn = 33;  // steps from 0 back to 0
    // Walks one step at a time while the value is off the grid of multiples of 11: 5 climbs to
    // 357, then drops to 0. From there the closed form below can take over.
    for (; steps > 0 && (spin < 0 || spin % step != 0 || spin >= turn * step); --steps) {
        spin = spin + step > 360 ? 0 : spin + step;
    }
    // With 341 and 3 steps, 341 / 11 is 31, plus 3 is 34, modulo 33 is 1, so 11: the same as
    // walking 352, 0, 11. When no steps are left the value returns untouched, because the division
    // would round an off-grid one.
    return steps == 0 ? spin : (spin / step + steps) % turn * step;
}

// Keeps a lightning control point inside the screen's columns.
float CorrectBoltX(float x)
{
    if (x <= 20.0f) {
        x = static_cast<float>(Random(150) + 20);
    }
    // A single subtraction is enough for values below 950: 930 becomes 780.
    if (x >= 800.0f) {
        x -= 150.0f;
    }
    return x;
}

// How each exhaust flame kind sits behind its alien's engine, and how it shrinks and fades.
struct FlameLook {
    sheet::Rect source;
    float offsetX;  // from the alien's top-left to the engine
    float offsetY;
    float radius;   // the flame trails this far behind along the heading
    float zoomBonus;     // added to life
    float alphaDivisor;  // life divided by it
    float decay;
};

// Null for an unknown kind, which is how SpawnExhaustFlame refuses it. The looks are static
// because callers use the returned pointer after this function ends.
const FlameLook* FlameLookOf(int32_t kind)
{
    static constexpr FlameLook longFlame{sheet::exhaustFlameLong, 20.0f, 19.0f, 27.0f, 0.2f, 1.2f, 0.027f};
    static constexpr FlameLook shortFlame{sheet::exhaustFlameShort, 15.0f, 24.0f, 27.0f, 0.0f, 1.0f, 0.025f};
    static constexpr FlameLook wideFlame{sheet::exhaustFlameWide, 12.0f, 25.0f, 20.0f, 0.2f, 1.2f, 0.029f};
    switch (kind) {
    case flameLong: return &longFlame;
    case flameShort: return &shortFlame;
    case flameWide: return &wideFlame;
    default: return nullptr;
    }
}

}  // namespace

Playfield::Playfield()
{
    for (int32_t kind : kBonusLoadOrder) {
        // A slot whose kind is not in the load order stays null, so users of the array must check
        // for that.
        bonusPictures[static_cast<std::size_t>(kind)] = std::make_unique<KGraphic>();
    }
    for (int32_t kind : kBonusLoadOrder) {
        bonusPictures[static_cast<std::size_t>(kind)]->LoadPicture(KSystem::MakePath(BonusPicturePath(kind)), true,
                                                                   true);
    }
    praiseFont = std::make_unique<KFont>(KSystem::MakePath("data\\gfx\\fonte2.tga"), Fonte2CharTable);
    Reset();
}

// Defined here because the header only forward-declares KFont and KGraphic, and their unique_ptr
// members need the complete types to delete them.
Playfield::~Playfield() = default;

void Playfield::SetSheet(KGraphic* picture)
{
    sheet = picture;
    // Lending a sheet also wipes every effect in flight, so this is not a way to swap pictures in
    // mid-action.
    Reset();
}

void Playfield::Reset()
{
    // Only the field that marks a record free is cleared here and below; the rest stays stale
    // until a spawn overwrites it. A new field therefore needs setting in its spawn method.
    for (PraiseText& text : praiseTexts) {
        text.alpha = 0.0f;
    }
    for (BonusItem& item : bonusItems) {
        item.alive = 0.0f;
    }
    for (LightningBolt& bolt : lightningBolts) {
        bolt.active = 0;
    }
    for (SmokePuff& puff : smokePuffs) {
        puff.life = 0.0f;
    }
    for (ExhaustFlame& flame : exhaustFlames) {
        flame.life = 0.0f;
    }
    for (Particle& particle : particles) {
        particle.life = 0.0f;
    }
    for (EnemyBullet& bullet : enemyBullets) {
        bullet.life = 0.0f;
    }
}

void Playfield::SpawnParticle(float x, float y, int32_t kind)
{
    Particle* particle = particles.FirstFree();
    if (particle == nullptr) {
        return;
    }
    particle->kind = kind;
    particle->x = x;
    particle->y = y;
    particle->lifeStep = 0.1f;
    // Whole-number draws become a drift to either side: a draw of 0 gives -2.5, 50 gives 0 and 75
    // gives 1.25.
    particle->vx = static_cast<float>(Random(100) - 50) / 20.0f;
    particle->vy = static_cast<float>(Random(100) - 50) / 20.0f;
    particle->scale = 1.0f;
    particle->life = 1.0f;
    // The added 0.015 keeps the rate above zero even on a draw of 0, so no particle gets a rate
    // that never fades it; a draw of 100 gives 0.025.
    particle->fadeRate = static_cast<float>(Random(200)) / 10000.0f + 0.015f;
    particle->angle = static_cast<float>(Random(360));
}

void Playfield::SpawnSmokePuff(float x, float y)
{
    SmokePuff* puff = smokePuffs.FirstFree();
    if (puff == nullptr) {
        return;
    }
    puff->x = x + static_cast<float>(Random(6) - 3);
    puff->y = y + static_cast<float>(Random(6) - 3);
    puff->life = 0.6f;
}

void Playfield::SpawnExhaustFlame(float x, float y, float angle, int32_t kind)
{
    const FlameLook* look = FlameLookOf(kind);
    if (look == nullptr) {
        return;
    }
    ExhaustFlame* flame = exhaustFlames.FirstFree();
    if (flame == nullptr) {
        return;
    }
    flame->kind = kind;
    flame->life = 0.8f;
    flame->angle = angle;
    const float a = angle / kDegreesPerRadian;
    // The place is fixed at spawn and does not follow the alien. At angle 0 the sine is 0 and the
    // cosine 1, so a long flame lands at x + 20, y + 46; at 180 it lands at y - 8.
    flame->x = x + look->offsetX + look->radius * std::sin(a);
    flame->y = y + look->offsetY + look->radius * std::cos(a);
}

void Playfield::SpawnPraiseText(float x, float y)
{
    PraiseText* text = FirstFree(praiseTexts, [](const PraiseText& t) { return t.alpha <= 0.0f; });
    if (text == nullptr) {
        return;
    }
    text->x = x;
    text->y = y;
    text->alpha = 1.0f;
    text->textIndex = Random(12);
}

void Playfield::DropBonus(const Alien& alien)
{
    BonusItem* item = FirstFree(bonusItems, [](const BonusItem& b) { return b.alive <= 0.0f; });
    if (item == nullptr) {
        return;
    }
    item->alive = 1.0f;
    item->x = alien.x;
    item->y = alien.y;
    // Each draw picks a table entry, not a kind, so a kind listed more often drops more often.
    item->kind = bonusDropTable[static_cast<std::size_t>(Random(kBonusDropTableSize))];
}

void Playfield::SpawnLightning()
{
    LightningBolt* bolt = FirstFree(lightningBolts, [](const LightningBolt& b) { return b.active != 1; });
    if (bolt == nullptr) {
        return;
    }
    bolt->age = 0.0f;
    bolt->active = 1;
    // A draw of 5 gives a stroke covering 0.40 of the curve.
    bolt->reachStart = static_cast<float>(Random(10)) / 100.0f + 0.35f;
    bolt->reachGrowth = 0.0f;
    bolt->reach = 0.0f;
    bolt->phase = 0.0f;
    bolt->swayRate = static_cast<float>(Random(25)) / 100.0f + 0.1f;
    bolt->startX = static_cast<float>(Random(800));
    bolt->startY = -400.0f;
    bolt->bendX = CorrectBoltX(bolt->startX + static_cast<float>(Random(300) - 150));
    bolt->bendY = 150.0f;
    const PlayerShip* ship = session.playerShip.get();
    const bool underwater = ship != nullptr && ship->background.underwater != 0;
    const float shipX = ship != nullptr ? ship->shipX : 400.0f;
    // Aims at the column the ship holds at this moment, or at 400 without a ship. Underwater the
    // strike ignores the ship and ends in a random column.
    bolt->endX = CorrectBoltX(underwater ? static_cast<float>(Random(800)) : shipX);
    bolt->endY = 620.0f;
}

void Playfield::UpdateEffects()
{
    UpdateExhaustFlames();
    UpdateSmokePuffs();
    UpdateEnemyBullets();
}

void Playfield::UpdateExhaustFlames()
{
    for (ExhaustFlame& flame : exhaustFlames.InUse()) {
        if (flame.life <= 0.0f) {
            continue;
        }
        // Not checked for null because SpawnExhaustFlame stores only kinds that have a look.
        // Anything else that writes a kind must keep to that.
        const FlameLook* look = FlameLookOf(flame.kind);
        BlitSheet(look->source, flame.x, flame.y, flame.angle, flame.life + look->zoomBonus,
                  flame.life / look->alphaDivisor);
        // Aged after drawing, so the first frame shows the full 0.8: a long flame starts at zoom
        // 1.0 and alpha 0.67 and lasts about 30 frames.
        flame.life -= look->decay;
    }
}

void Playfield::UpdateSmokePuffs()
{
    // One counter turns them all, stepped for every record, so a puff's spin depends on the
    // whole pool.
    const std::span<SmokePuff> inUse = smokePuffs.InUse();
    for (SmokePuff& puff : inUse) {
        world.smokeSpin = StepSmokeSpin(world.smokeSpin, 1);
        if (puff.life > 0.0f) {
            // Life doubles as the alpha and drops before the draw, so a new puff first shows at
            // 0.58 and is gone after about 30 frames.
            puff.life -= 0.02f;
            BlitSheet(sheet::smokePuff, puff.x - 4.0f, puff.y - 4.0f, static_cast<float>(world.smokeSpin), 1.0f,
                      puff.life);
        }
    }
    // Makes up the steps of the records the loop did not visit, so the counter moves 400 steps a
    // frame however full the pool is. As 400 modulo 33 is 4, each slot's puff turns 44 degrees a
    // frame.
    world.smokeSpin = StepSmokeSpin(world.smokeSpin, kSmokePuffSlots - static_cast<int32_t>(inUse.size()));
}

void Playfield::DrawBonusShadows()
{
    for (const BonusItem& item : bonusItems) {
        if (item.alive <= 0.0f) {
            continue;
        }
        KGraphic::SetColor(0.0f, 0.0f, 0.0f, 0.2f);
        // The range check comes before the lookup, so a kind outside the array casts no shadow
        // instead of reading past it.
        KGraphic* picture = item.kind >= 0 && item.kind < kBonusPictureSlots
                                ? bonusPictures[static_cast<std::size_t>(item.kind)].get()
                                : nullptr;
        if (picture != nullptr) {
            const auto w = static_cast<float>(TruncateToInt32(picture->GetWidth()));
            const auto h = static_cast<float>(TruncateToInt32(picture->GetHeight()));
            picture->BlitAlpha(0.0f, 0.0f, w, h, TruncateToInt16(item.x - 25.0f), TruncateToInt16(item.y + 12.0f));
        }
        // The colour is set through a static call and outlasts this item, so it goes back to
        // opaque white or later drawing could come out dark and faint.
        KGraphic::SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

bool Playfield::AllParticlesDead() const
{
    // Looks at particles alone; smoke, flames and bolts may still be live when this is true.
    return std::ranges::none_of(particles, [](const Particle& p) { return p.life > 0.0f; });
}

void Playfield::BlitSheet(const sheet::Rect& source, float x, float y, float angle, float zoom, float alpha,
                          bool flipY) const
{
    // Callers still age their effects without a sheet, so those run out unseen rather than pile
    // up.
    if (sheet == nullptr) {
        return;
    }
    sheet->BlitAlphaRectFx(static_cast<float>(source.left), static_cast<float>(source.top),
                           static_cast<float>(source.right), static_cast<float>(source.bottom), TruncateToInt16(x),
                           TruncateToInt16(y), angle, zoom, alpha, false, flipY);
}
