#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "GeneratedDataFixture.h"
#include "world/EnemyBullets.h"
#include "world/Playfield.h"

// A level with one wave of every kind that rests in the formation and dives, played through the
// session loop on the generated data set, headless or in the real window. The aliens come in
// along their paths to two rows, the ship keeps low and sweeps to and fro under them, and the
// test watches each kind fly in, settle, sway, dive and fire, and the bullets hit; then the
// captor's beam takes the ship and shooting the captor wins it back as the twin; then an egg is
// shot down and the bonus of the shot-down bonus alien is caught.
class EveryKindScenario : public GeneratedDataFixture {
public:
    // One wave each, in layer order; the captor (kind 2) in the middle of the lower row.
    static constexpr std::array<int32_t, 17> kKinds = {3, 4, 5, 6, 7, 10, 11, 12, 13, 2, 14, 15, 16, 17, 18, 20, 21};

protected:
    // What was seen of the wave of one kind.
    struct KindRecord {
        bool entered = false;
        bool settled = false;
        bool dived = false;
        bool fired = false;
        bool swayed = false;
        // The span of x about one place of rest: swaying, it moves from one side to the other.
        float restAnchorX = -1e9f;
        float restLeft = 0.0f;
        float restRight = 0.0f;
    };

    explicit EveryKindScenario(bool realWindow);

    // The whole run, with its checks.
    void PlayEveryKindLevel();
    // Writes the level, the route and the dive paths, and begins the session.
    void BeginEveryKindLevel();
    // Watches until every kind has done all it does, or the frames run out.
    void WatchTheAliens(int frameLimit);
    // The captor's beam takes the ship; shooting the captor frees it as the twin.
    void LetTheCaptorTakeTheShipAndWinItBack(int frameLimit);
    // An egg or spore shot down by a needle; the bonus alien shot and its bonus caught.
    void ShootDownAnEggAndCatchABonus(int frameLimit);

    // One session frame with the gauge kept full; false once the session has ended.
    bool Frame();
    Alien& WaveOf(int32_t kind);

    std::array<KindRecord, kKinds.size()> seen{};
    int bulletHits = 0;
    int frames = 0;
    bool twinWon = false;
    bool eggShotDown = false;
    bool bonusCaught = false;

private:
    void Observe();
    void AttributeNewBullets();
    void SweepTheShip();
    void KeepClearOfBeams();
    void AimNeedleAt(const Alien& alien);

    struct Place {
        float x;
        float y;
    };

    // The bullets' lives and the waves' places at the start of the frame, to tell new bullets
    // and where they came from.
    std::array<float, kEnemyBulletSlots> lastLife{};
    std::array<Place, kKinds.size()> lastPlaces{};
    float sweepStep = 2.0f;
    bool captorShot = false;
};
