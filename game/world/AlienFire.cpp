#include "world/AlienFire.h"

#include "player/PlayerShip.h"
#include "session/GameRandom.h"
#include "session/SessionGlobals.h"

namespace {

// The sideways spread of a shot. It is drawn on every call, whether or not the alien fires, so
// the random sequence does not depend on which kinds are on the field.
float DrawSpread()
{
    return static_cast<float>(Random(100) - 50) / 22.0f;
}

}  // namespace

void FireAlienWeapons(Alien* alien)
{
    // Nobody fires while the ship is held.
    if (alien == nullptr || session.playerShip == nullptr || session.playerShip->shipHeld != 0) {
        return;
    }
    DrawSpread();
}
