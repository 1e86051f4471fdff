/*
 * Reduces the state of the running game to one hash text, by which two runs can be compared.
 * GameStateHash makes one StateHasher and passes it down through the Hash functions, which follow
 * the nesting of the data: session to ship to shots, level model to layers to aliens. Fields are
 * added one by one, so padding between members plays no part. Pointers go in as a null test or an
 * index, because addresses can differ between runs that play alike. A field added to a structure
 * must be added here by hand, or a difference in it goes unnoticed.
 */
#include "GameStateHash.h"

#include "graphics/KDisplay.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "player/Bonuses.h"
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

namespace sim {

namespace {

// Visits the container from end to end, records no longer live included. The record type is taken
// from the function passed in, which ties each pool to its own Hash function; no count is added.
template <typename Records, typename Record>
void HashEach(StateHasher& hasher, const Records& records, void (*hashOne)(StateHasher&, const Record&))
{
    for (const Record& record : records) {
        hashOne(hasher, record);
    }
}

// Pointers to aliens are hashed as the alien's place: layer * 32 + slot, the carry-over layer
// after the level's, -1 for none.
int32_t AlienPlace(const Alien* alien)
{
    if (alien == nullptr) {
        return -1;
    }
    // Gives the slot when the address lies in this layer's array and -1 otherwise. Only addresses
    // are compared; the alien itself is not read.
    const auto placeIn = [alien](const LevelLayer& layer) -> int32_t {
        const Alien* first = layer.aliens.data();
        return alien >= first && alien < first + kAliensPerLayer ? static_cast<int32_t>(alien - first) : -1;
    };
    // All layers of the fixed array are searched, not just those the level uses. An alien in layer
    // 2, slot 5 gives 2 * 32 + 5 = 69.
    for (int32_t i = 0; i < kLayersPerLevel; ++i) {
        if (const int32_t slot = placeIn(levelModel.levelData.layers[i]); slot >= 0) {
            return i * kAliensPerLayer + slot;
        }
    }
    const int32_t slot = placeIn(levelModel.carryLayer);
    // An alien in the carry-over layer gets a number above all those of the level's layers. -2
    // marks a pointer that lies in neither, which keeps it apart from the -1 for null.
    return slot >= 0 ? kLayersPerLevel * kAliensPerLayer + slot : -2;
}

// Gives the path's place in the global table, -1 for none and -2 for a pointer outside it. The
// bound is the table's capacity and not kamikazePathCount, so a place beyond the count still comes
// out as its index.
int32_t DivePathIndex(const KamikazePath* path)
{
    if (path == nullptr) {
        return -1;
    }
    const KamikazePath* first = kamikaze.kamikazePaths.data();
    return path >= first && path < first + kMaxKamikazePaths ? static_cast<int32_t>(path - first) : -2;
}

}  // namespace

// Only whether display, cursor and font are set is hashed. GameHost allocates them anew for each
// run, so their addresses could differ without any difference in play.
void HashShellGlobals(StateHasher& hasher, const ShellGlobals& shell)
{
    hasher.Add(shell.TheDisplay != nullptr);
    hasher.Add(shell.WindowedMode);
    hasher.Add(shell.UseGamepad);
    hasher.Add(shell.MenuChoice);
    hasher.Add(shell.MouseCursorPicture != nullptr);
    hasher.Add(shell.MainFont != nullptr);
}

void HashPreferenceGlobals(StateHasher& hasher, const PreferenceGlobals& values)
{
    hasher.Add(values.musicVolumePref);
    hasher.Add(values.effectsVolumePref);
}

void HashSessionGlobals(StateHasher& hasher, const SessionGlobals& globals)
{
    hasher.Add(globals.difficulty);
    hasher.Add(globals.currentRoute);
    for (const auto& route : globals.highScores) {
        hasher.Add(route);
    }
    hasher.Add(globals.levelNumber);
    hasher.Add(globals.routeFinished);
    hasher.Add(globals.enemyFireRate);
    hasher.Add(globals.effectiveFireRate);
    hasher.Add(globals.maxDivers);
    hasher.Add(globals.diversNow);
    hasher.Add(globals.diveDelayRange);
    hasher.Add(globals.livingAliens);
    hasher.Add(globals.backgroundScene);
    hasher.Add(globals.scrollSpeed);
    hasher.Add(globals.shakeTimer);
    hasher.Add(globals.levelTitle);
    hasher.Add(globals.titleX);
    hasher.Add(globals.titlePhase);
    hasher.Add(globals.titleHold);
    hasher.Add(globals.scoreFade);
    // The null test goes in before the contents, so having no ship is a state of its own and
    // nothing is read through a null pointer. The playfield below is handled the same way.
    hasher.Add(globals.playerShip != nullptr);
    if (globals.playerShip) {
        HashPlayerShip(hasher, *globals.playerShip);
    }
    hasher.Add(globals.playfield != nullptr);
    if (globals.playfield) {
        HashPlayfield(hasher, *globals.playfield);
    }
}

// The ship carries its background, its shot pools and its tentacles, so these are hashed with it.
// The last mouse position and the fire state belong in as well: two ships alike in all else could
// answer the same input differently.
void HashPlayerShip(StateHasher& hasher, const PlayerShip& ship)
{
    HashBackground(hasher, ship.background);
    hasher.Add(ship.score);
    hasher.Add(ship.power);
    hasher.Add(ship.route);
    hasher.Add(ship.shipX);
    hasher.Add(ship.shipY);
    hasher.Add(ship.velX);
    hasher.Add(ship.velY);
    hasher.Add(ship.maxSpeedX);
    hasher.Add(ship.maxSpeedY);
    hasher.Add(ship.brightness);
    hasher.Add(ship.brightnessStep);
    hasher.Add(ship.shipAngle);
    hasher.Add(ship.rescueActive);
    hasher.Add(ship.shipHeld);
    hasher.Add(ship.shipCaptured);
    hasher.Add(ship.capturedX);
    hasher.Add(ship.capturedY);
    hasher.Add(ship.capturedAngle);
    hasher.Add(ship.twinShip);
    hasher.Add(ship.shipCount);
    hasher.Add(ship.shieldTime);
    hasher.Add(ship.tentaclesOn);
    hasher.Add(ship.autoFire);
    hasher.Add(ship.weapon);
    hasher.Add(ship.sideGuns);
    hasher.Add(ship.maxShots);
    hasher.Add(ship.liveShots);
    // Not the shot index: it is made anew in every world update.
    HashEach(hasher, ship.smallShots, HashShot);
    HashEach(hasher, ship.flameShots, HashShot);
    HashEach(hasher, ship.rayShots, HashShot);
    HashEach(hasher, ship.beamShots, HashShot);
    HashEach(hasher, ship.tentacles, HashTentacle);
    hasher.Add(ship.lastMouseX);
    hasher.Add(ship.lastMouseY);
    hasher.Add(ship.fireWasDown);
    hasher.Add(ship.fireRepeat);
    hasher.Add(ship.firePressed);
    hasher.Add(ship.twinRaysLeft);
    hasher.Add(ship.warningCounter);
    hasher.Add(ship.deathCounter);
}

// The live field is added with the rest and does not gate them, so a spent shot's old position
// still counts. Two runs match only if they also left the same values in their free slots.
void HashShot(StateHasher& hasher, const Shot& shot)
{
    hasher.Add(shot.live);
    hasher.Add(shot.x);
    hasher.Add(shot.y);
    hasher.Add(shot.vx);
    hasher.Add(shot.vy);
    hasher.Add(shot.strength);
    hasher.Add(shot.damage);
    hasher.Add(shot.height);
    hasher.Add(shot.width);
    hasher.Add(shot.srcX1);
    hasher.Add(shot.srcY1);
    hasher.Add(shot.srcX2);
    hasher.Add(shot.srcY2);
    hasher.Add(shot.terminalVy);
    hasher.Add(shot.followShip);
}

void HashTentacle(StateHasher& hasher, const Tentacle& tentacle)
{
    hasher.Add(tentacle.endX);
    hasher.Add(tentacle.endY);
    hasher.Add(tentacle.wanderX);
    hasher.Add(tentacle.wanderY);
    hasher.Add(tentacle.phase);
    hasher.Add(tentacle.intensity);
    hasher.Add(tentacle.phaseSpeed);
    // The target is turned into a place in the global levelModel, so this hash depends on that
    // model even though it is not passed in. Runs aiming at the same slot agree although their
    // aliens may lie at different addresses.
    hasher.Add(AlienPlace(tentacle.target));
}

// The pictures count only as set or not; their contents do not enter the hash.
void HashBackground(StateHasher& hasher, const Background& background)
{
    hasher.Add(background.backgroundPicture != nullptr);
    hasher.Add(background.overlayPicture != nullptr);
    hasher.Add(background.sceneShown);
    hasher.Add(background.fadeState);
    hasher.Add(background.fadeLevel);
    hasher.Add(background.scrollTarget);
    hasher.Add(background.scrollSpeedNow);
    hasher.Add(background.underwater);
    hasher.Add(background.lavaScene);
}

// The offsets live in a global of their own and not in the ship's Background, which is why
// GameStateHash adds them separately.
void HashBackgroundScroll(StateHasher& hasher, const BackgroundScroll& scroll)
{
    hasher.Add(scroll.mainOffset);
    hasher.Add(scroll.overlayOffset);
    hasher.Add(scroll.lavaPhase);
}

void HashPlayfield(StateHasher& hasher, const Playfield& playfield)
{
    hasher.Add(playfield.sheet != nullptr);
    hasher.Add(playfield.praiseFont != nullptr);
    hasher.Add(playfield.liveEffectCount);
    HashEach(hasher, playfield.enemyBullets, HashEnemyBullet);
    HashEach(hasher, playfield.praiseTexts, HashPraiseText);
    HashEach(hasher, playfield.bonusItems, HashBonusItem);
    // One flag per slot, in slot order, so it matters which pictures are loaded and not just how
    // many.
    for (const auto& picture : playfield.bonusPictures) {
        hasher.Add(picture != nullptr);
    }
    // The records only: the pools' marks change no spawn and no update.
    HashEach(hasher, playfield.smokePuffs, HashSmokePuff);
    HashEach(hasher, playfield.particles, HashParticle);
    HashEach(hasher, playfield.exhaustFlames, HashExhaustFlame);
    HashEach(hasher, playfield.lightningBolts, HashLightningBolt);
}

// Velocity and timer go in beside the position, so two bullets at the same point but on different
// courses are told apart now, before they have moved apart.
void HashEnemyBullet(StateHasher& hasher, const EnemyBullet& bullet)
{
    hasher.Add(bullet.x);
    hasher.Add(bullet.y);
    hasher.Add(bullet.vx);
    hasher.Add(bullet.vy);
    hasher.Add(bullet.life);
    hasher.Add(bullet.angle);
    hasher.Add(bullet.kind);
    hasher.Add(bullet.timer);
    hasher.Add(bullet.damage);
}

void HashPraiseText(StateHasher& hasher, const PraiseText& text)
{
    hasher.Add(text.x);
    hasher.Add(text.y);
    hasher.Add(text.alpha);
    hasher.Add(text.textIndex);
}

void HashBonusItem(StateHasher& hasher, const BonusItem& item)
{
    hasher.Add(item.alive);
    hasher.Add(item.kind);
    hasher.Add(item.x);
    hasher.Add(item.y);
}

void HashSmokePuff(StateHasher& hasher, const SmokePuff& puff)
{
    hasher.Add(puff.x);
    hasher.Add(puff.y);
    hasher.Add(puff.life);
}

// Effects are hashed as fully as bullets. A change in how they are spawned therefore alters the
// hash even when ship, aliens and bullets stay the same.
void HashParticle(StateHasher& hasher, const Particle& particle)
{
    hasher.Add(particle.x);
    hasher.Add(particle.y);
    hasher.Add(particle.lifeStep);
    hasher.Add(particle.vx);
    hasher.Add(particle.vy);
    hasher.Add(particle.life);
    hasher.Add(particle.angle);
    hasher.Add(particle.scale);
    hasher.Add(particle.fadeRate);
    hasher.Add(particle.kind);
}

void HashExhaustFlame(StateHasher& hasher, const ExhaustFlame& flame)
{
    hasher.Add(flame.x);
    hasher.Add(flame.y);
    hasher.Add(flame.life);
    hasher.Add(flame.angle);
    hasher.Add(flame.kind);
}

// The points are passed whole and not cut to pointCount, so values left beyond the current count
// still take part.
void HashLightningBolt(StateHasher& hasher, const LightningBolt& bolt)
{
    hasher.Add(bolt.active);
    hasher.Add(bolt.age);
    hasher.Add(bolt.reachStart);
    hasher.Add(bolt.reachGrowth);
    hasher.Add(bolt.reach);
    hasher.Add(bolt.phase);
    hasher.Add(bolt.swayRate);
    hasher.Add(bolt.startX);
    hasher.Add(bolt.startY);
    hasher.Add(bolt.bendX);
    hasher.Add(bolt.bendY);
    hasher.Add(bolt.endX);
    hasher.Add(bolt.endY);
    hasher.Add(bolt.pointCount);
    hasher.Add(bolt.pointX);
    hasher.Add(bolt.pointY);
    hasher.Add(bolt.pointAngle);
}

// A layer count appears here and again inside levelData; both are added, as they are separate
// fields that could drift apart. The carry-over layer goes through the same function as the
// level's own layers.
void HashLevelModel(StateHasher& hasher, const LevelModel& model)
{
    HashLevelData(hasher, model.levelData);
    hasher.Add(model.layerCount);
    hasher.Add(model.levelClock);
    HashLevelLayer(hasher, model.carryLayer);
}

// Header and editor fields are included, so level data that was read differently shows up even
// before it has had an effect on play.
void HashLevelData(StateHasher& hasher, const LevelData& level)
{
    hasher.Add(level.headerWord0);
    hasher.Add(level.editorText);
    hasher.Add(level.headerWords1);
    hasher.Add(level.timelineStart);
    hasher.Add(level.headerWord5);
    hasher.Add(level.levelName);
    hasher.Add(level.layerCount);
    // Covers every layer in the array, whatever layerCount says, so leftovers in unused layers are
    // part of the hash.
    HashEach(hasher, level.layers, HashLevelLayer);
}

void HashLevelLayer(StateHasher& hasher, const LevelLayer& layer)
{
    hasher.Add(layer.layerWord0);
    hasher.Add(layer.startTime);
    hasher.Add(layer.editorData);
    hasher.Add(layer.layerWord1);
    hasher.Add(layer.wavePraise);
    hasher.Add(layer.layerWords2);
    HashEach(hasher, layer.aliens, HashAlien);
    hasher.Add(layer.segmentCount);
    // As with the layers, all segments are hashed; segmentCount is one more value and not a limit.
    HashEach(hasher, layer.segments, HashPathSegment);
    // The table is built from the segments; its length says whether it was built.
    hasher.Add(layer.pathPoints.size());
}

void HashPathSegment(StateHasher& hasher, const PathSegment& segment)
{
    hasher.Add(segment.spare0);
    hasher.Add(segment.startX);
    hasher.Add(segment.startY);
    hasher.Add(segment.control1X);
    hasher.Add(segment.control1Y);
    hasher.Add(segment.endX);
    hasher.Add(segment.endY);
    hasher.Add(segment.control2X);
    hasher.Add(segment.control2Y);
}

// The spare fields are hashed like the others, so a stray write into one shows. Timers and
// counters matter as much as the position: a delay that is off by one is caught now rather than
// when it runs out.
void HashAlien(StateHasher& hasher, const Alien& alien)
{
    hasher.Add(alien.kind);
    hasher.Add(alien.spare4);
    hasher.Add(alien.spare8);
    hasher.Add(alien.x);
    hasher.Add(alien.y);
    hasher.Add(alien.prevX);
    hasher.Add(alien.prevY);
    hasher.Add(alien.targetX);
    hasher.Add(alien.targetY);
    hasher.Add(alien.spare36);
    hasher.Add(alien.spare40);
    hasher.Add(alien.diveCount);
    hasher.Add(alien.vx);
    hasher.Add(alien.vy);
    hasher.Add(alien.actionTimer);
    hasher.Add(alien.width);
    hasher.Add(alien.height);
    hasher.Add(alien.hitPoints);
    hasher.Add(alien.maxHitPoints);
    hasher.Add(alien.pathPos);
    hasher.Add(alien.freeFlight);
    hasher.Add(alien.active);
    hasher.Add(alien.spare82);
    hasher.Add(alien.state);
    hasher.Add(alien.heading);
    hasher.Add(alien.spare92);
    hasher.Add(alien.direction);
    hasher.Add(alien.spare100);
    hasher.Add(alien.pulseStep);
    hasher.Add(alien.pulse);
    hasher.Add(alien.phase);
    hasher.Add(alien.skipTarget);
    hasher.Add(alien.modeFlag);
    hasher.Add(alien.frame);
    hasher.Add(alien.lastFrame);
    hasher.Add(alien.firstFrame);
    hasher.Add(alien.frameDelay);
    hasher.Add(alien.frameCounter);
    hasher.Add(alien.modeCounter);
    hasher.Add(alien.specialFlag);
    hasher.Add(alien.specialFlagNext);
    hasher.Add(alien.diveDelay);
    hasher.Add(alien.hitInsetLeft);
    hasher.Add(alien.hitInsetRight);
    hasher.Add(alien.hitInsetTop);
    hasher.Add(alien.hitInsetBottom);
    hasher.Add(alien.drawAngle);
    hasher.Add(alien.spare172);
    hasher.Add(alien.spare188);
    // The index is looked up in the global kamikaze table, so it means the same path only while
    // that table holds the same paths in both runs. Of the table itself, only the count is hashed,
    // in HashMachine.
    hasher.Add(DivePathIndex(alien.divePath));
}

// These counters lie outside the ship and the playfield, so no other function here reaches them.
// Leaving one out could hide a difference until it acts on something else.
void HashWorldCounters(StateHasher& hasher, const WorldCounters& counters)
{
    hasher.Add(counters.laserHumVolume);
    hasher.Add(counters.quietFrames);
    hasher.Add(counters.eggCounter);
    hasher.Add(counters.trailCounter);
    hasher.Add(counters.smokeSpin);
    hasher.Add(counters.damageSmokeCounter);
    hasher.Add(counters.bossShotCounter);
    hasher.Add(counters.bossBurstCounter);
    hasher.Add(counters.bossBounceCount);
    hasher.Add(counters.spinShotCounter);
    hasher.Add(counters.beamLength);
    hasher.Add(counters.beamWobble);
    hasher.Add(counters.beamRetracting);
    hasher.Add(counters.pumpVolume);
    hasher.Add(counters.octopusVolume);
}

// Adds what lies outside the session and the level. The random state gives away a run that drew
// one number more or fewer, even before the draw has a visible effect.
void HashMachine(StateHasher& hasher)
{
    hasher.Add(GetRandomState());
    const platform::Backends& machine = platform::Current();
    // A missing clock counts as 0. As the time itself is hashed, runs match only when their clocks
    // agree: the manual clock with the same start value allows that, while on the real clock two
    // otherwise equal games would hardly match.
    hasher.Add(machine.clock != nullptr ? machine.clock->Milliseconds() : 0u);
    hasher.Add(displayState.lastFrameEnd);
    hasher.Add(kamikaze.kamikazePathCount);
    hasher.Add(bonusDropTable);
    hasher.Add(spriteCatalogue.alienLife);
}

// Compare hashes taken at the same point of the frame, since an update changes many of these
// values. Keep the order of the calls if hashes from before a change are to stay comparable.
std::string GameStateHash()
{
    StateHasher hasher;
    HashMachine(hasher);
    HashShellGlobals(hasher, shellGlobals);
    HashPreferenceGlobals(hasher, preferences);
    HashSessionGlobals(hasher, session);
    HashBackgroundScroll(hasher, backgroundScroll);
    HashLevelModel(hasher, levelModel);
    HashWorldCounters(hasher, world);
    return hasher.Hex();
}

}  // namespace sim
