/*
 * Exercises keyboard, mouse and joystick through KControls, along with the key table and the key
 * names. Tests script the state of the headless input first and then ask KControls for it.
 * Joysticks need a capture before they answer, and one that is plugged in or pulled out later is
 * followed when KDisplay::PumpMessage runs. Waiting calls block, so their tests change the input
 * from the window's frame hook.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "EngineFixture.h"
#include "platform/Platform.h"

namespace {

using platform::JoystickState;
using platform::Scancode;

class ControlsTest : public EngineFixture {
protected:
    void Press(KKey key, bool down = true) { headless.input.SetKey(KKeyScancode(key), down); }
};

TEST(KKeyTable, EveryCodeHasItsOwnKey)
{
    std::set<int> seen;
    for (int code = 0; code < KKeyCount; ++code) {
        const Scancode key = KKeyScancode(static_cast<KKey>(code));
        EXPECT_NE(key, Scancode::Unknown) << code;
        // insert reports whether the scancode is new, so two codes on one key fail here.
        EXPECT_TRUE(seen.insert(static_cast<int>(key)).second) << "code " << code << " shares its key";
    }
    // 93 lies just past Quote at 92. Codes outside the table must give Unknown and not whatever is
    // stored behind it.
    EXPECT_EQ(KKeyScancode(static_cast<KKey>(93)), Scancode::Unknown);
    EXPECT_EQ(KKeyScancode(static_cast<KKey>(255)), Scancode::Unknown);
}

TEST(KKeyTable, CodesTheGameUses)
{
    // The numbers are spelled out, so a key that moves within the enumeration fails here even if
    // the scancode table moves along with it.
    const struct {
        KKey key;
        int code;
        Scancode scancode;
    } cases[] = {
        {KKey::Left, 0, Scancode::Left},          {KKey::Right, 3, Scancode::Right},
        {KKey::Space, 4, Scancode::Space},        {KKey::LeftShift, 5, Scancode::LeftShift},
        {KKey::Return, 7, Scancode::Return},      {KKey::LeftControl, 9, Scancode::LeftControl},
        {KKey::F12, 21, Scancode::F1 + 11},       {KKey::Escape, 24, Scancode::Escape},
        {KKey::A, 25, Scancode::A},               {KKey::Z, 50, Scancode::A + 25},
        {KKey::Digit0, 51, Scancode::Digit0},     {KKey::Digit1, 52, Scancode::Digit1},
        {KKey::Numpad0, 61, Scancode::Keypad0},   {KKey::NumpadAdd, 72, Scancode::KeypadPlus},
        {KKey::NumpadSubtract, 73, Scancode::KeypadMinus},
        {KKey::Alt, 77, Scancode::LeftAlt},       {KKey::Quote, 92, Scancode::Apostrophe},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.key), c.code);
        EXPECT_EQ(KKeyScancode(c.key), c.scancode) << c.code;
    }
}

TEST_F(ControlsTest, KeysReadTheInputOfTheMoment)
{
    EXPECT_FALSE(KControls::IsKeyDown(KKey::Escape));
    Press(KKey::Escape);
    EXPECT_TRUE(KControls::IsKeyDown(KKey::Escape));
    EXPECT_FALSE(KControls::IsKeyDown(KKey::Space));
    Press(KKey::Escape, false);
    EXPECT_FALSE(KControls::IsKeyDown(KKey::Escape));
    // A code without a key of its own reads as up.
    EXPECT_FALSE(KControls::IsKeyDown(static_cast<KKey>(93)));
}

TEST_F(ControlsTest, EitherAltCounts)
{
    // Only the right key goes down, although the table maps KKey::Alt to LeftAlt.
    headless.input.SetKey(Scancode::RightAlt, true);
    EXPECT_TRUE(KControls::IsKeyDown(KKey::Alt));
}

// A keyboard whose Z and W keys are swapped, as on a French layout.
class FrenchInput : public platform::headless::ScriptedInput {
public:
    // Tells at which position the layout puts a letter, given in lower case: z sits where W
    // normally is, and w where Z is. Other letters keep their usual position.
    Scancode ScancodeOfLetter(char letter) override
    {
        if (letter == 'z')
            return Scancode::A + ('w' - 'a');
        if (letter == 'w')
            return Scancode::A + ('z' - 'a');
        return ScriptedInput::ScancodeOfLetter(letter);
    }
};

TEST_F(ControlsTest, LettersFollowTheLayoutRecordedAtInitialisation)
{
    FrenchInput french;
    platform::Current().input = &french;
    // Has to run after the input is exchanged: this is when KControls asks where the letters lie,
    // and until then it goes by the earlier layout.
    KControls::Initialize();
    french.SetKey(Scancode::A + ('w' - 'a'), true);  // the key labelled Z
    EXPECT_TRUE(KControls::IsKeyDown(KKey::Z));
    EXPECT_FALSE(KControls::IsKeyDown(KKey::W));
    french.SetKey(Scancode::Left, true);
    EXPECT_TRUE(KControls::IsKeyDown(KKey::Left));  // other keys stay where they are
    // french ends with this test, so the global pointer must not go on holding its address.
    platform::Current().input = &headless.input;
}

TEST_F(ControlsTest, WaitKeyReleasedReturnsOnceTheKeyIsUp)
{
    Press(KKey::P);
    int looks = 0;
    // The wait doesn't return while P is down, so the release has to come from the hook, on its
    // third run. A count of exactly 3 shows that the wait ends without running another frame.
    headless.window.SetFrameHook([&] {
        if (++looks == 3)
            Press(KKey::P, false);
    });
    KControls::WaitKeyReleased(KKey::P);
    EXPECT_EQ(looks, 3);
    EXPECT_FALSE(KControls::IsKeyDown(KKey::P));
}

TEST_F(ControlsTest, WaitKeyReleasedEndsWhenTheWindowCloses)
{
    Press(KKey::P);
    // P is never let go here, so the wait can end only through the request to close.
    headless.window.SetFrameHook([&] { headless.window.RequestClose(); });
    KControls::WaitKeyReleased(KKey::P);
    EXPECT_TRUE(KDisplay::IsQuitRequested());
}

TEST_F(ControlsTest, MouseAndCursor)
{
    // Positions left of the window are passed on as negative numbers, not clamped to 0.
    headless.input.SetMouse(-12, 300, true);
    EXPECT_EQ(KControls::GetMouseX(), -12);
    EXPECT_EQ(KControls::GetMouseY(), 300);
    EXPECT_TRUE(KControls::IsMouseButtonDown());
    KControls::SetMousePos(400, 320);
    EXPECT_EQ(KControls::GetMouseX(), 400);
    EXPECT_EQ(KControls::GetMouseY(), 320);
    KControls::HideMouse();
    // Hiding twice takes only one ShowMouse to undo: visibility is a switch, not a count.
    KControls::HideMouse();
    EXPECT_FALSE(headless.input.IsCursorVisible());
    KControls::ShowMouse();
    EXPECT_TRUE(headless.input.IsCursorVisible());
}

TEST_F(ControlsTest, StickCountsOnlyAtTheEndsOfItsTravel)
{
    headless.input.PlugJoystick(0, true);
    ASSERT_TRUE(KControls::JoyCapture(0));
    // The axes run from 0 to 65535 with the middle at 32768. Values up to 10 count as left or up,
    // values from 65501 as right or down; 11 and 65500 are the nearest ones that don't count.
    const struct {
        uint16_t x, y;
        bool left, right, up, down;
    } cases[] = {
        {32768, 32768, false, false, false, false},
        {10, 32768, true, false, false, false},
        {11, 32768, false, false, false, false},
        {0, 0, true, false, true, false},
        {65500, 65500, false, false, false, false},
        {65501, 65501, false, true, false, true},
        {65535, 10, false, true, true, false},
    };
    for (const auto& c : cases) {
        headless.input.SetJoystick(0, {c.x, c.y, 0});
        EXPECT_EQ(KControls::JoyLeft(0), c.left) << c.x;
        EXPECT_EQ(KControls::JoyRight(0), c.right) << c.x;
        EXPECT_EQ(KControls::JoyUp(0), c.up) << c.y;
        EXPECT_EQ(KControls::JoyDown(0), c.down) << c.y;
    }
}

TEST_F(ControlsTest, ButtonsByMask)
{
    headless.input.PlugJoystick(0, true);
    ASSERT_TRUE(KControls::JoyCapture(0));
    headless.input.SetJoystick(0, {32768, 32768, 0b1010});
    EXPECT_FALSE(KControls::JoyButton(0, 1));
    EXPECT_TRUE(KControls::JoyButton(0, 2));
    EXPECT_FALSE(KControls::JoyButton(0, 4));
    EXPECT_TRUE(KControls::JoyButton(0, 8));
    // Only 8 of the two is held, so one matching button is enough for a combined mask.
    EXPECT_TRUE(KControls::JoyButton(0, 1 | 8));
}

TEST_F(ControlsTest, UncapturedJoysticksAnswerFalse)
{
    headless.input.PlugJoystick(0, true);
    // The stick is at its upper left end with buttons held, so the false answers below come from
    // the missing capture alone.
    headless.input.SetJoystick(0, {0, 0, 0xFF});
    EXPECT_FALSE(KControls::JoyButton(0, 1));  // held, but never captured
    EXPECT_FALSE(KControls::JoyLeft(0));
    ASSERT_TRUE(KControls::JoyCapture(0));
    EXPECT_TRUE(KControls::JoyLeft(0));
    KControls::JoyRelease(0);
    EXPECT_FALSE(KControls::JoyLeft(0));
    // Releasing closes the device as well, not just the flag that lets KControls read it.
    EXPECT_FALSE(headless.input.IsJoystickOpen(0));

    EXPECT_FALSE(KControls::JoyCapture(1));  // nothing plugged there
    EXPECT_FALSE(KControls::JoyButton(1, 1));
    // Numbers out of range are refused by capture and queries, and releasing one must do no harm.
    for (int bad : {-1, 16, 1000}) {
        EXPECT_FALSE(KControls::JoyCapture(bad));
        EXPECT_FALSE(KControls::JoyLeft(bad));
        KControls::JoyRelease(bad);
    }
}

// A pad wanted by the game is taken when it is plugged in, let go when it is pulled out (with
// nothing left held and the loss told once), and taken again when it comes back.
TEST_F(ControlsTest, AWantedPadFollowsItsPlugging)
{
    // The capture fails but still marks the pad as wanted, which is why the pump below takes it
    // without another call.
    EXPECT_FALSE(KControls::JoyCapture(0));  // nothing plugged in at start
    KDisplay::PumpMessage();
    EXPECT_FALSE(KControls::IsJoyCaptured(0));

    headless.input.PlugJoystick(0, true);
    KDisplay::PumpMessage();
    ASSERT_TRUE(KControls::IsJoyCaptured(0));
    JoystickState pressed;
    // 0 is the left end of the travel, so JoyLeft must answer true once this state is set.
    pressed.x = 0;
    pressed.buttons = PadButtonMask(KPadButton::A);
    pressed.standardLayout = true;
    headless.input.SetJoystick(0, pressed);
    EXPECT_TRUE(KControls::JoyButton(0, 1));
    EXPECT_TRUE(KControls::JoyLeft(0));
    EXPECT_TRUE(KControls::JoyHasStandardLayout(0));
    EXPECT_FALSE(KControls::TakeJoyUnplugged(0));

    headless.input.PlugJoystick(0, false);  // in the middle of the press
    KDisplay::PumpMessage();
    // The scripted state still holds the press, as the end of the test shows, so these answers
    // turn false through the lost capture and not through a released button.
    EXPECT_FALSE(KControls::IsJoyCaptured(0));
    EXPECT_FALSE(KControls::JoyButton(0, 1));
    EXPECT_FALSE(KControls::JoyLeft(0));
    EXPECT_FALSE(KControls::JoyHasStandardLayout(0));
    // The first call uses the notice up, so the second finds none.
    EXPECT_TRUE(KControls::TakeJoyUnplugged(0));
    EXPECT_FALSE(KControls::TakeJoyUnplugged(0));

    headless.input.PlugJoystick(0, true);
    KDisplay::PumpMessage();
    EXPECT_TRUE(KControls::IsJoyCaptured(0));
    // The state was not set again: with the capture back, the same press is read once more.
    EXPECT_TRUE(KControls::JoyButton(0, 1));
}

TEST_F(ControlsTest, AReleasedPadIsNotTakenWhenPluggedIn)
{
    KControls::JoyCapture(0);
    // Withdraws the wish that the failed capture left behind; without this the pump would take the
    // pad as soon as it is plugged in.
    KControls::JoyRelease(0);
    headless.input.PlugJoystick(0, true);
    KDisplay::PumpMessage();
    EXPECT_FALSE(KControls::IsJoyCaptured(0));
    EXPECT_FALSE(headless.input.IsJoystickOpen(0));
}

TEST(KKeyNames, EveryKeyHasAnOwnNameThatReadsBack)
{
    std::set<std::string> seen;
    for (int code = 0; code < KKeyCount; ++code) {
        const auto key = static_cast<KKey>(code);
        const std::string name = KKeyName(key);
        EXPECT_FALSE(name.empty()) << code;
        EXPECT_TRUE(seen.insert(name).second) << name;
        // Starts as Escape, so for the other keys a match proves that KKeyFromName wrote the
        // result.
        KKey read = KKey::Escape;
        ASSERT_TRUE(KKeyFromName(name, read)) << name;
        EXPECT_EQ(read, key) << name;
    }
    EXPECT_STREQ(KKeyName(static_cast<KKey>(93)), "");
    // Letter case doesn't matter but the rest must match exactly: a doubled blank or a part of a
    // name is unknown.
    const struct {
        const char* name;
        bool known;
        KKey key;
    } cases[] = {
        {"left shift", true, KKey::LeftShift}, {"SPACE", true, KKey::Space}, {"z", true, KKey::Z},
        {"Keypad +", true, KKey::NumpadAdd},   {"", false, KKey::Escape},    {"Left  Shift", false, KKey::Escape},
        {"Shift", false, KKey::Escape},        {"\xff\x01", false, KKey::Escape},
    };
    for (const auto& c : cases) {
        KKey read = KKey::Escape;
        EXPECT_EQ(KKeyFromName(c.name, read), c.known) << c.name;
        // An unknown name must leave the result untouched, hence Escape in those rows.
        EXPECT_EQ(read, c.key) << c.name;
    }
}

}  // namespace
