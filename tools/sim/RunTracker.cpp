#include "RunTracker.h"

#include <algorithm>

#include "player/PlayerShip.h"
#include "session/SessionGlobals.h"
#include "world/Playfield.h"

namespace sim {

namespace {

// The ship waits this many frames after blowing up before the game-over screen opens.
constexpr int32_t kDeathFramesBeforeGameOver = 100;

}  // namespace

const char* ScreenName(Screen screen)
{
    switch (screen) {
    case Screen::session: return "session";
    case Screen::pause: return "pause";
    case Screen::gameOver: return "game over";
    case Screen::congratulations: return "congratulations";
    case Screen::menu: return "menu";
    }
    return "session";
}

Screen RunTracker::ScreenFromState() const
{
    const PlayerShip* ship = session.playerShip.get();
    if (ship == nullptr || session.playfield == nullptr) {
        return Screen::menu;
    }
    // The death counter runs from the first frame without power; the game-over screen opens when
    // it passes its delay and runs with the counter back at 0.
    if (ship->power <= 0.0f && (ship->deathCounter == 0 || ship->deathCounter > kDeathFramesBeforeGameOver)) {
        return Screen::gameOver;
    }
    if (session.routeFinished && session.playfield->AllParticlesDead()) {
        return Screen::congratulations;
    }
    return paused ? Screen::pause : Screen::session;
}

void RunTracker::FollowShip()
{
    const PlayerShip& ship = *session.playerShip;
    const bool alive = ship.power > 0.0f;
    if (shipWasAlive && !alive) {
        ++stats.shipLosses;
    }
    shipWasAlive = alive;
    stats.score = ship.score;
}

std::optional<LevelSeed> RunTracker::Observe(int64_t frames, uint32_t clock)
{
    stats.frames = frames;
    const Screen before = screen;
    screen = ScreenFromState();
    if (screen == Screen::menu) {
        paused = false;
        lastLevel = 0;  // a new game starts at its first level again
        return std::nullopt;
    }
    stats.sessionSeen = true;
    FollowShip();
    // Once the route is over the world finds its empty level complete every frame and the level
    // number runs on, but no level starts any more.
    if (stats.routeFinished) {
        return std::nullopt;
    }
    stats.routeFinished = session.routeFinished;
    const int32_t level = session.levelNumber;
    const bool continued = before == Screen::gameOver && screen != Screen::gameOver;
    if (continued) {
        ++stats.continues;
    }
    if (lastLevel != 0 && level > lastLevel) {
        stats.levelsCleared += level - lastLevel;
    }
    const bool levelStarted = level != lastLevel || continued;
    lastLevel = level;
    // After the route's last level the level number points past it.
    stats.levelReached = std::max(stats.levelReached, session.routeFinished ? level - 1 : level);
    // Every level start seeds the generator, also the one that finds the route at its end.
    if (!levelStarted) {
        return std::nullopt;
    }
    return LevelSeed{frames - 1, level, clock};
}

void RunTracker::NextInput(const FrameInput& input)
{
    if (input.Holds(keyP) && (screen == Screen::session || screen == Screen::pause)) {
        paused = !paused;
    }
}

}  // namespace sim
