/*
 * Gives the picture makers empty bodies and empty lists. ShipArt.cpp and SpriteCatalogue.cpp
 * define some of the same functions, so linking them together would clash.
 */
#include "Art.h"
namespace picturegen {
void MakeShip(Output&) {}
void MakeGauge(Output&) {}
void MakeBonuses(Output&) {}
const std::vector<AlienPicture>& AlienPictures() { static std::vector<AlienPicture> v; return v; }
void MakeAlienPicture(Output&, int) {}
void WriteSpriteCatalogue(Output&) {}
NamedMakers BackgroundMakers() { return {}; }
NamedMakers MenuScreenMakers() { return {}; }
NamedMakers RouteScreenMakers() { return {}; }
void MakeIcons(Output&) {}
void MakeLauncherPicture(Output&) {}
}
