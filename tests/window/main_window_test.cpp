/*
 * Starts the game through GameScript with several screen sizes and show commands, then checks the
 * main window it builds. Expectations that need the live window sit in the SetUp and Step
 * callbacks. Those after Run look at what outlasts it: the exit code, the show command and the
 * recorded captions. Each SetUp callback also sets currentScreen to Help.
 */
#include <gtest/gtest.h>

#include "game_script.h"
#include "platform/headless/headless.h"
#include "sound/sound.h"

namespace {

struct ScreenCase {
    int screenWidth;
    int screenHeight;
    int16_t clientWidth;
    int16_t clientHeight;
    int16_t originX;
    int16_t originY;
};

class MainWindowLayout : public ::testing::TestWithParam<ScreenCase> {};

// The client size comes from the full-screen metrics (height + 1), and the layout origin centres
// a 640 x 480 grid in it, truncating toward zero and never clamped.
TEST_P(MainWindowLayout, ClientSizeAndLayoutOrigin) {
    const ScreenCase sc = GetParam();
    GameScript script(sc.screenWidth, sc.screenHeight);
    // A failed ASSERT inside the lambda leaves only the lambda, so this flag shows that the
    // callback ran to its end.
    bool checked = false;
    script.SetUp([&] {
        ASSERT_NE(mainWindow, nullptr);
        EXPECT_EQ(mainWindow->clientWidth, sc.clientWidth);
        EXPECT_EQ(mainWindow->clientHeight, sc.clientHeight);
        EXPECT_EQ(layoutOriginX, sc.originX);
        EXPECT_EQ(layoutOriginY, sc.originY);
        checked = true;
        currentScreen = Help;
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_TRUE(checked);
}

// At 640 x 480 the client height is 461, and (461 - 480) / 2 = -9.5 gives -9, not -10. A width of
// 600 gives (600 - 640) / 2 = -20.
INSTANTIATE_TEST_SUITE_P(Screens, MainWindowLayout,
                         ::testing::Values(ScreenCase{640, 480, 640, 461, 0, -9},
                                           ScreenCase{800, 600, 800, 581, 80, 50},
                                           ScreenCase{1024, 768, 1024, 749, 192, 134},
                                           ScreenCase{600, 480, 600, 461, -20, -9}),
                         [](const auto& test) {
                             // Test names allow only letters, digits and underscores, hence names
                             // such as 800x600.
                             return std::to_string(test.param.screenWidth) + "x" +
                                    std::to_string(test.param.screenHeight);
                         });

TEST(MainWindow, StartsAsWendoraMaximisedWithItsBitmapAndSounds) {
    GameScript script;
    script.SetUp([] {
        ASSERT_NE(mainWindow, nullptr);
        EXPECT_NE(mainWindow->fillBitmap, nullptr);
        // The effects are read while the window is built, before it is shown.
        EXPECT_NE(mainWindow->soundBuffers.address[0], nullptr);
        EXPECT_NE(mainWindow->soundBuffers.address[1], nullptr);
        EXPECT_TRUE(headless::MessageBoxes().empty());
        EXPECT_EQ(headless::PaintCount(), 0);
        EXPECT_EQ(songStartTick, titleFlashTick);
        EXPECT_NE(songStartTick, 0u);
        currentScreen = Help;
        screenBeforeHelp = Help;
    });
    script.Step([] { EXPECT_NE(mainWindow, nullptr); });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.shownWith, SW_SHOWMAXIMIZED);
    // Must stop the test here when captions are too few, because the next lines index the first
    // two.
    ASSERT_GE(headless::Captions().size(), 2u);
    EXPECT_EQ(headless::Captions()[0], "Wendora");
    EXPECT_EQ(headless::Captions()[1], "Help is always one key stroke away - the F1 key.");
    // The window's end leaves no main window behind.
    EXPECT_EQ(mainWindow, nullptr);
}

TEST(MainWindow, KeepsAMinimisedStart) {
    // Only the minimised command is kept; the normal, maximised and even hidden ones must all end
    // up maximised.
    for (int command : {SW_SHOWNORMAL, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, SW_HIDE}) {
        SCOPED_TRACE(command);
        GameScript script;
        script.showCommand = command;
        script.SetUp([] { currentScreen = Help; });
        EXPECT_EQ(script.Run(), 0);
        EXPECT_EQ(script.shownWith,
                  command == SW_SHOWMINIMIZED ? SW_SHOWMINIMIZED : SW_SHOWMAXIMIZED);
    }
}

}  // namespace
