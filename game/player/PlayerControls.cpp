#include <algorithm>

#include "graphics/KGraphic.h"
#include "input/KControls.h"
#include "player/ControlBindings.h"
#include "player/PlayerShip.h"

// The ship's controls: the mouse places it, the movement keys (or the stick) steer it with a
// little inertia, and fire repeats while held.

namespace {

constexpr int32_t kFireRepeat = 20;
constexpr int32_t kAutoFireRepeat = 10;
// Speed toward a limit while pushed, back toward 0 by 1 a frame while not.
void Accelerate(float& velocity, bool less, bool more, float limit)
{
    if (less) {
        velocity = std::max(velocity - 1.0f, -limit);
    }
    if (more) {
        velocity = std::min(velocity + 1.0f, limit);
    }
    if (!less && !more) {
        if (velocity > 0.0f) {
            velocity = std::max(velocity - 1.0f, 0.0f);
        } else if (velocity < 0.0f) {
            velocity = std::min(velocity + 1.0f, 0.0f);
        }
    }
}

}  // namespace

void PlayerShip::Control()
{
    if (power <= 0.0f || shipAngle != 0.0f || (rescueActive == 1 && shipHeld == 1)) {
        return;
    }
    if (KControls::IsKeyDown(KKey::LeftShift) && KControls::IsKeyDown(KKey::NumpadAdd)) {
        power += 0.5f;
    }
    if (KControls::IsKeyDown(KKey::LeftShift) && KControls::IsKeyDown(KKey::NumpadSubtract)) {
        power -= 0.5f;
    }
    const bool left = IsActionDown(Action::MoveLeft);
    const bool right = IsActionDown(Action::MoveRight);
    const bool up = IsActionDown(Action::MoveUp);
    const bool down = IsActionDown(Action::MoveDown);
    const bool fire = IsActionDown(Action::Fire);
    float speedFactor = 1.0f;
    SteerWithMouse(speedFactor);
    CountFire(fire);
    SteerWithKeys(left, right, up, down, speedFactor);
}

// A mouse that moved places the ship at the pointer and doubles the keys' speed limit.
void PlayerShip::SteerWithMouse(float& speedFactor)
{
    int32_t x = KControls::GetMouseX();
    int32_t y = KControls::GetMouseY();
    if (x == lastMouseX && y == lastMouseY) {
        return;
    }
    speedFactor = 2.0f;
    const int32_t keptX = std::clamp(x, 0, 799);
    const int32_t keptY = std::clamp(y, 0, 599);
    if (keptX != x || keptY != y) {
        KControls::SetMousePos(keptX, keptY);
    }
    x = KControls::GetMouseX();
    y = KControls::GetMouseY();
    shipX = static_cast<float>(x);
    if (route != 2) {
        shipY = static_cast<float>(y);
    }
    lastMouseX = x;
    lastMouseY = y;
}

// A press fires at once; held, fire counts as released for one frame every 21 frames (11 with
// auto-fire), so it shoots again.
void PlayerShip::CountFire(bool fireDown)
{
    if (!fireDown) {
        fireRepeat = 0;
        fireWasDown = false;
        return;
    }
    if (!fireWasDown) {
        firePressed = true;
    }
    fireWasDown = true;
    fireRepeat += 1;
    if (fireRepeat > (autoFire != 0 ? kAutoFireRepeat : kFireRepeat)) {
        fireRepeat = 0;
        fireWasDown = false;
    }
}

void PlayerShip::SteerWithKeys(bool left, bool right, bool up, bool down, float speedFactor)
{
    Accelerate(velX, left, right, maxSpeedX * speedFactor);
    Accelerate(velY, up, down, maxSpeedY * speedFactor);
    shipX += velX;
    if (route != 2) {
        shipY = std::clamp(shipY + velY, 0.0f, kLowestShipY);
    }
    const float width = shipPicture != nullptr ? shipPicture->GetWidth() : 0.0f;
    const float rightEdge = 800.0f - width - (twinShip != 0 ? kTwinOffset : 0.0f);
    shipX = std::min(std::max(shipX, 0.0f), rightEdge);
}
