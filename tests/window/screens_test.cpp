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

// The name dialog lies exactly over the place the name picture draws for it, at every screen
// size: its corner at the layout origin + (420, 295) on the screen (picture point (420, 276)), its
// size 94 x 38 (49 x 16 dialog units at 9 points and the 4-pixel modal frame). The picture's white
// rim lies on the place's own edge, so under the open dialog; around the dialog the screen shows
// the picture as it is, without a second outline.
struct NamePlaceCase {
    int screenWidth, screenHeight;
};

void PrintTo(const NamePlaceCase& c, std::ostream* out) {
    *out << c.screenWidth << "x" << c.screenHeight;
}

class NamePlace : public testing::TestWithParam<NamePlaceCase> {};

TEST_P(NamePlace, OnlyTheDialogsOutlineShows) {
    const NamePlaceCase size = GetParam();
    constexpr int kPlaceX = 420, kPlaceY = 276, kPlaceWidth = 94, kPlaceHeight = 38;
    constexpr uint32_t kRim = 0xFFFFFFu;
    const Picture picture = ReadResourcePicture("KIDNAME_1");
    ASSERT_EQ(picture.width, 640);
    // The picture's place: its rim on the edge, a plain field inside it.
    int rimMissing = 0;
    for (int x = kPlaceX; x < kPlaceX + kPlaceWidth; ++x) {
        for (int y : {kPlaceY, kPlaceY + 1, kPlaceY + kPlaceHeight - 2, kPlaceY + kPlaceHeight - 1})
            rimMissing += picture.At(x, y) != kRim ? 1 : 0;
    }
    for (int y = kPlaceY; y < kPlaceY + kPlaceHeight; ++y) {
        for (int x : {kPlaceX, kPlaceX + 1, kPlaceX + kPlaceWidth - 2, kPlaceX + kPlaceWidth - 1})
            rimMissing += picture.At(x, y) != kRim ? 1 : 0;
    }
    EXPECT_EQ(rimMissing, 0);

    GameScript script(size.screenWidth, size.screenHeight);
    script.SetUp([] {
        currentScreen = EnterName;
        nameDialogOpen = 0;
    });
    script.Step([&] {
        // Screen point of picture point (px, py): the client starts at screen row 19.
        const int left = layoutOriginX + kPlaceX, top = layoutOriginY + kPlaceY + 19;
        const int right = left + kPlaceWidth - 1, bottom = top + kPlaceHeight - 1;
        const auto pictureAt = [&](int sx, int sy) {
            return picture.At(sx - layoutOriginX, sy - 19 - layoutOriginY);
        };
        // The dialog covers the whole place: its outermost ring is its black frame line.
        int frameMissing = 0;
        for (int x = left; x <= right; ++x)
            frameMissing += (headless::ScreenPixel(x, top) != 0 ? 1 : 0) +
                            (headless::ScreenPixel(x, bottom) != 0 ? 1 : 0);
        for (int y = top; y <= bottom; ++y)
            frameMissing += (headless::ScreenPixel(left, y) != 0 ? 1 : 0) +
                            (headless::ScreenPixel(right, y) != 0 ? 1 : 0);
        EXPECT_EQ(frameMissing, 0);
        // Four pixels around it the picture shows unchanged; in the two nearest (the drawn
        // arrow ends three pixels before the place) nothing of the rim's white.
        int changed = 0, rimShown = 0;
        for (int y = top - 4; y <= bottom + 4; ++y) {
            for (int x = left - 4; x <= right + 4; ++x) {
                if (x >= left && x <= right && y >= top && y <= bottom)
                    continue;
                const uint32_t shown = headless::ScreenPixel(x, y);
                changed += shown != pictureAt(x, y) ? 1 : 0;
                const bool nearest =
                    x >= left - 2 && x <= right + 2 && y >= top - 2 && y <= bottom + 2;
                rimShown += nearest && shown == kRim ? 1 : 0;
            }
        }
        EXPECT_EQ(changed, 0);
        EXPECT_EQ(rimShown, 0);
        headless::Key(VK_ESCAPE);
    });
    script.Step([] { headless::Key(VK_ESCAPE); });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 2u);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, NamePlace,
                         testing::Values(NamePlaceCase{640, 480}, NamePlaceCase{800, 600},
                                         NamePlaceCase{1024, 768}),
                         [](const testing::TestParamInfo<NamePlaceCase>& test) {
                             return std::to_string(test.param.screenWidth);
                         });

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
