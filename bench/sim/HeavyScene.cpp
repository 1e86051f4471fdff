/*
 * Fills the running session with as much as its pools are asked to hold and can put that same
 * state back again and again, so repeated measurements start alike. Build fills layers, pools and
 * shots in that order and then keeps a copy of the result; Restore writes the copy over the
 * globals. The playfield and the player's ship must already exist, and Build has to come before
 * Restore, which reads the copy unchecked.
 */
#include "HeavyScene.h"

#include "graphics/KGraphic.h"
#include "player/PlayerShip.h"
#include "session/GameRandom.h"
#include "session/SessionGlobals.h"
#include "session/SpriteCatalogue.h"
#include "world/KamikazePaths.h"

namespace {

// Ordinary kinds, with the first picture the game gives each when a level is prepared.
struct KindLook {
    int32_t kind;
    int32_t picture;
};

constexpr std::array<KindLook, 12> kKinds = {{
    {3, 11}, {4, 12}, {5, 13}, {6, 7}, {7, 3}, {10, 14}, {11, 1}, {12, 17}, {13, 20}, {14, 18}, {15, 19}, {17, 27},
}};

void MakeAlien(Alien& alien, int32_t layer, int32_t slot)
{
    // The step of 7 makes neighbouring layers start on different kinds: slot 0 of layer 1 takes
    // entry 7, kind 12 with picture 17.
    const KindLook& look = kKinds[static_cast<size_t>(layer * 7 + slot) % kKinds.size()];
    const KGraphic* picture = AlienPicture(look.picture);
    alien = Alien{};
    alien.kind = look.kind;
    alien.active = 1;
    alien.freeFlight = 1;
    alien.pathPos = 99999.0f;
    alien.firstFrame = alien.lastFrame = alien.frame = look.picture;
    alien.frameDelay = 2;
    // Falls back to 40 when the catalogue has no such picture.
    alien.width = picture != nullptr ? picture->GetWidth() : 40.0f;
    alien.height = picture != nullptr ? picture->GetHeight() : 40.0f;
    // The remainder keeps x from 10 to 749. Slot 3 of layer 2 gives 10 + 82 = 92, with y at 34.
    // Previous and target positions match, so the alien starts at rest.
    alien.x = alien.prevX = alien.targetX = 10.0f + static_cast<float>((slot * 24 + layer * 5) % 740);
    alien.y = alien.prevY = alien.targetY = 10.0f + static_cast<float>(layer) * 12.0f;
    alien.hitPoints = alien.maxHitPoints = 1.0e6f;  // nothing dies: every frame is as heavy
    alien.hitInsetLeft = alien.hitInsetRight = alien.hitInsetTop = alien.hitInsetBottom = 2.0f;
    alien.pulse = 1.0f;
    alien.heading = 180.0f;
    alien.state = 1;
    alien.diveDelay = 1000000;
    // One in eight is diving along a dive path.
    if (slot % 8 == 3 && kamikaze.kamikazePathCount > 0) {
        alien.state = 2;
        alien.pathPos = 40.0f;
        // Points into the global path table and does not own it. The snapshot copies just the
        // pointer, so the table must stay in place while the scene is in use.
        alien.divePath = &kamikaze.kamikazePaths[static_cast<size_t>(slot % kamikaze.kamikazePathCount)];
    }
}

}  // namespace

// Holds copies by value, so frames that change the session cannot touch it. A field that frames
// change and that must be equal at each start needs a member here and a line in both Keep and
// Restore.
struct HeavyScene::Snapshot {
    LevelModel level;
    WorldCounters counters;
    uint32_t random = 0;
    std::array<EnemyBullet, kEnemyBulletSlots> bullets;
    std::array<PraiseText, kPraiseTextSlots> texts;
    std::array<BonusItem, kBonusItemSlots> bonuses;
    EffectPool<SmokePuff, kSmokePuffSlots> puffs;
    EffectPool<Particle, kParticleSlots> particles;
    EffectPool<ExhaustFlame, kExhaustFlameSlots> flames;
    std::array<LightningBolt, kLightningBoltSlots> bolts;
    std::array<Shot, kSmallShotSlots> smallShots;
    std::array<Shot, kFlameShotSlots> flameShots;
    std::array<Shot, kRayShotSlots> rayShots;
    std::array<Shot, kBeamShotSlots> beamShots;
    float shipX = 0.0f;
    float shipY = 0.0f;
    float power = 0.0f;
    int32_t score = 0;
};

// These stand below Snapshot because a unique_ptr can destroy its object only where the type is
// complete.
HeavyScene::HeavyScene() = default;
HeavyScene::~HeavyScene() = default;

void HeavyScene::FillLayers()
{
    levelModel.levelData.layerCount = kLayersPerLevel;
    levelModel.layerCount = kLayersPerLevel;
    levelModel.levelClock = -1.0f;
    for (int32_t i = 0; i < kLayersPerLevel; ++i) {
        LevelLayer& layer = levelModel.levelData.layers[static_cast<size_t>(i)];
        layer.startTime = 0;
        for (int32_t j = 0; j < kAliensPerLayer; ++j) {
            MakeAlien(layer.aliens[static_cast<size_t>(j)], i, j);
        }
    }
    session.titleX = -800.0f;
    session.maxDivers = 100;
}

void HeavyScene::FillPools()
{
    Playfield& playfield = *session.playfield;
    for (int32_t i = 0; i < kEnemyBulletSlots; ++i) {
        // Runs through the kinds 1 to bulletBossShot in turn. Bullet 30 would be placed at x 1110
        // % 780 = 330 and y 20 + 390 = 410, with -0.6 as its third argument.
        const int32_t kind = i % bulletBossShot + 1;
        playfield.SpawnEnemyBullet(static_cast<float>(i * 37 % 780), static_cast<float>(20 + i * 13 % 560),
                                   static_cast<float>(i % 5 - 2) * 0.3f, 0.5f, kind);
    }
    constexpr std::array<int32_t, 18> particleKinds = {0, 1, 3, 4, 5, 8, 9, 10, 12, 13, 14, 15, 18, 19, 20, 21, 22, 23};
    for (int32_t i = 0; i < kParticleSlots; ++i) {
        playfield.SpawnParticle(static_cast<float>(i * 53 % 800), static_cast<float>(i * 31 % 600),
                                particleKinds[static_cast<size_t>(i) % particleKinds.size()]);
    }
    for (int32_t i = 0; i < kSmokePuffSlots; ++i) {
        playfield.SpawnSmokePuff(static_cast<float>(i * 17 % 800), static_cast<float>(i * 29 % 600));
        playfield.SpawnExhaustFlame(static_cast<float>(i * 23 % 800), static_cast<float>(i * 19 % 600),
                                    static_cast<float>(i % 360), i % 3 == 0 ? flameLong : (i % 3 == 1 ? flameShort : flameWide));
    }
    for (int32_t i = 0; i < kLightningBoltSlots; ++i) {
        playfield.SpawnLightning();
    }
    for (int32_t i = 0; i < kPraiseTextSlots; ++i) {
        playfield.SpawnPraiseText(static_cast<float>(60 + i * 70), 200.0f);
    }
    for (int32_t i = 0; i < kBonusItemSlots; ++i) {
        // Bonus i is dropped by alien i of layer i. FillLayers must therefore have run, and
        // kBonusItemSlots must not exceed the number of layers or of aliens in a layer.
        playfield.DropBonus(levelModel.levelData.layers[static_cast<size_t>(i)].aliens[static_cast<size_t>(i)]);
    }
}

void HeavyScene::FillShots()
{
    PlayerShip& ship = *session.playerShip;
    ship.shipX = 380.0f;
    ship.shipY = 440.0f;
    ship.power = 60.0f;
    ship.shieldTime = 0.0f;
    // Wipes each slot before spawning, so shots from earlier play do not remain. Shot 20 asks for
    // x 1220 % 760 = 460 and y 60 + 80 = 140; y stays between 60 and 439, short of the ship's 440.
    const auto fill = [](std::span<Shot> pool, ShotKind kind, float vy) {
        for (size_t i = 0; i < pool.size(); ++i) {
            pool[i] = Shot{};
            SpawnShot(pool, kind, static_cast<float>(i * 61 % 760), static_cast<float>(60 + i * 23 % 380), 0.0f, vy);
        }
    };
    fill(ship.smallShots, ShotKind::needle, -6.0f);
    fill(ship.flameShots, ShotKind::flame, -8.0f);
    fill(ship.rayShots, ShotKind::ray, -5.0f);
    fill(ship.beamShots, ShotKind::beam, -6.0f);
}

void HeavyScene::Keep()
{
    // A new snapshot replaces any earlier one, so Build may be called again.
    kept = std::make_unique<Snapshot>();
    Snapshot& s = *kept;
    const Playfield& playfield = *session.playfield;
    const PlayerShip& ship = *session.playerShip;
    s.level = levelModel;
    s.counters = world;
    // Taken after all the spawning, so random numbers drawn while filling are already accounted
    // for.
    s.random = GetRandomState();
    s.bullets = playfield.enemyBullets;
    s.texts = playfield.praiseTexts;
    s.bonuses = playfield.bonusItems;
    s.puffs = playfield.smokePuffs;
    s.particles = playfield.particles;
    s.flames = playfield.exhaustFlames;
    s.bolts = playfield.lightningBolts;
    s.smallShots = ship.smallShots;
    s.flameShots = ship.flameShots;
    s.rayShots = ship.rayShots;
    s.beamShots = ship.beamShots;
    s.shipX = ship.shipX;
    s.shipY = ship.shipY;
    s.power = ship.power;
    s.score = ship.score;
}

void HeavyScene::Build()
{
    FillLayers();
    FillPools();
    FillShots();
    Keep();
}

void HeavyScene::Restore() const
{
    const Snapshot& s = *kept;
    Playfield& playfield = *session.playfield;
    PlayerShip& ship = *session.playerShip;
    // The layers' aliens and counters only: the path tables stay as they are.
    for (int32_t i = 0; i < kLayersPerLevel; ++i) {
        levelModel.levelData.layers[static_cast<size_t>(i)].aliens = s.level.levelData.layers[static_cast<size_t>(i)].aliens;
    }
    // The carry layer is not filled by Build, but frames may change it, so its aliens are put back
    // as well.
    levelModel.carryLayer.aliens = s.level.carryLayer.aliens;
    levelModel.layerCount = s.level.layerCount;
    levelModel.levelClock = s.level.levelClock;
    world = s.counters;
    // With the same random state each restored run draws the same sequence of numbers.
    SetRandomState(s.random);
    // Whole pools are assigned, so slots that were used up come back and ones filled since are
    // overwritten.
    playfield.enemyBullets = s.bullets;
    playfield.praiseTexts = s.texts;
    playfield.bonusItems = s.bonuses;
    playfield.smokePuffs = s.puffs;
    playfield.particles = s.particles;
    playfield.exhaustFlames = s.flames;
    playfield.lightningBolts = s.bolts;
    ship.smallShots = s.smallShots;
    ship.flameShots = s.flameShots;
    ship.rayShots = s.rayShots;
    ship.beamShots = s.beamShots;
    ship.shipX = s.shipX;
    ship.shipY = s.shipY;
    ship.power = s.power;
    ship.score = s.score;
}

int HeavyScene::LivingAliens()
{
    int living = 0;
    for (const LevelLayer& layer : levelModel.levelData.layers) {
        for (const Alien& alien : layer.aliens) {
            // Kinds 0 and 1 are not counted even when active. Right after Build all filled slots
            // count, since the lowest kind in kKinds is 3.
            living += alien.active != 0 && alien.kind > 1 ? 1 : 0;
        }
    }
    return living;
}
