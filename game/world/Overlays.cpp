/*
 * Steps and draws what lies over the playfield each frame: falling bonus items, particles,
 * lightning bolts and praise texts. DrawOverlays sets the order and restarts liveEffectCount, and
 * each update both advances its slots and draws them, so skipping a call freezes those effects. A
 * slot whose life, alpha, alive or active field has run down to zero is passed over. Bonuses and
 * praise texts also change the ship, and bolts spawn enemy bullets, so game rules run here along
 * with the drawing.
 */
#include "world/Overlays.h"

#include <algorithm>
#include <cmath>

#include "graphics/KFont.h"
#include "graphics/KGraphic.h"
#include "player/PlayerShip.h"
#include "session/GameRandom.h"
#include "session/Heading.h"
#include "session/SessionGlobals.h"
#include "session/Truncate.h"
#include "shell/SoundBank.h"
#include "system/KSystem.h"
#include "world/Collisions.h"
#include "world/Playfield.h"
#include "world/WorldUpdate.h"

const std::array<const char*, kPraiseWordCount> kPraiseWords = {
    "Cool!", "Yeah!", "Awesome!", "WOW!", "WooWooOO!", "Great!",
    "Good Job!", "Perfect!", "Brilliant!", "Well done!", "Fantastic!", "Super!",
};

namespace {

// What a particle shows this frame.
struct ParticleLook {
    const sheet::Rect* source = nullptr;
    float angle = 0.0f;
    float zoom = 1.0f;
    float alpha = 1.0f;
};

void Move(Particle& p, float divisor = 1.0f)
{
    p.x += p.vx / divisor;
    p.y += p.vy / divisor;
}

void Spin(Particle& p, float degrees)
{
    p.angle += degrees;
}

// One frame of a particle by its kind, then how it is drawn. Some decrements are double-precision
// constants: the float life is then lowered in double and rounded back, as the fades were tuned.
// Kinds that are never spawned show nothing.
ParticleLook StepParticle(Particle& p)
{
    switch (p.kind) {
    case particleEmber:
        p.life -= 0.02f;
        Move(p);
        p.vy -= 0.01f;
        return {&sheet::emberSpark, 0.0f, p.scale + p.life, p.life};
    // Life climbs by lifeStep until it passes 0.5, then drops by 0.1 a frame while the ring keeps
    // widening. Its opacity is half its life, so it peaks at a little over a quarter.
    case particleShockRing:
        p.scale += 0.2f;
        p.life += p.lifeStep;
        if (p.life > 0.5f) {
            p.lifeStep = -0.1f;
        }
        Spin(p, 4.0f);
        return {&sheet::shockRing, p.angle, p.scale, p.life / 2.0f};
    case particleSpark:
        p.life -= p.fadeRate;
        Move(p);
        return {&sheet::smallShot, 0.0f, 1.0f, p.life};
    case particleFireCloud:
        p.life -= p.fadeRate;
        Move(p);
        Spin(p, 8.0f);
        return {&sheet::fireCloud, p.angle, p.life + 1.0f, p.life};
    case particleHitSpark:
        p.life -= 2.0f * p.fadeRate;
        Move(p);
        return {&sheet::hitSpark, 0.0f, 1.0f, p.life};
    // The zoom follows life, so the glow shrinks as it fades: life 1 gives 30, life 0 gives 2.
    case particleSwellingGlow:
        p.life -= 0.021f;
        Move(p);
        Spin(p, 12.0f);
        return {&sheet::smokePuff, p.angle, 28.0f * p.life + 2.0f, p.life};
    case particlePuff:
        p.life = static_cast<float>(p.life - 0.026);
        Move(p, 2.0f);
        Spin(p, 6.0f);
        return {&sheet::explosionPuff, p.angle, p.life + 1.0f, p.life};
    case particleFlameTongue:
        p.life = static_cast<float>(p.life - 0.046);
        p.x += 1.5f * p.vx;
        p.y += p.vy / 2.0f;
        Spin(p, 6.0f);
        return {&sheet::flameTongue, p.angle, p.life + 1.0f, p.life};
    case particleDrainSpark:
        p.life -= 0.06f;
        Move(p);
        p.vy += 0.1f;
        return {&sheet::drainSpark, 0.0f, 1.0f, p.life};
    case particleBurstFlash:
        p.life -= 0.05f;
        p.scale += 0.05f;
        return {&sheet::burstFlash, 0.0f, p.scale, p.life / 1.2f};
    // The angle comes from life and not from Spin, so the shard turns once while life falls from 1
    // to 0.
    case particleShard:
        p.life -= p.fadeRate;
        Move(p);
        return {&sheet::shard, 360.0f * p.life, p.scale + p.life, p.life};
    // Runs the other way from the kinds whose zoom falls with life: the zoom grows from 3 at life
    // 1 to 6 at life 0, in about 22 frames.
    case particleBlastWave:
        p.life = static_cast<float>(p.life - 0.046);
        Spin(p, 7.0f);
        return {&sheet::blastWave, p.angle, 3.0f * (1.0f - p.life) + 3.0f, p.life};
    case particleEggFleck:
        p.life -= 2.0f * p.fadeRate;
        Move(p, 3.0f);
        return {&sheet::eggFleck, 0.0f, 1.0f, p.life};
    case particleTeleportFlash:
        p.scale += 0.5f;
        p.life -= 0.05f;
        return {&sheet::teleportFlash, 0.0f, p.scale, p.life / 1.5f};
    case particleRisingSmoke:
        p.life = static_cast<float>(p.life - 0.036);
        p.x += p.vx / 1.5f;
        // The absolute value makes the smoke rise whichever sign its vertical speed was given.
        p.y -= std::fabs(p.vy);
        Spin(p, 6.0f);
        return {&sheet::fireCloud, p.angle, p.life + 1.0f, p.life / 2.0f};
    case particleRisingFlame:
        p.life = static_cast<float>(p.life - 0.046);
        p.x += p.vx / 1.5f;
        p.y -= std::fabs(p.vy);
        Spin(p, 6.0f);
        return {&sheet::flameTongue, p.angle, p.life + 1.0f, p.life};
    case particleSlowPuff:
        p.life = static_cast<float>(p.life - 0.01);
        Move(p, 2.0f);
        Spin(p, 6.0f);
        return {&sheet::explosionPuff, p.angle, p.life + 1.0f, p.life};
    case particleBigFireCloud:
        p.life -= 0.008f;
        Move(p);
        Spin(p, 8.0f);
        return {&sheet::fireCloud, p.angle, 4.0f * p.life + 1.0f, p.life};
    case particleBigPuff:
        p.life = static_cast<float>(p.life - 0.01);
        Move(p, 2.0f);
        Spin(p, 6.0f);
        return {&sheet::explosionPuff, p.angle, 4.0f * p.life + 1.0f, p.life};
    default:
        // Zero life gives up the slot, and the empty look makes UpdateParticles draw nothing.
        p.life = 0.0f;
        return {};
    }
}

// A screen point for the big bursts, y drawn first.
void SpawnAtRandomPoint(Playfield& playfield, int32_t kind)
{
    const auto y = static_cast<float>(Random(600));
    const auto x = static_cast<float>(Random(800));
    playfield.SpawnParticle(x, y, kind);
}

void ClearEnemyBullets(Playfield& playfield)
{
    for (EnemyBullet& bullet : playfield.enemyBullets) {
        bullet.life = 0.0f;
    }
}

// Fills the screen with 102 bursts, hurts the aliens through SmartBombDamage, then wipes the enemy
// bullets. With the wipe last, a bullet added by the damage step would go too.
void DetonateSmartBomb(Playfield& playfield)
{
    PlaySound(soundBank.elephantevil);
    PlaySound(soundBank.explowolf);
    PlaySound(soundBank.snakedead);
    for (int i = 0; i < 51; ++i) {
        SpawnAtRandomPoint(playfield, particleBigFireCloud);
        SpawnAtRandomPoint(playfield, particleBigPuff);
    }
    SmartBombDamage();
    ClearEnemyBullets(playfield);
}

// Wipes the enemy bullets as the smart bomb does, but makes no damage call; its flash and glows
// are centred on the ship.
void DischargeElectro(Playfield& playfield, const PlayerShip& ship)
{
    PlaySound(soundBank.weirdxplo);
    PlaySound(soundBank.teleport);
    playfield.SpawnParticle(ship.shipX + 10.0f, ship.shipY + 10.0f, particleTeleportFlash);
    for (int i = 0; i < 11; ++i) {
        playfield.SpawnParticle(ship.shipX + 20.0f, ship.shipY + 20.0f, particleSwellingGlow);
    }
    ClearEnemyBullets(playfield);
}

void ApplyBonus(Playfield& playfield, PlayerShip& ship, int32_t kind)
{
    switch (kind) {
    // The shield is set, not added to, so taking a second one refills it to 150. The speed and
    // power bonuses do add up.
    case bonusShield: ship.shieldTime = 150.0f; break;
    case bonusSpeedUp:
        ship.maxSpeedX += 0.5f;
        ship.maxSpeedY += 0.5f;
        break;
    case bonusPowerUp: ship.power += 20.0f; break;
    case bonusPoints: ship.score += 1000; break;
    case bonusMaxPower: ship.power += 100.0f; break;
    case bonusSmartBomb: DetonateSmartBomb(playfield); break;
    case bonusAutoFire: ship.autoFire = 1; break;
    case bonusElectro: DischargeElectro(playfield, ship); break;
    default: break;
    }
}

// False while there is no ship, so the effects then behave as they do above water.
bool IsUnderwater()
{
    return session.playerShip != nullptr && session.playerShip->background.underwater != 0;
}

// The curve of a bolt sampled from its tail to its head; false when the bolt has run off the
// bottom of the screen.
bool SampleBolt(Playfield& playfield, LightningBolt& bolt, bool underwater)
{
    // The tail starts at reachGrowth, which UpdateLightning has just raised by 0.004. With
    // reachStart 0.3 and growth 0.104, t runs from 0.104 to 0.4 in steps of 0.03: 10 samples, of
    // which 8 are stored.
    float t = bolt.reachGrowth;
    float sway = bolt.phase;
    float angle = 0.0f;
    float previousX = bolt.bendX;
    float previousY = bolt.bendY;
    int32_t samples = 0;
    int32_t stored = 0;
    const KVector2 start{bolt.startX, bolt.startY};
    const KVector2 end{bolt.endX, bolt.endY};
    while (t <= bolt.reach) {
        // The sway moves on with each sample, so the bend point shifts by up to 100 pixels either
        // way along the bolt and the curve wriggles. Since phase moves on each frame too, the
        // wriggle travels.
        sway += bolt.swayRate;
        const KVector2 control{bolt.bendX + 100.0f * std::cos(sway), bolt.bendY};
        KVector2 point;
        KSystem::QuadBezier(&point, end, control, start, t);
        const auto px = static_cast<float>(point.x);
        const auto py = static_cast<float>(point.y);
        ++samples;
        // The first two samples are never stored. They give the third a true direction, as the
        // first angle is measured from the bend point and not from the curve. Either of them below
        // the screen means that the tail has left it, which ends the bolt.
        if (samples <= 2) {
            if (py > 600.0f) {
                return false;
            }
        } else if (stored < kLightningPoints) {
            bolt.pointX[static_cast<std::size_t>(stored)] = px;
            bolt.pointY[static_cast<std::size_t>(stored)] = py;
            // The angle was worked out on the previous pass, between the two samples before this
            // one. It looks back towards the tail, so half a turn is added to face forwards.
            bolt.pointAngle[static_cast<std::size_t>(stored)] = angle + 180.0f;
            // Holds the index of the last stored point, not the number of points: 8 stored points
            // leave 7 here, and DrawBolt takes that as the head.
            bolt.pointCount = static_cast<float>(stored);
            ++stored;
            // The sound serves as the timer for the eggs: while it plays, no more are laid.
            // Testing for the third sample places them at the tail and allows one batch a frame,
            // and a tail at y 450 or lower makes the sound without eggs.
            if (samples == 3 && !IsSoundPlaying(soundBank.oeuf) && !underwater) {
                PlaySound(soundBank.oeuf);
                if (py < 450.0f) {
                    for (int i = 0; i < 5; ++i) {
                        const auto eggY = py + static_cast<float>(Random(30));
                        const auto eggX = px + static_cast<float>(Random(30));
                        playfield.SpawnEnemyBullet(eggX, eggY, 0.0f, 0.0f, bulletEgg);
                    }
                }
            }
        }
        angle = static_cast<float>(HeadingFromDirection(previousX - px, previousY - py));
        previousX = px;
        previousY = py;
        // Stops after the first point below the screen, which is already stored, so the head is
        // drawn just past the edge.
        if (py > 600.0f) {
            break;
        }
        t += 0.03f;
    }
    return true;
}

void FireFromBoltHead(Playfield& playfield, float headX, float headY)
{
    // A fire rate of 200 gives odds of 20, so the head fires on about one frame in 20. The test
    // for zero comes first so that Random is not called with an empty range.
    const int32_t odds = session.enemyFireRate / 10;
    if (odds <= 0 || Random(odds) != 1) {
        return;
    }
    PlaySound(soundBank.laserguntiny2);
    // Sideways speed runs from about -2.3 to 2.2, against a fixed 2.2 downwards.
    const float vx = static_cast<float>(Random(100) - 50) / 22.0f;
    playfield.SpawnEnemyBullet(headX + 20.0f, headY + 30.0f, vx, 2.2f, bulletSmall);
}

// Tail, middle pieces and head; the shadow is the same in black with the plain head.
void DrawBolt(Playfield& playfield, LightningBolt& bolt, bool shadow)
{
    const auto piece = [&](const sheet::Rect& source, int32_t index) {
        // Clamped so that a head index outside the point arrays still reads a valid entry.
        const auto i = static_cast<std::size_t>(std::clamp(index, 0, kLightningPoints - 1));
        if (shadow) {
            KGraphic::SetColor(0.0f, 0.0f, 0.0f, 0.2f);
        }
        playfield.BlitSheet(source, bolt.pointX[i], bolt.pointY[i], bolt.pointAngle[i], 1.0f, 1.0f);
    };
    piece(sheet::lightningTail, 0);
    const int32_t head = TruncateToInt32(bolt.pointCount);
    // Runs from the head back towards the tail and leaves out both ends, which have pictures of
    // their own. The head is drawn last, over the middle pieces.
    for (int32_t i = head - 1; i >= 1; --i) {
        piece(sheet::lightningMiddle, i);
    }
    if (shadow) {
        piece(sheet::lightningHead, head);
        return;
    }
    // Ageing and firing belong to the visible pass alone, so the shadow pass does not double them.
    // From age 0 the head glows, and may fire, for 49 frames.
    bolt.age += 4.0f;
    if (bolt.age < 200.0f) {
        piece(sheet::lightningHeadGlowing, head);
        const auto i = static_cast<std::size_t>(std::clamp(head, 0, kLightningPoints - 1));
        FireFromBoltHead(playfield, bolt.pointX[i], bolt.pointY[i]);
    } else {
        piece(sheet::lightningHead, head);
    }
}

}  // namespace

void Playfield::DrawOverlays()
{
    UpdateBonusItems();
    // Reset after the bonus items, which are not counted; particles, bolts and praise texts add to
    // it below.
    liveEffectCount = 0;
    UpdateParticles();
    // Under water the bolts are neither moved nor drawn, but they stay active and carry on from
    // the same place afterwards.
    if (!IsUnderwater()) {
        for (int32_t i = 0; i < kLightningBoltSlots; ++i) {
            UpdateLightning(i);
        }
    }
    UpdatePraiseTexts();
}

void Playfield::UpdateParticles()
{
    for (Particle& particle : particles.InUse()) {
        if (particle.life <= 0.0f) {
            continue;
        }
        ++liveEffectCount;
        const ParticleLook look = StepParticle(particle);
        if (look.source != nullptr) {
            BlitSheet(*look.source, particle.x, particle.y, look.angle, look.zoom, look.alpha);
        }
    }
}

void Playfield::UpdatePraiseTexts()
{
    PlayerShip* ship = session.playerShip.get();
    for (PraiseText& text : praiseTexts) {
        if (text.alpha <= 0.0f) {
            continue;
        }
        ++liveEffectCount;
        // Above 0.9 the value is a timer, since the text is drawn fully opaque until then. A text
        // starting at 1.2 holds for about 100 frames, then fades out in about 45.
        text.alpha -= text.alpha >= 0.9f ? 0.003f : 0.02f;
        if (ship != nullptr) {
            // Paid on each frame for each visible text, so two texts at once pay double.
            ship->score += 5;
            ship->power += 0.025f;
        }
        KGraphic::SetColor(1.0f, 1.0f, 1.0f, text.alpha <= 0.9f ? text.alpha : 1.0f);
        const auto word = static_cast<std::size_t>(std::clamp(text.textIndex, 0, kPraiseWordCount - 1));
        praiseFont->DrawString(kPraiseWords[word], TruncateToInt16(text.x), TruncateToInt16(text.y), 0);
        // Back to opaque white, so that the fade does not tint what is drawn next.
        KGraphic::SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

void Playfield::UpdateBonusItems()
{
    PlayerShip* ship = session.playerShip.get();
    for (BonusItem& item : bonusItems) {
        if (item.alive <= 0.0f) {
            continue;
        }
        // A kind without a picture gets a box of zero size and is not drawn, yet it still falls
        // and can still be caught.
        KGraphic* picture = item.kind >= 0 && item.kind < kBonusPictureSlots
                                ? bonusPictures[static_cast<std::size_t>(item.kind)].get()
                                : nullptr;
        const float w = picture != nullptr ? static_cast<float>(TruncateToInt32(picture->GetWidth())) : 0.0f;
        const float h = picture != nullptr ? static_cast<float>(TruncateToInt32(picture->GetHeight())) : 0.0f;
        // Built before the fall, so the catch is tested where the item stood at the start of the
        // frame.
        const HitBox itemBox{item.x, item.y, item.x + w, item.y + h};
        item.y += 2.0f;
        if (item.y > 600.0f) {
            item.alive = 0.0f;
        } else if (picture != nullptr) {
            picture->BlitAlpha(0.0f, 0.0f, w, h, TruncateToInt16(item.x), TruncateToInt16(item.y));
        }
        if (ship != nullptr && BoxesOverlap(ShipBox(ship->shipX, ship->shipY), itemBox)) {
            PlaySound(soundBank.gotbonus);
            ApplyBonus(*this, *ship, item.kind);
            item.alive = 0.0f;
        }
    }
}

void Playfield::UpdateLightning(int32_t index)
{
    if (index < 0 || index >= kLightningBoltSlots) {
        return;
    }
    LightningBolt& bolt = lightningBolts[static_cast<std::size_t>(index)];
    if (bolt.active == 0) {
        return;
    }
    ++liveEffectCount;
    bolt.phase += 0.05f;
    // The head leads the tail by about reachStart until it is held at 1. The tail keeps advancing
    // after that, so the bolt shortens into its end point.
    bolt.reach = bolt.reachStart + bolt.reachGrowth;
    bolt.reachGrowth += 0.004f;
    if (bolt.reach > 1.0f) {
        bolt.reach = 1.0f;
    }
    if (sheet != nullptr) {
        sheet->SetBlendMode(true);
    }
    const bool underwater = IsUnderwater();
    // Sampled once for both passes, so the shadow and the bolt share the same points.
    if (!SampleBolt(*this, bolt, underwater)) {
        bolt.active = 0;
    } else {
        if (!underwater) {
            // The shadow is the same bolt under a shifted view. Colour and view must both be
            // restored before the visible pass, or the bolt would be drawn dark and out of place.
            KGraphic::SetView(-37.5f, 12.0f, 0.0f, 1.0f, false);
            DrawBolt(*this, bolt, true);
        }
        KGraphic::SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        KGraphic::ResetView();
        DrawBolt(*this, bolt, false);
    }
    // Blending is switched off on both outcomes, so a bolt that has just ended does not leave it
    // on for later drawing.
    if (sheet != nullptr) {
        sheet->SetBlendMode(false);
    }
}
