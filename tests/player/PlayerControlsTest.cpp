/*
 * Drives PlayerShip::Control frame by frame with simulated keys, mouse and gamepad, and reads back
 * the position, speed and fire flag it leaves on the ship. One call stands for one frame, so the
 * repeat rates and accelerations below are counts of calls. The constructor spends one call on the
 * starting pointer position, so that later mouse changes count as movement. Nothing here draws or
 * spawns shots; the tests stop at firePressed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GameFixture.h"
#include "input/KControls.h"
#include "player/PlayerShip.h"
#include "session/SessionGlobals.h"
#include "shell/ShellGlobals.h"

namespace {

class PlayerControlsTest : public GameFixture {
protected:
    PlayerControlsTest()
    {
        CreateSessionObjects();
        Ship().Control();  // the first reading takes the pointer where the reset put it
    }

    // The frames (1-based) on which held fire counts as a press.
    std::vector<int> FiringFrames(int frames)
    {
        std::vector<int> fired;
        for (int frame = 1; frame <= frames; ++frame) {
            Ship().Control();
            if (Ship().firePressed) {
                fired.push_back(frame);
                // Takes the press back after noting it, so a flag left over from an earlier frame
                // is not counted again.
                Ship().firePressed = false;
            }
        }
        return fired;
    }
};

TEST_F(PlayerControlsTest, HeldFireShootsAtOnceThenEvery21Frames)
{
    Press(KKey::Space);
    // 1 + 21 = 22, then 43, then 64, so the run ends exactly on the fourth shot.
    EXPECT_EQ(FiringFrames(64), (std::vector<int>{1, 22, 43, 64}));
}

TEST_F(PlayerControlsTest, AutoFireRepeatsEvery11Frames)
{
    Ship().autoFire = 1;
    SetMouse(400, 300, true);
    EXPECT_EQ(FiringFrames(34), (std::vector<int>{1, 12, 23, 34}));
}

TEST_F(PlayerControlsTest, ReleasingFireRestartsTheRepeat)
{
    Press(KKey::Z);
    // Ten frames fall inside the wait of 21, so only the first press shows.
    EXPECT_EQ(FiringFrames(10), (std::vector<int>{1}));
    Press(KKey::Z, false);
    EXPECT_TRUE(FiringFrames(3).empty());
    Press(KKey::LeftControl);
    // A new press fires on its first frame instead of waiting out the rest of the old delay, and
    // the count of 21 starts from there.
    EXPECT_EQ(FiringFrames(22), (std::vector<int>{1, 22}));
}

TEST_F(PlayerControlsTest, MouseThatMovedPlacesTheShip)
{
    SetMouse(250, 333);
    Ship().Control();
    EXPECT_EQ(Ship().shipX, 250.0f);
    EXPECT_EQ(Ship().shipY, 333.0f);
    SetMouse(-40, 900);
    Ship().Control();
    EXPECT_EQ(KControls::GetMouseX(), 0) << "the pointer is pulled back into the window";
    EXPECT_EQ(KControls::GetMouseY(), 599);
    EXPECT_EQ(Ship().shipX, 0.0f);
    EXPECT_EQ(Ship().shipY, 486.0f) << "never below the lowest line";
}

TEST_F(PlayerControlsTest, KeysAccelerateToTheLimitAndCoastBackToRest)
{
    Press(KKey::Right);
    std::vector<float> speeds;
    for (int i = 0; i < 5; ++i) {
        Ship().Control();
        speeds.push_back(Ship().velX);
    }
    // The speed grows by 1 a frame and stops at the limit of 3.
    EXPECT_EQ(speeds, (std::vector<float>{1, 2, 3, 3, 3}));
    Press(KKey::Right, false);
    Ship().Control();
    EXPECT_EQ(Ship().velX, 2.0f);
    Ship().Control();
    Ship().Control();
    // From 2 the speed falls to 1 and then 0. This extra frame shows that it stops there and does
    // not swing to the other side.
    Ship().Control();
    EXPECT_EQ(Ship().velX, 0.0f);
}

TEST_F(PlayerControlsTest, MovingTheMouseDoublesTheKeyLimitForThatFrame)
{
    Press(KKey::Left);
    for (int frame = 0; frame < 8; ++frame) {
        SetMouse(400 + frame, 300);
        Ship().Control();
    }
    // Twice the limit of 3, reached because the pointer moves one pixel in each frame of the loop.
    EXPECT_EQ(Ship().velX, -6.0f);
    Ship().Control();  // the mouse is still
    // The doubled limit ends with the movement: the speed is cut from 6 to 3 in one frame rather
    // than coasting down.
    EXPECT_EQ(Ship().velX, -3.0f);
}

TEST_F(PlayerControlsTest, SpeedUpBonusesRaiseTheLimit)
{
    Ship().maxSpeedY += 0.5f;
    Press(KKey::Down);
    for (int i = 0; i < 6; ++i) {
        Ship().Control();
    }
    // The limit is 3 + 0.5, so steps of 1 would overshoot it and the speed is held at 3.5.
    EXPECT_EQ(Ship().velY, 3.5f);
}

TEST_F(PlayerControlsTest, RouteTwoKeepsTheShipAtItsHeight)
{
    Ship().Reset(2);
    Ship().Control();
    ASSERT_EQ(Ship().shipY, 486.0f);
    // The pointer may still set the ship's x on route 2, but its y of 100 must be ignored, as must
    // the Up key below.
    SetMouse(300, 100);
    Ship().Control();
    Press(KKey::Up);
    for (int i = 0; i < 10; ++i) {
        Ship().Control();
    }
    EXPECT_EQ(Ship().shipX, 300.0f);
    EXPECT_EQ(Ship().shipY, 486.0f);
}

TEST_F(PlayerControlsTest, ShipStaysOnScreenAndLeavesRoomForItsTwin)
{
    SetMouse(790, 300);
    Ship().Control();
    EXPECT_EQ(Ship().shipX, 800.0f - 46.0f);
    Ship().twinShip = 1;
    // One pixel further than before, because the pointer places the ship only when it has moved.
    SetMouse(791, 300);
    Ship().Control();
    EXPECT_EQ(Ship().shipX, 800.0f - 46.0f - 41.0f);
}

TEST_F(PlayerControlsTest, NoControlWhileDestroyedHeldOrTurnedByABeam)
{
    // Moves the pointer away from the ship with the button down, and tells whether the ship
    // neither moved nor fired. The last check below expects false, which shows that the probe can
    // detect a ship under control.
    const auto frozen = [&] {
        const float x = Ship().shipX;
        SetMouse(static_cast<int>(x) + 50, 200, true);
        Ship().Control();
        return Ship().shipX == x && !Ship().firePressed;
    };
    Ship().power = 0.0f;
    EXPECT_TRUE(frozen());
    // Each cause is undone before the next is set, so each one is shown to freeze the ship by
    // itself.
    Ship().power = 20.0f;
    Ship().shipAngle = 4.0f;
    EXPECT_TRUE(frozen());
    Ship().shipAngle = 0.0f;
    Ship().rescueActive = 1;
    Ship().shipHeld = 1;
    EXPECT_TRUE(frozen());
    Ship().shipHeld = 0;
    EXPECT_FALSE(frozen()) << "only both flags together hold the ship";
}

TEST_F(PlayerControlsTest, ShiftWithNumpadPlusAndMinusTunesThePower)
{
    Press(KKey::LeftShift);
    Press(KKey::NumpadAdd);
    Ship().Control();
    EXPECT_EQ(Ship().power, 20.5f);
    Press(KKey::NumpadAdd, false);
    Press(KKey::NumpadSubtract);
    Ship().Control();
    Ship().Control();
    // Each frame changes the power by 0.5: 20 to 20.5 above, then two steps down to 19.5.
    EXPECT_EQ(Ship().power, 19.5f);
}

TEST_F(PlayerControlsTest, GamepadSteersAndFiresOnlyWhenChosen)
{
    headless.input.PlugJoystick(0, true);
    ASSERT_TRUE(KControls::JoyCapture(0));
    platform::JoystickState stick;
    stick.x = 65535;
    stick.buttons = 1 << 1;
    headless.input.SetJoystick(0, stick);
    Ship().Control();
    EXPECT_EQ(Ship().velX, 0.0f);
    EXPECT_FALSE(Ship().firePressed);
    // The stick and button stay as they were, so only this setting can explain the change that
    // follows.
    shellGlobals.UseGamepad = true;
    Ship().Control();
    EXPECT_EQ(Ship().velX, 1.0f);
    EXPECT_TRUE(Ship().firePressed);
}

}  // namespace
