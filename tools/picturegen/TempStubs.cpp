#include "Art.h"
namespace picturegen {
void MakeBonuses(Output&) {}
NamedMakers MenuScreenMakers() { return {}; }
NamedMakers RouteScreenMakers() { return {}; }
void MakeIcons(Output&) {}
void MakeLauncherPicture(Output&) {}
}
