/*
 * Feeds keys and mouse events straight into the dialog model, without a window, and checks focus,
 * default button, ticks, commands and result. The fixture's procedure stands between the two: the
 * model sends it each command, and its return value decides whether the dialog ends. A last test
 * checks how the launcher's dialog units become pixels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/ModalDialogModel.h"
#include "shell/Launcher.h"

namespace {

using platform::sdl::DialogKey;
using platform::DialogStaysOpen;
using platform::sdl::DialogUnits;
using platform::sdl::ModalDialogModel;

// These are command ids, which IsChecked, the procedure and Result work with. IsFocused, IsDefault
// and IsPressed take a position in Controls instead.
constexpr int Box = 10;
constexpr int Quit = 20;
constexpr int Play = 30;

// Positions matter to the tests: 0 is the label, 1 the box, 2 Quit and 3 Play. The last four
// numbers are x, y, width and height in dialog units.
constexpr platform::DialogControl Controls[] = {
    {platform::DialogControlKind::Label, 0, "text", 0, 0, 40, 10},
    {platform::DialogControlKind::CheckBox, Box, "box", 10, 20, 40, 8},
    {platform::DialogControlKind::Button, Quit, "Quit", 10, 40, 40, 16},
    {platform::DialogControlKind::Button, Play, "Play", 60, 40, 40, 16},
};

// A dialog whose procedure records every command and ends on Quit or Play.
class ModalDialogModelTest : public ::testing::Test {
protected:
    // Start sends Init to the procedure at once, so every test begins with one entry in commands.
    ModalDialogModelTest() : model(Template(), Procedure(), DialogUnits{4, 8}) { model.Start(); }

    static platform::DialogTemplate Template()
    {
        platform::DialogTemplate dialog;
        dialog.width = 120;
        dialog.height = 60;
        dialog.extraHeightPixels = 7;
        dialog.controls = Controls;
        dialog.defaultCommand = Play;
        return dialog;
    }

    platform::DialogProcedure Procedure()
    {
        return [this](platform::DialogState& state, int command) {
            commands.push_back(command);
            // Keeps the box's state as the procedure saw it, which shows whether a tick is made
            // before or after its command is sent.
            boxAtCommand = state.IsChecked(Box);
            // Returning an id ends the dialog with that id as its result; anything else leaves it
            // open.
            return command == Quit || command == Play ? command : DialogStaysOpen;
        };
    }

    std::vector<int> commands;
    bool boxAtCommand = false;
    ModalDialogModel model;
};

// The label at 0 cannot take the focus, so it goes to the box at 1. As the box is no button, the
// default stays with Play at 3.
TEST_F(ModalDialogModelTest, StartsWithInitAndTheFocusOnTheFirstControlThatTakesIt)
{
    EXPECT_EQ(commands, (std::vector<int>{platform::dialog_command::Init}));
    EXPECT_TRUE(model.IsFocused(1));
    EXPECT_TRUE(model.IsDefault(3));
}

TEST_F(ModalDialogModelTest, SpaceTicksTheFocusedBoxAndReturnPressesTheDefault)
{
    model.KeyDown(DialogKey::Space);
    EXPECT_TRUE(model.IsChecked(Box));
    // The box was already ticked when its command arrived, so a procedure can read the new state.
    EXPECT_TRUE(boxAtCommand);
    model.KeyDown(DialogKey::Return);
    EXPECT_TRUE(model.HasEnded());
    EXPECT_EQ(model.Result(), Play);
}

// The focus goes 1, 2, 3, then round to 1, and backwards to 3 and 2. A focused button takes over
// as the default, so the final Return presses Quit and not Play.
TEST_F(ModalDialogModelTest, TabWalksTheControlsRoundAndReturnPressesAFocusedButton)
{
    model.KeyDown(DialogKey::Tab);
    EXPECT_TRUE(model.IsFocused(2));
    EXPECT_TRUE(model.IsDefault(2));
    EXPECT_FALSE(model.IsDefault(3));
    model.KeyDown(DialogKey::Tab);
    model.KeyDown(DialogKey::Tab);
    EXPECT_TRUE(model.IsFocused(1));  // the label is skipped
    model.KeyDown(DialogKey::ShiftTab);
    EXPECT_TRUE(model.IsFocused(3));
    model.KeyDown(DialogKey::ShiftTab);
    model.KeyDown(DialogKey::Return);
    EXPECT_EQ(model.Result(), Quit);
}

TEST_F(ModalDialogModelTest, EscapeAndTheCloseBoxAreCommandsForTheProcedure)
{
    model.KeyDown(DialogKey::Escape);
    model.CloseBox();
    // The procedure answers both commands with DialogStaysOpen; neither Escape nor the close box
    // ends a dialog by itself.
    EXPECT_FALSE(model.HasEnded());
    EXPECT_EQ(commands, (std::vector<int>{platform::dialog_command::Init, platform::dialog_command::Cancel,
                                          platform::dialog_command::Close}));
}

TEST_F(ModalDialogModelTest, AClickCountsOnlyWhenReleasedOverTheSameControl)
{
    // Units 4 x 8 make one dialog unit one pixel: Quit is 10..49 x 40..55.
    model.MouseDown(15, 45);
    EXPECT_TRUE(model.IsPressed(2));
    // This point lies over Play, which spans 60..99. The release there presses neither button: not
    // Quit, which the pointer left, nor Play, where the press did not begin.
    model.MouseMove(70, 45);
    EXPECT_FALSE(model.IsPressed(2));
    model.MouseUp(70, 45);
    EXPECT_FALSE(model.HasEnded());

    // The box covers 10..49 x 20..27, so the release falls on its last pixel and still counts. The
    // click on Play below tests its last pixel, 99, 55, in the same way.
    model.MouseDown(11, 21);
    model.MouseUp(49, 27);
    EXPECT_TRUE(model.IsChecked(Box));
    model.MouseDown(99, 55);
    model.MouseUp(99, 55);
    EXPECT_EQ(model.Result(), Play);
}

TEST_F(ModalDialogModelTest, ClicksOutsideControlsDoNothing)
{
    model.MouseDown(5, 5);  // on the label
    model.MouseUp(5, 5);
    model.MouseDown(110, 10);
    model.MouseUp(110, 10);
    // The one command is the Init from Start.
    EXPECT_EQ(commands.size(), 1u);
}

TEST(DialogUnitsTest, LauncherWindowFromItsDialogUnits)
{
    platform::DialogTemplate dialog;
    dialog.width = 240;
    dialog.height = 19 + 95;
    dialog.extraHeightPixels = 60 - 19;
    dialog.controls = launcher::Controls();
    // Only sizes are asked for and Start is not called, so an empty procedure will do.
    ModalDialogModel launcherModel(dialog, {}, DialogUnits{6, 13});
    // Across, a unit is 6/4 pixel: 240 * 6 / 4 = 360. Down, it is 13/8: 114 * 13 / 8 = 185.25, cut
    // to 185. The window's height adds the 41 extra pixels, which the height used for centring
    // leaves out.
    EXPECT_EQ(launcherModel.WindowWidth(), 360);
    EXPECT_EQ(launcherModel.CentringHeight(), 185);
    EXPECT_EQ(launcherModel.WindowHeight(), 226);
    // The buttons' row ends inside the window: 115 + 16 units down.
    for (int i = 0; i < launcherModel.ControlCount(); ++i) {
        const platform::sdl::PixelRect& rect = launcherModel.ControlRect(i);
        EXPECT_LE(rect.y + rect.height, launcherModel.WindowHeight()) << i;
        EXPECT_LE(rect.x + rect.width, launcherModel.WindowWidth()) << i;
    }
    EXPECT_EQ(launcherModel.ControlRect(5).x, 270);  // Play at 180 units
    // 115 * 13 / 8 = 186.875, cut down and not rounded.
    EXPECT_EQ(launcherModel.ControlRect(5).y, 186);  // 115 units
}

}  // namespace
