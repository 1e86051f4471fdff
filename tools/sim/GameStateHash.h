#pragma once

#include <string>

#include "StateHasher.h"

class Background;
class PlayerShip;
class Playfield;
struct Alien;
struct BackgroundScroll;
struct BonusItem;
struct EnemyBullet;
struct ExhaustFlame;
struct LevelData;
struct LevelLayer;
struct LevelModel;
struct LightningBolt;
struct Particle;
struct PathSegment;
struct PreferenceGlobals;
struct PraiseText;
struct SessionGlobals;
struct ShellGlobals;
struct Shot;
struct SmokePuff;
struct Tentacle;
struct WorldCounters;

namespace sim {

// The hash of the whole game state: every field of the session globals, the player ship, the
// playfield, the level model and the world counters, the random generator's state and the
// clock. Two runs that play alike have the same hash; any change of behaviour changes it.
std::string GameStateHash();

// One function per owner of state. A field added to one of these structs goes into its
// function here (the coverage test in tests/sim names the struct whose size changed).
void HashShellGlobals(StateHasher& hasher, const ShellGlobals& shell);
void HashPreferenceGlobals(StateHasher& hasher, const PreferenceGlobals& preferences);
void HashSessionGlobals(StateHasher& hasher, const SessionGlobals& session);
void HashPlayerShip(StateHasher& hasher, const PlayerShip& ship);
void HashShot(StateHasher& hasher, const Shot& shot);
void HashTentacle(StateHasher& hasher, const Tentacle& tentacle);
void HashBackground(StateHasher& hasher, const Background& background);
void HashBackgroundScroll(StateHasher& hasher, const BackgroundScroll& scroll);
void HashPlayfield(StateHasher& hasher, const Playfield& playfield);
void HashEnemyBullet(StateHasher& hasher, const EnemyBullet& bullet);
void HashPraiseText(StateHasher& hasher, const PraiseText& text);
void HashBonusItem(StateHasher& hasher, const BonusItem& item);
void HashSmokePuff(StateHasher& hasher, const SmokePuff& puff);
void HashParticle(StateHasher& hasher, const Particle& particle);
void HashExhaustFlame(StateHasher& hasher, const ExhaustFlame& flame);
void HashLightningBolt(StateHasher& hasher, const LightningBolt& bolt);
void HashLevelModel(StateHasher& hasher, const LevelModel& model);
void HashLevelData(StateHasher& hasher, const LevelData& level);
void HashLevelLayer(StateHasher& hasher, const LevelLayer& layer);
void HashPathSegment(StateHasher& hasher, const PathSegment& segment);
void HashAlien(StateHasher& hasher, const Alien& alien);
void HashWorldCounters(StateHasher& hasher, const WorldCounters& counters);
// The random generator, the clock and the frame pacing, and the tables that sessions fill.
void HashMachine(StateHasher& hasher);

}  // namespace sim
