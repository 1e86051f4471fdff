/*
 * Writes the state of the running game as JSON text, one line per Write call. Write has TraceLine
 * read the ship and the playfield through the global session, then appends the result to the file;
 * TraceLine needs no file and can be used by itself. Write errors are collected in failed rather
 * than reported at once, so the caller learns of them from Close.
 */
#include "FrameTrace.h"

#include <array>

#include "JsonText.h"
#include "player/PlayerShip.h"
#include "session/SessionGlobals.h"
#include "world/Playfield.h"

namespace sim {

namespace {

// Indexed by bullet kind, so the order must follow the kind values; the empty first entry keeps
// "round" at index 1.
constexpr std::array<const char*, bulletBossShot + 1> kBulletNames = {
    "",      "round", "small",     "blade",    "plasma",    "star",    "missile", "aimed",
    "egg",   "spore", "bomb",      "smokeRing", "fireball", "dimCloud", "bossShot",
};

std::string BulletsByKind(const Playfield& playfield)
{
    std::array<int32_t, bulletBossShot + 2> counts{};  // the last entry counts unknown kinds
    for (const EnemyBullet& bullet : playfield.enemyBullets) {
        if (bullet.life > 0.0f) {
            // The range check keeps an odd kind from indexing outside counts; such bullets come
            // out as "other".
            const bool known = bullet.kind >= bulletRound && bullet.kind <= bulletBossShot;
            ++counts[known ? bullet.kind : bulletBossShot + 1];
        }
    }
    JsonObject object;
    for (int32_t kind = bulletRound; kind <= bulletBossShot; ++kind) {
        if (counts[kind] > 0) {
            object.Add(kBulletNames[kind], counts[kind]);
        }
    }
    if (counts.back() > 0) {
        object.Add("other", counts.back());
    }
    return object.Text();
}

// The caller supplies the test for a live record, since the pools mark it in different fields:
// life for particles, alive for bonus items.
template <typename Pool, typename Live>
int32_t CountLive(const Pool& pool, Live live)
{
    int32_t count = 0;
    for (const auto& record : pool) {
        count += live(record) ? 1 : 0;
    }
    return count;
}

}  // namespace

std::string TraceLine(int64_t frame, Screen screen)
{
    JsonObject line;
    line.Add("frame", frame).Add("screen", ScreenName(screen)).Add("level", session.levelNumber);
    const PlayerShip* ship = session.playerShip.get();
    const Playfield* playfield = session.playfield.get();
    // Without a ship or a playfield the same keys are written with zeros, false or an empty
    // object, so a reader finds the same top-level keys in every line.
    line.Add("score", ship ? ship->score : 0)
        .Add("power", ship ? static_cast<double>(ship->power) : 0.0)
        .Add("livingAliens", session.livingAliens)
        .Add("diversNow", session.diversNow)
        .Add("shipX", ship ? static_cast<double>(ship->shipX) : 0.0)
        .Add("shipY", ship ? static_cast<double>(ship->shipY) : 0.0)
        .Add("twinShip", ship && ship->twinShip != 0)
        .Add("shipCaptured", ship && ship->shipCaptured != 0)
        .Add("shipHeld", ship && ship->shipHeld != 0);
    if (playfield != nullptr) {
        line.AddRaw("bullets", BulletsByKind(*playfield))
            .Add("particles", CountLive(playfield->particles, [](const Particle& p) { return p.life > 0.0f; }))
            .Add("bonuses", CountLive(playfield->bonusItems, [](const BonusItem& b) { return b.alive > 0.0f; }));
    } else {
        line.AddRaw("bullets", "{}").Add("particles", 0).Add("bonuses", 0);
    }
    return line.Text();
}

FrameTrace::~FrameTrace()
{
    Close();
}

bool FrameTrace::Open(const std::string& path, std::string& error)
{
    file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

void FrameTrace::Write(int64_t frame, Screen screen)
{
    if (file == nullptr) {
        return;
    }
    const std::string line = TraceLine(frame, screen);
    // Once set, failed stays set, whatever later writes do.
    failed |= std::fputs(line.c_str(), file) < 0 || std::fputc('\n', file) == EOF;
}

bool FrameTrace::Close()
{
    if (file != nullptr) {
        // Closing flushes buffered text, so a full disk may show up only here. Clearing the
        // pointer lets the destructor call Close again after the caller did.
        failed |= std::fclose(file) != 0;
        file = nullptr;
    }
    return !failed;
}

}  // namespace sim
