/*
 * Holds the one session object and the name of the first damaged file, which sits outside the
 * session but is cleared along with it.
 */
#include "session/SessionGlobals.h"

#include <cstdio>

#include "player/PlayerShip.h"
#include "world/Playfield.h"

SessionGlobals session;

namespace {

std::string firstDamagedFile;

}  // namespace

// Defined here because destroying or moving the unique_ptr members needs the full PlayerShip and
// Playfield types, which the header merely declares.
SessionGlobals::SessionGlobals() = default;
SessionGlobals::~SessionGlobals() = default;
SessionGlobals::SessionGlobals(SessionGlobals&&) noexcept = default;
SessionGlobals& SessionGlobals::operator=(SessionGlobals&&) noexcept = default;

void ResetSessionGlobals()
{
    session = SessionGlobals{};
    firstDamagedFile.clear();
}

void ReportDamagedFile(const std::string& path, const char* fault)
{
    std::fprintf(stderr, "quorvex: %s: %s\n", path.c_str(), fault);
    if (firstDamagedFile.empty()) {
        firstDamagedFile = path;
    }
}

const std::string& FirstDamagedFile()
{
    return firstDamagedFile;
}

int32_t* HighScoreEntry(int32_t route, int32_t difficultyLevel)
{
    if (route < 1 || route > kRouteCount || difficultyLevel < 1 || difficultyLevel > kDifficultyCount) {
        return nullptr;
    }
    // Route 2 at difficulty 3 is entry [1][2].
    return &session.highScores[static_cast<std::size_t>(route - 1)][static_cast<std::size_t>(difficultyLevel - 1)];
}
