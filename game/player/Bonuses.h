#pragma once

#include <array>
#include <cstdint>

// The bonus kinds a destroyed alien may leave, and the table a dropped bonus draws its kind from.
enum BonusKind : int32_t {
    bonusShield = 0,
    bonusSpeedUp = 1,
    bonusPowerUp = 2,
    bonusPoints = 3,  // 1000 points
    bonusMaxPower = 4,
    bonusSmartBomb = 5,
    bonusAutoFire = 6,
    bonusElectro = 7,
};

constexpr int32_t kBonusKindCount = 8;
constexpr int32_t kBonusPictureSlots = 10;  // 8 and 9 stay empty
constexpr int32_t kBonusDropTableSize = 50;

// A dropped bonus takes the kind at a random index: points 19 in 50, maximum power 1 in 50,
// every other kind 5 in 50.
extern std::array<int32_t, kBonusDropTableSize> bonusDropTable;

void FillBonusDropTable();

// The picture of a bonus kind as a game path, or null for a kind without one.
const char* BonusPicturePath(int32_t kind);
