/*
 * Fills the table that a dropped bonus draws its kind from and maps each kind to its picture.
 * Until FillBonusDropTable runs, the table is all zeros, which reads as bonusShield, so the
 * PlayerShip constructor fills it.
 */
#include "player/Bonuses.h"

#include <algorithm>

std::array<int32_t, kBonusDropTableSize> bonusDropTable{};

namespace {

// Both ends are inclusive, hence the + 1: 5 to 9 fills five slots.
void FillRange(std::size_t first, std::size_t last, int32_t kind)
{
    std::fill(bonusDropTable.begin() + static_cast<std::ptrdiff_t>(first),
              bonusDropTable.begin() + static_cast<std::ptrdiff_t>(last) + 1, kind);
}

}  // namespace

void FillBonusDropTable()
{
    // Points go in first, so the slots no range below claims, 30 to 48, keep them.
    bonusDropTable.fill(bonusPoints);
    FillRange(0, 4, bonusShield);
    FillRange(5, 9, bonusPowerUp);
    FillRange(10, 14, bonusSpeedUp);
    FillRange(15, 19, bonusSmartBomb);
    FillRange(20, 24, bonusElectro);
    FillRange(25, 29, bonusAutoFire);
    FillRange(49, 49, bonusMaxPower);
}

const char* BonusPicturePath(int32_t kind)
{
    switch (kind) {
    case bonusShield: return "data\\gfx\\bonus\\shield.tga";
    case bonusSpeedUp: return "data\\gfx\\bonus\\speedup.tga";
    case bonusPowerUp: return "data\\gfx\\bonus\\powerup.tga";
    case bonusPoints: return "data\\gfx\\bonus\\bonus1000.tga";
    case bonusMaxPower: return "data\\gfx\\bonus\\maxpower.tga";
    case bonusSmartBomb: return "data\\gfx\\bonus\\smartbomb.tga";
    case bonusAutoFire: return "data\\gfx\\bonus\\autofire.tga";
    case bonusElectro: return "data\\gfx\\bonus\\electro.tga";
    default: return nullptr;
    }
}
