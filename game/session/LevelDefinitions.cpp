/*
 * Starts a level from the route's list: StartLevel looks up the keys for level n, loads the level
 * file and fills the session with fire rate, divers, background and title. When the list has no
 * such level, EndRoute closes the route instead. The title is built from levelModel, so SetTitle
 * has to run after LoadLevel.
 */
#include "session/LevelDefinitions.h"

#include <cstdio>
#include <string>

#include "audio/PlayMusic.h"
#include "player/PlayerShip.h"
#include "session/GameRandom.h"
#include "session/LevelPreparation.h"
#include "session/Session.h"
#include "session/SessionGlobals.h"
#include "system/KConfigFile.h"
#include "system/KSystem.h"

namespace {

constexpr const char* kSection = "DATA";
constexpr int32_t kTextCapacity = 260;

std::string Key(const char* letter, int32_t n)
{
    char key[32];
    std::snprintf(key, sizeof key, "%s%d", letter, n);
    return key;
}

// A text value of the level's keys; false when absent.
bool ReadText(const KConfigFile& ini, const char* letter, int32_t n, std::string& out)
{
    char value[kTextCapacity];
    if (!ini.GetString(kSection, Key(letter, n).c_str(), value, kTextCapacity)) {
        return false;
    }
    // Reached only on success; when the key is absent, out keeps its old content.
    out = value;
    return true;
}

int32_t ReadInt(const KConfigFile& ini, const char* letter, int32_t n)
{
    return ini.GetInt(kSection, Key(letter, n).c_str());
}

int32_t FireRarity(int32_t value)
{
    // The range check comes before the difficulty shift: -1 becomes 500, then 900 at difficulty 1
    // or 350 at difficulty 3.
    int32_t rate = value < 0 || value > 2000 ? 500 : value;
    if (session.difficulty == 1) {
        rate += 400;
    } else if (session.difficulty == 3) {
        rate -= 150;
    }
    return rate;
}

void EndRoute()
{
    if (session.playerShip != nullptr) {
        session.playerShip->background.scrollTarget = 0.0f;
        session.playerShip->score += kRouteBonus;
    }
    // Makes later StartLevel calls return at once, so the bonus is not added twice. The bonus goes
    // on the score before RecordBestScore runs.
    session.routeFinished = true;
    RecordBestScore();
}

void ApplyBackground(int32_t scene, int32_t speed)
{
    session.backgroundScene = scene;
    session.scrollSpeed = speed;
    if (session.playerShip == nullptr) {
        return;
    }
    Background& background = session.playerShip->background;
    // The state is set before the update below, so that call already takes the first fade-out
    // step, unless live effects hold it back.
    if (scene != background.sceneShown) {
        background.fadeState = Background::fadingOut;
    }
    background.UpdateBackground(scene, speed);
}

void SetTitle()
{
    const std::string_view name = levelModel.levelData.GetLevelName();
    // The name is a view that need not end in a zero, so its length is passed along. A title too
    // long for the buffer is cut.
    std::snprintf(session.levelTitle.data(), session.levelTitle.size(), "Level %d - %.*s", session.levelNumber,
                  static_cast<int>(name.size()), name.data());
    session.titleX = 800.0f;
    session.titlePhase = 0.0f;
    session.titleHold = 0;
}

}  // namespace

const char* RouteLevelsFile(int32_t route)
{
    switch (route) {
    case 1: return "data\\levels\\eagle\\levels.ini";
    case 2: return "data\\levels\\levels.ini";
    default: return "data\\levels\\dragon\\levels.ini";
    }
}

bool StartLevel(int32_t n)
{
    if (session.routeFinished) {
        return false;
    }
    CarryOverSurvivors(session.diveDelayRange);
    // Seeding before LoadLevel puts any draws made while loading in the new sequence.
    SeedRandom(KSystem::GetMilliseconds());
    // A fresh reader for every level: a route file that has gone missing reads as empty.
    KConfigFile ini;
    ini.Open(KSystem::MakePath(RouteLevelsFile(session.currentRoute)));
    std::string levelFile;
    const bool listed = ReadText(ini, "L", n, levelFile);
    if (!listed && n == 1) {
        // Every route has a first level: a list without one is damaged, not a route completed.
        const std::string routePath = KSystem::MakePath(RouteLevelsFile(session.currentRoute));
        KSystem::ShowError(routePath.c_str(), "this route has no level 1");
        ReportDamagedFile(routePath, "names no level 1 (L1)");
        return false;
    }
    if (!listed) {
        EndRoute();
        return false;
    }
    session.shakeTimer = 0.0f;
    const std::string levelPath = KSystem::MakePath(levelFile.c_str());
    LoadLevel(levelPath.c_str());
    session.enemyFireRate = FireRarity(ReadInt(ini, "D", n));
    const int32_t divers = ReadInt(ini, "K", n);
    // Values outside 0..100 are replaced, not clamped: 101 gives 6, while 0 stays 0.
    session.maxDivers = divers < 0 || divers > 100 ? 6 : divers;
    ApplyBackground(ReadInt(ini, "B", n), ReadInt(ini, "S", n));
    std::string music;
    // A level without a music key makes no PlayMusic call.
    if (ReadText(ini, "M", n, music)) {
        const std::string musicPath = KSystem::MakePath(music.c_str());
        PlayMusic(musicPath.c_str());
    }
    SetTitle();
    return true;
}
