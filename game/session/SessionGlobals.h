#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class PlayerShip;
class Playfield;

constexpr int32_t kRouteCount = 3;       // 1 eagle, 2 tiger, 3 dragon
constexpr int32_t kDifficultyCount = 3;  // 1 easy, 2 normal, 3 hard

// Where the level title rests once it has slid out of sight.
constexpr float kTitleGone = -800.0f;

// Best score per route (first index, route - 1) and difficulty (second index, difficulty - 1).
using HighScoreTable = std::array<std::array<int32_t, kDifficultyCount>, kRouteCount>;

// The state of the game session that every part of the play reads and writes, gathered so that
// one assignment (ResetSessionGlobals) brings it back to program start. The preferences keep
// difficulty, currentRoute and highScores between runs.
struct SessionGlobals {
    SessionGlobals();
    ~SessionGlobals();
    SessionGlobals(SessionGlobals&&) noexcept;
    SessionGlobals& operator=(SessionGlobals&&) noexcept;

    int16_t difficulty = 2;
    int16_t currentRoute = 1;
    HighScoreTable highScores = {{{1000, 1100, 1200}, {1000, 1100, 1200}, {1000, 1100, 1200}}};

    int32_t levelNumber = 1;
    bool routeFinished = false;  // the route has no next level; cleared when a game starts

    int32_t enemyFireRate = 600;      // the level's fire rarity: larger means fewer shots
    int32_t effectiveFireRate = 600;  // this frame's: a third while the screen is dimmed, >= 100
    int32_t maxDivers = 2;
    int32_t diversNow = 0;        // divers met so far in this frame's update
    int32_t diveDelayRange = 20;  // a dive delay is Random(diveDelayRange) + 30 frames
    int32_t livingAliens = 0;     // aliens counted alive so far in this frame's update

    int32_t backgroundScene = 0;  // 0 jungle, 1 sea, 2 volcano
    int32_t scrollSpeed = 0;
    float shakeTimer = 0.0f;  // frames of screen shake left

    // The level title slides in, holds and slides out; the level clock runs once it has passed
    // x 101 on its way out.
    std::array<char, 256> levelTitle{};
    float titleX = 800.0f;
    float titlePhase = 0.0f;
    int32_t titleHold = 0;

    float scoreFade = 0.0f;  // opacity of the score text

    std::unique_ptr<PlayerShip> playerShip;  // exists during a session
    std::unique_ptr<Playfield> playfield;    // exists during a session
};

extern SessionGlobals session;

void ResetSessionGlobals();

// A file of the data set that the game cannot use (it plays on without it): named on standard
// error with what is wrong with it. The first one is kept until ResetSessionGlobals; it is no
// state of the play.
void ReportDamagedFile(const std::string& path, const char* fault);
// The first file reported; empty while none was.
const std::string& FirstDamagedFile();

// The best score of a route and difficulty, or null when either is outside 1..3.
int32_t* HighScoreEntry(int32_t route, int32_t difficultyLevel);
