#pragma once

#include "Art.h"

namespace picturegen {

// The Controls page, its button on the options page and the sheet of key names the page cuts
// its cells from (game/shell/ControlsLayout.h places them all).
NamedMakers ControlsScreenMakers();

}  // namespace picturegen
