#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "player/PlayerShots.h"
#include "session/Background.h"
#include "world/ShotIndex.h"
#include "world/Tentacles.h"

class KGraphic;
struct Alien;
struct EnemyBullet;

// The player's side of a session: the ship and its controls, the power gauge that is at once its
// life and its weapon level, the score, the shield, the twin ship, the shots, the tentacles and
// the scrolling background, whose pictures it owns.
class PlayerShip {
public:
    static constexpr float kTwinOffset = 41.0f;  // the twin flies this far to the right
    static constexpr float kRoute2Height = 486.0f;
    static constexpr float kLowestShipY = 486.0f;

    PlayerShip();
    ~PlayerShip();
    PlayerShip(const PlayerShip&) = delete;
    PlayerShip& operator=(const PlayerShip&) = delete;

    // A fresh ship for the route: score 0, starting power, no shots, background fading in.
    void Reset(int16_t forRoute);

    // Once per frame, in this order within the session's frame.
    void Control();
    void DrawAndFire();
    void UpdateShots();  // moves, frees and draws the shots
    void FireTentacles();
    // Gauge, weapon choice and destruction; true when the player left at the game-over screen.
    bool CheckPower();

    // Ship and shots against one alien, and the one place where a dying alien pays out.
    void CollideWithAlien(Alien* alien);
    void DestroyAlien(Alien* alien);
    // An egg or spore shot down by the first of the ship's shots that touches it.
    void ShootDownBullet(EnemyBullet* bullet);
    // The burst of the ship (or of its twin) blowing up.
    void ExplodeShip(bool atTwin);
    // The twin is shot away; the ship flies on alone, and a rescue under way is lost with it.
    void LoseTwin();

    void UpdateTentacles(bool fire);
    // One frame of a kind-2 alien's tractor beam on the ship: 0 when the ship is not in the
    // beam, else the held ship's angle.
    float PullIntoBeam(Alien* alien);
    // The captured ship hanging under its captor, and its shadow.
    void DrawCapturedShip(float x, float y, float angle, const Alien* alien);
    void DrawCapturedShipShadow(float x, float y, float angle, const Alien* alien);
    // Once its captor is shot, the captured ship flies to its place beside the ship and becomes
    // the twin; meanwhile the ship takes no input and the aliens hold their fire.
    void FlyFreedShip();

    std::unique_ptr<KGraphic> shipPicture;   // three 46 x 70 frames: level, right, left
    std::unique_ptr<KGraphic> gaugePicture;  // the power gauge's bar
    std::unique_ptr<KGraphic> shotsPicture;  // the effects sheet, drawn additively
    Background background;

    int32_t score = 0;
    float power = 20.0f;  // 0..100: life and weapon level
    int16_t route = 1;
    float shipX = 400.0f;  // top-left
    float shipY = 430.0f;
    float velX = 0.0f;  // keyboard speed
    float velY = 0.0f;
    float maxSpeedX = 3.0f;
    float maxSpeedY = 3.0f;
    float brightness = 1.0f;  // red tint of the background, 0.5..1
    float brightnessStep = 0.0f;
    float shipAngle = 0.0f;  // nonzero while a tractor beam turns the ship over
    uint8_t rescueActive = 0;
    uint8_t shipHeld = 0;  // a beam holds the ship, or the freed ship flies back
    uint8_t shipCaptured = 0;
    float capturedX = 0.0f;  // where the captured ship was last drawn, or where the freed one flies
    float capturedY = 0.0f;
    float capturedAngle = 0.0f;
    uint8_t twinShip = 0;
    int32_t shipCount = 1;
    float shieldTime = 0.0f;
    uint8_t tentaclesOn = 0;
    uint8_t autoFire = 0;

    uint8_t weapon = 0;
    uint8_t sideGuns = 0;
    int32_t maxShots = 4;
    int32_t liveShots = 1;  // small shots alive after the last update, counted from 1
    std::array<Shot, kSmallShotSlots> smallShots{};  // pool A
    std::array<Shot, kFlameShotSlots> flameShots{};  // pool B
    std::array<Shot, kRayShotSlots> rayShots{};      // pool C
    std::array<Shot, kBeamShotSlots> beamShots{};    // pool D
    ShotIndex shotIndex;  // built for the world update

    std::array<Tentacle, kTentacleSlots> tentacles{};

    // Control state kept between frames.
    int32_t lastMouseX = -1;
    int32_t lastMouseY = -1;
    bool fireWasDown = false;
    int32_t fireRepeat = 0;
    bool firePressed = false;  // fire counted as pressed in this frame's controls
    bool twinRaysLeft = false;  // the twin's rays alternate between the two ships
    int32_t warningCounter = 0;
    int32_t deathCounter = 0;

private:
    void SteerWithMouse(float& speedFactor);
    void SteerWithKeys(bool left, bool right, bool up, bool down, float speedFactor);
    void CountFire(bool fireDown);
    void DrawShip();
    void UpdateShield();
    void DrawShield();
    void ChooseWeapon(float gauge);
    void DrawGauge();

    void FireWeapon();
    void FireNeedlesOrBolts(ShotKind kind);
    void FireMissile();
    void FireFlames();
    void FireRaysAndBeams();
    bool AllowsShot() const;
    void UpdateShotPools();
    void DrawShots();
};
