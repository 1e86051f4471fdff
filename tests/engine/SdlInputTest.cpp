#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>

#include "GlFixture.h"
#include "input/KControls.h"

namespace {

// The test window with the keyboard focus: SDL drops joystick input and refuses to capture the
// mouse while none of its windows has it, and the X server's focus event for the new window may
// come late on a busy machine.
class FocusedWindowTest : public GlFixture {
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        PumpUntil([] { return SDL_GetKeyboardFocus() != nullptr; });
        ASSERT_NE(SDL_GetKeyboardFocus(), nullptr) << "the test window never got the keyboard focus";
    }
    // Pumps events until the condition holds or ten seconds have passed.
    static void PumpUntil(const std::function<bool()>& condition)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition() && std::chrono::steady_clock::now() < until) {
            KDisplay::PumpMessage();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
};

// The pointer follows the window's events; a held left button captures it, so a drag goes on
// beyond the window's edges.
class PointerTest : public FocusedWindowTest {
protected:
    void TearDown() override { Send(SDL_MOUSEBUTTONUP, 100, 100); }
    static void Send(Uint32 type, int x, int y)
    {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
        KDisplay::PumpMessage();
    }
    static bool Captured() { return (SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_MOUSE_CAPTURE) != 0; }
};

TEST_F(PointerTest, AHeldButtonCapturesThePointerAndFollowsItOutside)
{
    KControls::SetMousePos(400, 300);
    PumpUntil([] { return SDL_GetMouseFocus() != nullptr; });
    Send(SDL_MOUSEBUTTONDOWN, 400, 300);
    EXPECT_TRUE(KControls::IsMouseButtonDown());
    EXPECT_TRUE(Captured());
    Send(SDL_MOUSEMOTION, 250, 120);  // as an absolute move reports itself
    EXPECT_EQ(KControls::GetMouseX(), 250);
    EXPECT_EQ(KControls::GetMouseY(), 120);
    Send(SDL_MOUSEMOTION, -30, 650);
    EXPECT_EQ(KControls::GetMouseX(), -30);
    EXPECT_EQ(KControls::GetMouseY(), 650);
    Send(SDL_MOUSEBUTTONUP, -30, 650);
    EXPECT_FALSE(KControls::IsMouseButtonDown());
    EXPECT_FALSE(Captured());
}

TEST_F(PointerTest, LosingTheFocusLetsGoOfTheButton)
{
    Send(SDL_MOUSEBUTTONDOWN, 400, 300);
    ASSERT_TRUE(KControls::IsMouseButtonDown());
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    lost.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    SDL_PushEvent(&lost);
    KDisplay::PumpMessage();
    EXPECT_FALSE(KControls::IsMouseButtonDown());
    EXPECT_FALSE(Captured());
}

// Joystick 0 is an SDL virtual device, so the real SDL joystick path runs without hardware.
class VirtualJoystickTest : public FocusedWindowTest {
protected:
    void SetUp() override
    {
        FocusedWindowTest::SetUp();
        if (SDL_NumJoysticks() > 0)
            GTEST_SKIP() << "a real joystick is plugged in";
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    void TearDown() override
    {
        KControls::JoyRelease(0);
        if (device >= 0)
            SDL_JoystickDetachVirtual(device);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // A virtual pad with the standard layout, plugged in while the game waits for one.
    SDL_Joystick* PlugPad()
    {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
        EXPECT_EQ(device, 0);
        PumpUntil([] { return KControls::IsJoyCaptured(0); });
        EXPECT_TRUE(KControls::IsJoyCaptured(0));
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    }
    void Unplug()
    {
        SDL_JoystickDetachVirtual(device);
        device = -1;
        PumpUntil([] { return !KControls::IsJoyCaptured(0); });
    }
    SDL_Joystick* Attach(SDL_JoystickType type, int axes, int buttons, int hats)
    {
        device = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
        EXPECT_EQ(device, 0);
        EXPECT_TRUE(KControls::JoyCapture(0));
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    }

    int device = -1;
};

TEST_F(VirtualJoystickTest, KnownPadGivesFaceButtonsAndStickOrDpad)
{
    SDL_Joystick* pad = Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(SDL_IsGameController(0));
    // Its mapping: a b x y as buttons 0..3, the d-pad as buttons 11..14, the left stick as axes 0, 1.
    SDL_JoystickSetVirtualButton(pad, 2, 1);  // X
    EXPECT_TRUE(KControls::JoyButton(0, 4));
    EXPECT_FALSE(KControls::JoyButton(0, 1 | 2 | 8));
    SDL_JoystickSetVirtualButton(pad, 2, 0);

    const struct {
        Sint16 axis;
        bool left, right;
    } stick[] = {{0, false, false},     {-32768, true, false}, {-32758, true, false}, {-32757, false, false},
                 {32732, false, false}, {32733, false, true},  {32767, false, true}};
    for (const auto& c : stick) {
        SDL_JoystickSetVirtualAxis(pad, 0, c.axis);
        EXPECT_EQ(KControls::JoyLeft(0), c.left) << c.axis;
        EXPECT_EQ(KControls::JoyRight(0), c.right) << c.axis;
    }
    SDL_JoystickSetVirtualAxis(pad, 0, 0);
    SDL_JoystickSetVirtualButton(pad, 13, 1);  // d-pad left
    EXPECT_TRUE(KControls::JoyLeft(0));
    SDL_JoystickSetVirtualButton(pad, 13, 0);
    SDL_JoystickSetVirtualButton(pad, 12, 1);  // d-pad down
    EXPECT_TRUE(KControls::JoyDown(0));
    EXPECT_FALSE(KControls::JoyUp(0));
}

// Plug, press, unplug in the middle of the press, plug again: as a player does with a real pad.
TEST_F(VirtualJoystickTest, APadIsTakenWhenPluggedInAndLetGoWhenPulledOut)
{
    EXPECT_FALSE(KControls::JoyCapture(0));  // wanted, but none there yet
    SDL_Joystick* pad = PlugPad();
    ASSERT_NE(pad, nullptr);
    EXPECT_TRUE(KControls::JoyHasStandardLayout(0));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(pad, 0, -32768);
    EXPECT_TRUE(KControls::JoyButton(0, PadButtonMask(KPadButton::A)));
    EXPECT_TRUE(KControls::JoyLeft(0));

    Unplug();
    EXPECT_FALSE(KControls::IsJoyCaptured(0));
    EXPECT_FALSE(KControls::JoyButton(0, 0xFFFFFFFFu));
    EXPECT_FALSE(KControls::JoyLeft(0));
    EXPECT_TRUE(KControls::TakeJoyUnplugged(0));

    pad = PlugPad();
    ASSERT_NE(pad, nullptr);
    EXPECT_FALSE(KControls::JoyButton(0, 0xFFFFFFFFu));  // a new pad starts with nothing held
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
    EXPECT_TRUE(KControls::JoyButton(0, PadButtonMask(KPadButton::Start)));
    EXPECT_FALSE(KControls::JoyButton(0, PadButtonMask(KPadButton::A)));
}

TEST_F(VirtualJoystickTest, PlainJoystickUsesAxesHatAndButtonBits)
{
    SDL_Joystick* stick = Attach(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 6, 1);
    ASSERT_NE(stick, nullptr);
    ASSERT_FALSE(SDL_IsGameController(0));
    EXPECT_FALSE(KControls::JoyHasStandardLayout(0));
    SDL_JoystickSetVirtualButton(stick, 5, 1);
    EXPECT_TRUE(KControls::JoyButton(0, 32));
    SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_LEFTUP);
    EXPECT_TRUE(KControls::JoyLeft(0));
    EXPECT_TRUE(KControls::JoyUp(0));
    SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_CENTERED);
    SDL_JoystickSetVirtualAxis(stick, 1, 32767);
    EXPECT_TRUE(KControls::JoyDown(0));
    KControls::JoyRelease(0);
    EXPECT_FALSE(KControls::JoyDown(0));
}

// SDL_OpenURL hands the text to xdg-open as one argument, never through a shell.
class DesktopTest : public GlFixture {};

TEST_F(DesktopTest, OpenDocumentStartsTheDesktopOpener)
{
    const std::string folder = ::testing::TempDir() + "opener";
    mkdir(folder.c_str(), 0755);
    const std::string log = folder + "/opened.txt";
    std::remove(log.c_str());
    const std::string fakeOpener = folder + "/xdg-open";
    std::ofstream(fakeOpener) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << log << "'\n";
    chmod(fakeOpener.c_str(), 0755);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (folder + ":" + path).c_str(), 1);

    const std::string document = "/games/quorvex/data/help/index.html; touch " + folder + "/pwned";
    KSystem::OpenDocument(document.c_str(), true);
    std::string opened;
    for (int wait = 0; wait < 100 && opened.empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream written(log);
        std::getline(written, opened);
    }
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(opened, "1|" + document);
    struct stat info {};
    EXPECT_NE(stat((folder + "/pwned").c_str(), &info), 0);
}

}  // namespace
