#pragma once

#include <cstdint>

// The levels of a route come from its levels.ini, section DATA: for level n, Ln names the level
// file, Dn the fire rarity, Kn the most divers, Bn the background scene, Sn its scroll speed and
// Mn the music.

// The route's levels.ini as a game path: route 1 eagle, 2 tiger, any other dragon.
const char* RouteLevelsFile(int32_t route);

// Sets up level n of the current route (session.levelNumber must already be n). False when
// nothing was started: the route was already over, or it has no level n, in which case the
// route ends here with the 50000-point bonus; but a route without a level 1 is damaged data,
// said in the message box and reported (ReportDamagedFile), and nothing ends or is recorded.
bool StartLevel(int32_t n);

// The end-of-route bonus.
constexpr int32_t kRouteBonus = 50000;
