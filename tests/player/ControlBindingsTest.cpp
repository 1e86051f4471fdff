/*
 * Checks how keys, the pointer and pad buttons turn into actions, and how rebinding a key changes
 * that. Some tests edit a local set of bindings and look at its slots. Others edit the shared
 * controlBindings, hold keys down through the headless input and ask IsActionDown, so they cover
 * the lookup as well as the table. The last one follows a rebound key through to the ship's speed.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "input/KControls.h"
#include "player/ControlBindings.h"
#include "player/PlayerShip.h"
#include "shell/ShellGlobals.h"

namespace {

class ControlBindingsTest : public GameFixture {};

TEST_F(ControlBindingsTest, DefaultsAreTheKeysTheGameAlwaysHad)
{
    const struct {
        KKey key;
        Action action;
    } cases[] = {
        {KKey::Up, Action::MoveUp},       {KKey::Down, Action::MoveDown},  {KKey::Left, Action::MoveLeft},
        {KKey::Right, Action::MoveRight}, {KKey::Space, Action::Fire},     {KKey::Z, Action::Fire},
        {KKey::LeftControl, Action::Fire}, {KKey::LeftShift, Action::Shield}, {KKey::X, Action::Shield},
        {KKey::B, Action::Shield},        {KKey::P, Action::Pause},        {KKey::Escape, Action::GiveUp},
    };
    for (const auto& c : cases) {
        Press(c.key);
        // Asks about every action for each key, so a key that also sets off a second action fails
        // too.
        for (int action = 0; action < ActionCount; ++action)
            EXPECT_EQ(IsActionDown(static_cast<Action>(action)), static_cast<Action>(action) == c.action)
                << KKeyName(c.key) << " action " << action;
        // Lets the key go before the next case, or two keys would be down at once and the check
        // for a single action would fail.
        Press(c.key, false);
    }
}

TEST_F(ControlBindingsTest, AKeyBoundElsewhereSwapsPlaces)
{
    ControlBindings bindings = DefaultBindings();
    // Space was in fire's first slot, so it moves to the slot X came from and no key is lost.
    BindKey(bindings, Action::Fire, 0, KKey::X);  // X was the shield's second key
    EXPECT_EQ(bindings.At(Action::Fire, 0), KKey::X);
    EXPECT_EQ(bindings.At(Action::Shield, 1), KKey::Space);
    // Z was in fire's second slot and X in its first, so the two trade places inside one action.
    BindKey(bindings, Action::Fire, 1, KKey::X);  // within the same action
    EXPECT_EQ(bindings.At(Action::Fire, 1), KKey::X);
    EXPECT_EQ(bindings.At(Action::Fire, 0), KKey::Z);
    // The swap hands over whatever the target slot held. Here that is NoKey, which leaves give up
    // with no key in its first slot.
    BindKey(bindings, Action::Pause, 1, KKey::Escape);  // onto an empty slot: give up loses it
    EXPECT_EQ(bindings.At(Action::Pause, 1), KKey::Escape);
    EXPECT_EQ(bindings.At(Action::GiveUp, 0), NoKey);
    BindKey(bindings, Action::Pause, 1, KKey::Escape);  // the same again changes nothing
    EXPECT_EQ(bindings.At(Action::Pause, 1), KKey::Escape);
}

// Left Ctrl and B keep their old jobs only while no action was given them.
TEST_F(ControlBindingsTest, StandingKeysStepAsideForABinding)
{
    BindKey(controlBindings, Action::MoveLeft, 1, KKey::LeftControl);
    Press(KKey::LeftControl);
    EXPECT_FALSE(IsActionDown(Action::Fire));
    EXPECT_TRUE(IsActionDown(Action::MoveLeft));
    Press(KKey::LeftControl, false);
    Press(KKey::B);
    EXPECT_TRUE(IsActionDown(Action::Shield));
    // B is now the shield's by binding and no longer by its standing role, and the answer stays
    // the same. The key has been held since the press above.
    BindKey(controlBindings, Action::Shield, 0, KKey::B);
    EXPECT_TRUE(IsActionDown(Action::Shield));
    // Once B belongs to pause it must stop raising the shield, even though it was never let go.
    BindKey(controlBindings, Action::Pause, 0, KKey::B);
    EXPECT_FALSE(IsActionDown(Action::Shield));
    EXPECT_TRUE(IsActionDown(Action::Pause));
}

TEST_F(ControlBindingsTest, ThePointerFiresWhateverTheKeys)
{
    // No key is down in this test, so fire can only come from the pointer's button.
    BindKey(controlBindings, Action::Fire, 0, KKey::F);
    headless.input.SetMouse(100, 100, true);
    EXPECT_TRUE(IsActionDown(Action::Fire));
    EXPECT_FALSE(IsActionDown(Action::Shield));
}

TEST_F(ControlBindingsTest, PadButtonsByLayoutAndOnlyWithTheGamepadOn)
{
    headless.input.PlugJoystick(0, true);
    // Asserted, because without a captured pad the passes that expect no action would succeed for
    // the wrong reason.
    ASSERT_TRUE(KControls::JoyCapture(0));
    const auto pad = [](uint32_t buttons, bool standard) {
        platform::JoystickState state;
        state.buttons = buttons;
        state.standardLayout = standard;
        return state;
    };
    // With the standard layout only A, B and Start count. Without it the raw bits decide: 1 and 2
    // fire, 4 and 8 shield, and the Start bit does nothing.
    const struct {
        platform::JoystickState state;
        bool fire, shield, pause;
    } cases[] = {
        {pad(PadButtonMask(KPadButton::A), true), true, false, false},
        {pad(PadButtonMask(KPadButton::B), true), false, true, false},
        {pad(PadButtonMask(KPadButton::X), true), false, false, false},
        {pad(PadButtonMask(KPadButton::Y), true), false, false, false},
        {pad(PadButtonMask(KPadButton::Start), true), false, false, true},
        {pad(1, false), true, false, false},
        {pad(2, false), true, false, false},
        {pad(4, false), false, true, false},
        {pad(8, false), false, true, false},
        {pad(PadButtonMask(KPadButton::Start), false), false, false, false},
    };
    // The same states run with the gamepad off and then on. While it is off, each expectation
    // becomes false whatever the buttons say.
    for (bool gamepadOn : {false, true}) {
        shellGlobals.UseGamepad = gamepadOn;
        for (const auto& c : cases) {
            headless.input.SetJoystick(0, c.state);
            EXPECT_EQ(IsActionDown(Action::Fire), gamepadOn && c.fire) << c.state.buttons;
            EXPECT_EQ(IsActionDown(Action::Shield), gamepadOn && c.shield) << c.state.buttons;
            EXPECT_EQ(IsActionDown(Action::Pause), gamepadOn && c.pause) << c.state.buttons;
            EXPECT_FALSE(IsActionDown(Action::GiveUp));
        }
    }
}

TEST_F(ControlBindingsTest, RemappedKeysSteerTheShip)
{
    CreateSessionObjects();
    // Takes a first reading of the pointer, so that the later calls see a mouse at rest and only
    // the keys move the ship.
    Ship().Control();
    BindKey(controlBindings, Action::MoveRight, 0, KKey::D);
    Press(KKey::Right);
    Ship().Control();
    // Right lost its place to D, so holding it must not speed the ship up. One frame with D then
    // gives a speed of 1.
    EXPECT_EQ(Ship().velX, 0.0f);
    Press(KKey::Right, false);
    Press(KKey::D);
    Ship().Control();
    EXPECT_EQ(Ship().velX, 1.0f);
}

}  // namespace
