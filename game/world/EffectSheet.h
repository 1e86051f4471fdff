#pragma once

// Every rectangle the game cuts from the effects sheet "data\gfx\weapons.tga", named after its
// use. The game blits `sheet::smallShot` instead of four numbers, and the picture generator draws
// each rectangle from this same table, so the art and the code cannot drift apart.
// Rectangles are (left, top, right, bottom) in sheet pixels, right and bottom exclusive, exactly
// the first four arguments of the blits. Some sprites serve two uses: they appear once here and
// each use names the same constant.
namespace sheet {

struct Rect {
    int left;
    int top;
    int right;
    int bottom;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool Contains(const Rect& other) const
    {
        return other.left >= left && other.top >= top && other.right <= right &&
               other.bottom <= bottom;
    }
    constexpr bool Overlaps(const Rect& other) const
    {
        return left < other.right && other.left < right && top < other.bottom &&
               other.top < bottom;
    }
};

// How the game blends a sprite. The sheet is switched to additive blending for the whole
// session; the normal ones are drawn after switching it back for their own blit, so they need a
// real alpha mask (eggs, shadows, clouds, the lightning bolt).
enum class Blend { additive, normal };

// The sheet's size in pixels (a power of two, so it uploads as one square texture).
inline constexpr int sheetWidth = 512;
inline constexpr int sheetHeight = 512;

// Player shots.
inline constexpr Rect needleShot{5, 33, 11, 43};
inline constexpr Rect boltShot{23, 31, 31, 50};
inline constexpr Rect missileShot{88, 7, 119, 77};
inline constexpr Rect flameShot{60, 156, 76, 187};
inline constexpr Rect rayShot{189, 17, 196, 76};
inline constexpr Rect beamShot{166, 4, 176, 175};
inline constexpr Rect shield{262, 4, 354, 96};

// Exhaust flames of aliens (flame kinds 10, 12 and 16), drawn rotated by the alien's heading.
inline constexpr Rect exhaustFlameLong{59, 425, 76, 453};
inline constexpr Rect exhaustFlameShort{22, 430, 41, 452};
inline constexpr Rect exhaustFlameWide{169, 423, 202, 435};
inline constexpr Rect smokePuff{92, 213, 99, 220};

// Enemy bullets by bullet kind.
inline constexpr Rect roundShot{142, 363, 153, 374};
inline constexpr Rect smallShot{72, 376, 78, 383};
inline constexpr Rect spinningBlade{183, 300, 205, 322};
inline constexpr Rect plasmaShot{162, 283, 177, 297};
inline constexpr Rect starShot{134, 418, 148, 434};
inline constexpr Rect enemyMissile{158, 382, 167, 410};
inline constexpr Rect aimedShot{163, 362, 169, 369};
inline constexpr Rect egg{119, 211, 134, 235};
inline constexpr Rect eggShadow{144, 211, 159, 235};
inline constexpr Rect spore{59, 313, 72, 326};
inline constexpr Rect bomb{42, 97, 57, 112};
inline constexpr Rect smokeRing{21, 304, 42, 328};
inline constexpr Rect dimCloud{229, 192, 337, 321};
inline constexpr Rect bossShot{63, 259, 80, 276};

// Particles by particle kind.
inline constexpr Rect emberSpark{60, 374, 69, 383};
inline constexpr Rect shockRing{16, 359, 50, 392};
inline constexpr Rect fireCloud{18, 267, 44, 291};
inline constexpr Rect hitSpark{97, 254, 105, 262};
inline constexpr Rect drainSpark{99, 256, 102, 259};
inline constexpr Rect explosionPuff{17, 128, 36, 148};
inline constexpr Rect flameTongue{21, 5, 32, 21};
inline constexpr Rect burstFlash{110, 134, 143, 196};
inline constexpr Rect shard{108, 376, 125, 394};
inline constexpr Rect blastWave{116, 448, 155, 487};
inline constexpr Rect eggFleck{152, 224, 155, 227};
inline constexpr Rect teleportFlash{211, 340, 354, 480};

// Weapons of the aliens and of the player's tentacles.
inline constexpr Rect tentacleBlob{21, 235, 41, 257};
inline constexpr Rect tractorRing{45, 467, 89, 492};
inline constexpr Rect chargeGlow{204, 132, 241, 170};
inline constexpr Rect cannonOrb{118, 76, 157, 117};
inline constexpr Rect laserSegment{222, 20, 252, 71};

// The lightning bolt, drawn piece by piece along its curve with normal blending.
inline constexpr Rect lightningTail{363, 168, 418, 231};
inline constexpr Rect lightningMiddle{363, 250, 416, 309};
inline constexpr Rect lightningHead{363, 327, 418, 391};
inline constexpr Rect lightningHeadGlowing{418, 327, 473, 391};

struct Entry {
    const char* name;
    Rect rect;
    Blend blend;
    const char* use;
};

// The whole table, for the generator, its review sheet and the tests.
inline constexpr Entry entries[] = {
    {"needleShot", needleShot, Blend::additive, "needle, weapon 0 and its side guns"},
    {"boltShot", boltShot, Blend::additive, "bolt, weapon 1"},
    {"missileShot", missileShot, Blend::additive, "missile, weapon 3"},
    {"flameShot", flameShot, Blend::additive, "flame, weapon 2"},
    {"rayShot", rayShot, Blend::additive, "ray, weapon 4 side guns and twin"},
    {"beamShot", beamShot, Blend::additive, "beam, weapon 4 main guns"},
    {"shield", shield, Blend::additive, "the ship's shield, centred on the ship"},
    {"exhaustFlameLong", exhaustFlameLong, Blend::additive, "exhaust flame kind 10"},
    {"exhaustFlameShort", exhaustFlameShort, Blend::additive, "exhaust flame kind 12"},
    {"exhaustFlameWide", exhaustFlameWide, Blend::additive, "exhaust flame kind 16"},
    {"smokePuff", smokePuff, Blend::additive, "smoke puff; particle kind 8 (swelling glow)"},
    {"roundShot", roundShot, Blend::additive, "enemy bullet kind 1"},
    {"smallShot", smallShot, Blend::additive, "enemy bullet kind 2; particle kind 3"},
    {"spinningBlade", spinningBlade, Blend::additive, "enemy bullet kind 3"},
    {"plasmaShot", plasmaShot, Blend::additive, "enemy bullet kind 4"},
    {"starShot", starShot, Blend::additive, "enemy bullet kind 5"},
    {"enemyMissile", enemyMissile, Blend::additive, "enemy bullet kind 6, drawn flipped"},
    {"aimedShot", aimedShot, Blend::additive, "enemy bullet kind 7"},
    {"egg", egg, Blend::normal, "enemy bullet kind 8 (egg)"},
    {"eggShadow", eggShadow, Blend::normal, "shadow of an egg, drawn in black"},
    {"spore", spore, Blend::additive, "enemy bullet kind 9 (spore)"},
    {"bomb", bomb, Blend::additive, "enemy bullet kind 10 (bomb)"},
    {"smokeRing", smokeRing, Blend::additive, "enemy bullet kind 11 (smoke ring)"},
    {"dimCloud", dimCloud, Blend::normal, "enemy bullet kind 13 (dim cloud)"},
    {"bossShot", bossShot, Blend::normal, "enemy bullet kind 14"},
    {"emberSpark", emberSpark, Blend::additive, "particle kind 0"},
    {"shockRing", shockRing, Blend::additive, "particle kind 1"},
    {"fireCloud", fireCloud, Blend::additive, "particle kinds 4, 19 and 22"},
    {"hitSpark", hitSpark, Blend::additive, "particle kind 5"},
    {"drainSpark", drainSpark, Blend::additive, "particle kind 11, inside hitSpark"},
    {"explosionPuff", explosionPuff, Blend::additive, "particle kinds 9, 21 and 23"},
    {"flameTongue", flameTongue, Blend::additive, "particle kinds 10 and 20"},
    {"burstFlash", burstFlash, Blend::additive, "particle kind 12"},
    {"shard", shard, Blend::additive, "particle kind 13"},
    {"blastWave", blastWave, Blend::additive, "particle kind 14"},
    {"eggFleck", eggFleck, Blend::additive, "particle kind 15, inside eggShadow"},
    {"teleportFlash", teleportFlash, Blend::additive, "particle kind 18"},
    {"tentacleBlob", tentacleBlob, Blend::additive, "one blob of a tentacle"},
    {"tractorRing", tractorRing, Blend::additive, "one ring of a tractor beam"},
    {"chargeGlow", chargeGlow, Blend::additive, "charge glow of kinds 16 and 22"},
    {"cannonOrb", cannonOrb, Blend::additive, "cannon orb of kind 9; bullet kind 12"},
    {"laserSegment", laserSegment, Blend::additive, "one segment of the kind-16 laser ray"},
    {"lightningTail", lightningTail, Blend::normal, "tail of a lightning bolt"},
    {"lightningMiddle", lightningMiddle, Blend::normal, "middle piece of a lightning bolt"},
    {"lightningHead", lightningHead, Blend::normal, "head of a lightning bolt; its shadow"},
    {"lightningHeadGlowing", lightningHeadGlowing, Blend::normal, "head of a young bolt"},
};

}  // namespace sheet
