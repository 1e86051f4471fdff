#include "Art.h"
namespace picturegen {
NamedMakers RouteScreenMakers() { return {}; }
void MakeIcons(Output&) {}
void MakeLauncherPicture(Output&) {}
}
