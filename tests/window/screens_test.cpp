// The screens a player moves between: the name screen's picture, help over the hall of fame, and
// the mouse over screens that have no cursor.
#include <gtest/gtest.h>

#include <vector>

#include "bmp_pixels.h"
#include "dialogs/dialogs.h"
#include "game_script.h"
#include "platform/headless/headless.h"

namespace {

using headless::ClientPixel;

const uint32_t kLater = 1000;  // well past any input guard

// Every client pixel of rows `firstRow` to `lastRow`.
std::vector<uint32_t> ClientRows(int firstRow, int lastRow) {
    std::vector<uint32_t> pixels;
    for (int y = firstRow; y <= lastRow; ++y) {
        for (int x = 0; x < mainWindow->clientWidth; ++x) {
            pixels.push_back(ClientPixel(x, y));
        }
    }
    return pixels;
}

TEST(NameScreen, ShowsTheNamePictureAtTheLayoutOrigin) {
    GameScript script;
    script.SetUp([] {
        // As a run starts, whatever tests before this one left.
        currentScreen = EnterName;
        nameDialogOpen = 0;
    });
    script.Step([] {
        ASSERT_EQ(currentScreen, EnterName);
        const Picture picture = ReadResourcePicture("KIDNAME_1");
        ASSERT_EQ(picture.width, 640);
        ASSERT_EQ(picture.height, 480);
        // At 640 x 461 the layout origin is (0, -9): client row y shows picture row y + 9.
        int differing = 0;
        for (int y = 0; y < mainWindow->clientHeight; ++y) {
            for (int x = 0; x < 640; ++x) {
                differing += ClientPixel(x, y) != picture.At(x, y + 9) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
        headless::Key(VK_ESCAPE);
    });
    script.Step([] {
        ASSERT_EQ(currentScreen, ChooseDifficulty);
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 2u);
}

// A game quit at once, on the hall of fame.
void QuitToTheHallOfFame(GameScript& script) {
    script.SetUp([] {
        StartGame(Easy);
        LoadPatternBoard();
    });
    script.Step([] { headless::Char('q', headless::Ticks() + kLater); });
    script.Step([] { headless::Key('Y'); });
}

TEST(HallOfFameHelp, F1ShowsHelpAndAnyKeyGoesBack) {
    GameScript script;
    QuitToTheHallOfFame(script);
    script.Step([] {
        ASSERT_EQ(currentScreen, HallOfFame);
        headless::KeyDown(VK_F1, headless::Ticks() + kLater);
    });
    script.Step([] {
        EXPECT_EQ(currentScreen, Help);
        EXPECT_EQ(screenBeforeHelp, HallOfFame);
        EXPECT_EQ(headless::Captions().back(),
                  "KELVANE HELP  -  hit any key to return to the game.");
        headless::Key(VK_SPACE, headless::Ticks() + kLater);
    });
    script.Step([] {
        // Back on the hall of fame, drawn again; the space typed with the key is not taken for
        // a second key that would leave it.
        EXPECT_EQ(currentScreen, HallOfFame);
        EXPECT_EQ(headless::Captions().back(),
                  "How well did you do?    Hit the 'D' key to clear the bottom 5 scores");
        EXPECT_NE(ClientPixel(320, 300), 0xFFFFFFu);
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 5u);
}

// Mouse moves over the field's place draw no cursor where there is no play screen.
void MoveOverTheField() {
    for (int r = 0; r < playField.rows; r += 2) {
        for (int c = 0; c < playField.columns; ++c) {
            headless::MouseMove(CellCentreX(c), CellCentreY(r));
        }
    }
}

TEST(NoCursor, OnHelpOrTheHallOfFame) {
    GameScript script;
    QuitToTheHallOfFame(script);
    std::vector<uint32_t> before;
    script.Step([&] {
        ASSERT_EQ(currentScreen, HallOfFame);
        // Below the flashing heading.
        before = ClientRows(60, 460);
        MoveOverTheField();
    });
    script.Step([&] {
        EXPECT_EQ(playField.cursorColumn, -1);
        EXPECT_TRUE(ClientRows(60, 460) == before);
        headless::KeyDown(VK_F1, headless::Ticks() + kLater);
    });
    script.Step([&] {
        ASSERT_EQ(currentScreen, Help);
        before = ClientRows(0, 460);
        MoveOverTheField();
    });
    script.Step([&] {
        EXPECT_EQ(playField.cursorColumn, -1);
        EXPECT_TRUE(ClientRows(0, 460) == before);
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 6u);
}

}  // namespace
