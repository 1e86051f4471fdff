#pragma once

#include "Output.h"

#include <cairo.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The drawing operations of the picture set, one group per source file.
namespace picturegen {

using Maker = std::function<void(Output&)>;
using NamedMakers = std::vector<std::pair<std::string, Maker>>;

// FontSheets.cpp
void MakeMainFont(Output& out);
void MakeRouteFont(Output& out);
void MakePraiseFont(Output& out);

// EffectSheetArt.cpp
void MakeEffectSheet(Output& out);

// ShipArt.cpp
void MakeShip(Output& out);
// The ship in its 46 x 70 box, nose up; bank -1 rolls left, 1 right (also used by the icons).
void DrawPlayerShip(cairo_t* cr, double bank);
void MakeGauge(Output& out);

// BonusArt.cpp
void MakeBonuses(Output& out);

// AlienArt.cpp: the pictures of the sprite catalogue.
struct AlienPicture {
    int number;        // picture number, A<number> in sprites.ini
    const char* file;  // file name under data/sprites
    const char* kinds; // which alien kinds show it
    int width;
    int height;
};
const std::vector<AlienPicture>& AlienPictures();
void MakeAlienPicture(Output& out, int number);

// SpriteCatalogue.cpp
void WriteSpriteCatalogue(Output& out);

// BackgroundArt.cpp
NamedMakers BackgroundMakers();

// MenuScreens.cpp: main menu, options, game over, driver notice.
NamedMakers MenuScreenMakers();
// The game's name in its lettering, centred on x (also on the launcher picture).
void DrawGameLogo(cairo_t* cr, const std::string& name, double x, double baseline, double size);
// RouteScreens.cpp: route selection and congratulations.
NamedMakers RouteScreenMakers();

// IconArt.cpp
void MakeIcons(Output& out);
void MakeLauncherPicture(Output& out);

}  // namespace picturegen
