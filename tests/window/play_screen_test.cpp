#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "bmp_pixels.h"
#include "game_script.h"
#include "platform/headless/headless.h"
#include "support/screen_text.h"
#include "window/playfield_connection.h"

namespace {

using headless::ClientPixel;

const uint32_t kBlack = 0x000000;
const uint32_t kWhite = 0xFFFFFF;

// An Easy game on the play screen at the given screen size, `check` running after its first paint.
void OnPlayScreen(int width, int height, const std::function<void()>& check) {
    GameScript script(width, height);
    script.SetUp([] {
        StartGame(Easy);
        LoadPatternBoard();
    });
    script.Step(check);
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 1u);
}

TEST(PlayScreen, BoardFrameOutwardFromTheCells) {
    OnPlayScreen(640, 480, [] {
        mainWindow->FillBox(0, 0, 639, 460, 8);
        mainWindow->DrawBoard();
        const uint32_t red = Pixel(4);
        const uint32_t grey = Pixel(8);
        // Pixel n outward from the cells: 1 dark red, then white, then dark red, then untouched.
        // The right and bottom sides have one white pixel more (the cells end at right - 1).
        const std::vector<uint32_t> nearSide = {red,    kWhite, kWhite, kWhite, kWhite,
                                                kWhite, kWhite, red,    grey};
        const std::vector<uint32_t> farSide = {red,    kWhite, kWhite, kWhite, kWhite,
                                               kWhite, kWhite, kWhite, red,    grey};
        const int midX = (playField.left + playField.right) / 2;
        const int midY = (playField.top + playField.bottom) / 2;
        for (size_t n = 0; n < nearSide.size(); ++n) {
            const int d = static_cast<int>(n) + 1;
            EXPECT_EQ(ClientPixel(playField.left - d, midY), nearSide[n]) << "left " << d;
            EXPECT_EQ(ClientPixel(midX, playField.top - d), nearSide[n]) << "top " << d;
            // The corners are closed too.
            EXPECT_EQ(ClientPixel(playField.left - d, playField.top - d), nearSide[n]) << d;
        }
        for (size_t n = 0; n < farSide.size(); ++n) {
            const int d = static_cast<int>(n);
            EXPECT_EQ(ClientPixel(playField.right + d, midY), farSide[n]) << "right " << d;
            EXPECT_EQ(ClientPixel(midX, playField.bottom + d), farSide[n]) << "bottom " << d;
            EXPECT_EQ(ClientPixel(playField.right + d, playField.bottom + d), farSide[n]) << d;
        }
        // The first and last cell pixels are the cells' own black outline.
        EXPECT_EQ(ClientPixel(playField.left, midY), kBlack);
        EXPECT_EQ(ClientPixel(playField.right - 1, midY), kBlack);
    });
}

TEST(PlayScreen, CellsInTheColoursOfTheirBlocks) {
    OnPlayScreen(640, 480, [] {
        // Block values 0 to 6 in the top row: black, dark blue, dark green, dark cyan, dark red,
        // dark magenta, and yellow for the sixth colour of Hard.
        const uint32_t expected[7] = {Rgb(0, 0, 0),     Rgb(0, 0, 191), Rgb(0, 191, 0),
                                      Rgb(0, 191, 191), Rgb(191, 0, 0), Rgb(191, 0, 191),
                                      Rgb(255, 255, 63)};
        for (int16_t value = 0; value <= 6; ++value) {
            const int16_t c = static_cast<int16_t>(value % playField.columns);
            const int16_t r = static_cast<int16_t>(value / playField.columns);
            playField.cells[c][r] = value;
            mainWindow->DrawCell(c, r);
            SCOPED_TRACE(value);
            const int x = playField.left + c * playField.cellWidth;
            const int y = playField.top + r * playField.cellHeight;
            const int w = playField.cellWidth;
            EXPECT_EQ(CountPixels(x + 1, y + 1, x + w - 2, y + w - 2, expected[value]),
                      (w - 2) * (w - 2));
            EXPECT_EQ(CountPixels(x, y, x + w - 1, y, kBlack), w);
            EXPECT_EQ(CountPixels(x + w - 1, y, x + w - 1, y + w - 1, kBlack), w);
        }
    });
}

// Looks at the first vanishing ring of each removed cell: whether the cell around it still
// shows its block, as the drawn board has it.
class FirstRingWatcher : public WindowHooks {
  public:
    int rings = 0;
    int ringsOverTheirBlock = 0;
    uint32_t blockColour = 0;

    void DrawFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour,
                   int16_t penWidth) override {
        const bool firstRing = colour == 0 && penWidth == 1 && x2 - x1 == playField.cellWidth - 1;
        if (firstRing) {
            ++rings;
            const int inside = (x2 - x1 - 1) * (y2 - y1 - 1);
            ringsOverTheirBlock +=
                CountPixels(x1 + 1, y1 + 1, x2 - 1, y2 - 1, blockColour) == inside ? 1 : 0;
        }
        WindowHooks::DrawFrame(x1, y1, x2, y2, colour, penWidth);
    }
};

// The pattern board with three 3s on the bottom row (columns 0 to 2): a line the level generator
// lets through, since it lies below the top rows.
void LoadBoardWithALowLine() {
    LoadPatternBoard();
    playField.cells[1][6] = 3;
    playField.cells[2][6] = 3;
}

TEST(PlayScreen, FirstPaintLetsTheNewLevelSettleOnTheDrawnBoard) {
    GameScript script;
    FirstRingWatcher watcher;
    watcher.blockColour = Rgb(0, 191, 191);  // block 3
    int16_t above[3][6];
    script.SetUp([&] {
        StartGame(Easy);
        LoadBoardWithALowLine();
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 6; ++r) {
                above[c][r] = playField.cells[c][r];
            }
        }
        SetPlayFieldHooks(&watcher);
    });
    script.Step([&] {
        ConnectPlayField();
        EXPECT_EQ(headless::Captions().back(), "Kelvane");
        // The three cells vanished where the player sees the board, and the blocks above fell.
        EXPECT_EQ(watcher.rings, 3);
        EXPECT_EQ(watcher.ringsOverTheirBlock, 3);
        ASSERT_EQ(headless::Sounds().size(), 1u);
        EXPECT_EQ(headless::Sounds()[0].flags, SND_MEMORY | SND_ASYNC);
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(playField.cells[c][0], 0);
            EXPECT_EQ(ClientPixel(CellCentreX(c), CellCentreY(0)), kBlack);
            for (int r = 1; r < 7; ++r) {
                EXPECT_EQ(playField.cells[c][r], above[c][r - 1]);
            }
        }
        // The score is untouched, and shown as it starts.
        EXPECT_EQ(mainWindow->score, 1000);
        EXPECT_EQ(support::TextMismatch(142, 2, "1000", 9, 16, kWhite, Pixel(1)), 0);
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 1u);
}

// Every client pixel of rows 0 to `lastRow`.
std::vector<uint32_t> ClientRows(int lastRow) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y <= lastRow; ++y) {
        for (int x = 0; x < mainWindow->clientWidth; ++x) {
            pixels.push_back(ClientPixel(x, y));
        }
    }
    return pixels;
}

// The board is drawn again on the way back from help; the cursor the field keeps is drawn with
// it, so the pair a click swaps is the one the player sees.
TEST(PlayScreen, CursorComesBackWithTheBoard) {
    GameScript script;
    script.SetUp([] {
        StartGame(Easy);
        LoadPatternBoard();
    });
    std::vector<uint32_t> withCursor;
    script.Step([] { headless::MouseMove(CellCentreX(2), CellCentreY(3)); });
    script.Step([&] {
        ASSERT_EQ(playField.cursorColumn, 2);
        // Rows 0 to 451: what the play screen's background copy covers at 640 x 461.
        withCursor = ClientRows(451);
        headless::KeyDown(VK_F1, headless::Ticks() + 1000);
    });
    script.Step([] {
        ASSERT_EQ(currentScreen, Help);
        headless::RightDown(CellCentreX(2), CellCentreY(3));
    });
    script.Step([&] {
        ASSERT_EQ(currentScreen, Playing);
        EXPECT_EQ(playField.cursorColumn, 2);
        EXPECT_EQ(playField.cursorRow, 3);
        // The screen is as it was before help, cursor frame included.
        EXPECT_TRUE(ClientRows(451) == withCursor);
        const int frameLeft = playField.left + 2 * playField.cellWidth + 1;
        EXPECT_EQ(ClientPixel(frameLeft, CellCentreY(3)), kWhite);
        // The way back does not erase: below the background's copy the help screen's bottom
        // border is still there.
        EXPECT_EQ(CountPixels(7, 456, 632, 460, Rgb(191, 0, 0)), 626 * 5);
        // A move within the pair's left cell keeps the cursor, and a click swaps the pair shown.
        headless::MouseMove(CellCentreX(2) + 10, CellCentreY(3) + 5);
        headless::LeftClick(CellCentreX(2) + 10, CellCentreY(3) + 5);
    });
    script.Step([] {
        EXPECT_EQ(mainWindow->score, 995);
        // The pattern's 4 and 5 of row 3, exchanged.
        EXPECT_EQ(playField.cells[2][3], 5);
        EXPECT_EQ(playField.cells[3][3], 4);
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 5u);
}

struct Label {
    int x;
    const char* text;
};

TEST(PlayScreen, StatusBarWithItsHotSpots) {
    GameScript script;
    script.SetUp([] {
        StartGame(Easy);
        LoadPatternBoard();
        // Nothing is a hot spot until the bar has been drawn.
        EXPECT_EQ(musicSpotX, 0);
        EXPECT_EQ(optionsSpotX, 0);
        EXPECT_EQ(helpSpotX, 0);
        EXPECT_EQ(quitSpotX, 0);
    });
    script.Step([] {
        EXPECT_EQ(musicSpotX, 250);
        EXPECT_EQ(optionsSpotX, 342);
        EXPECT_EQ(helpSpotX, 455);
        EXPECT_EQ(quitSpotX, 553);
        const uint32_t red = Pixel(4);
        const uint32_t blue = Pixel(1);
        // The bar: 640 x 19 with a dark red outline, blue inside.
        EXPECT_EQ(CountPixels(0, 0, 639, 0, red), 640);
        // The score's place reaches down over the bottom outline.
        EXPECT_EQ(CountPixels(0, 18, 141, 18, red), 142);
        EXPECT_EQ(CountPixels(142, 18, 200, 18, blue), 59);
        EXPECT_EQ(CountPixels(201, 18, 639, 18, red), 439);
        EXPECT_EQ(CountPixels(0, 0, 0, 18, red), 19);
        EXPECT_EQ(CountPixels(639, 0, 639, 18, red), 19);
        EXPECT_EQ(CountPixels(1, 1, 3, 17, blue), 3 * 17);
        EXPECT_EQ(CountPixels(1, 1, 638, 1, blue), 638);
        // White labels at their places, and none between them.
        for (const Label& l :
             {Label{4, "YOUR SCORE:"}, Label{250, "'M'usic"}, Label{342, "'O'ptions"},
              Label{455, "F1-help"}, Label{553, "'Q'UIT"}}) {
            SCOPED_TRACE(l.text);
            EXPECT_EQ(support::TextMismatch(l.x, 2, l.text, 9, 16, kWhite, blue), 0);
            EXPECT_EQ(CountPixels(l.x - 3, 2, l.x - 1, 17, kWhite), 0);
        }
        EXPECT_EQ(CountPixels(215, 2, 249, 17, kWhite), 0);
        // The score follows "YOUR SCORE:".
        EXPECT_EQ(support::TextMismatch(142, 2, "1000", 9, 16, kWhite, blue), 0);
        headless::SaveClientPng("/tmp/kelvane_play_640.png");
    });
    EXPECT_EQ(script.Run(), 0);
    ASSERT_FALSE(headless::Captions().empty());
    EXPECT_EQ(headless::Captions().back(), "Kelvane");
}

// The labels run as wide as the bar was laid out for, at every screen size (the bar keeps its
// place): "'O'ptions" fills its hot spot to x 422, "YOUR SCORE:" reaches almost to the score at
// x 142, and each label begins at its own x.
TEST(PlayScreen, StatusBarLabelsFillTheirPlaces) {
    for (auto [width, height] : {std::pair{640, 480}, std::pair{800, 600}, std::pair{1024, 768}}) {
        SCOPED_TRACE(width);
        OnPlayScreen(width, height, [] {
            struct Place {
                int x;        // where the label is written
                int reaches;  // it reaches at least this column
                int lastInk;  // and at most this one
                int next;     // where the next text begins
            };
            // "YOUR SCORE:" to just before the score; "'O'ptions" to its hot spot's last column;
            // the others short of the next label.
            for (const Place& p :
                 {Place{4, 132, 141, 142}, Place{250, 300, 341, 342}, Place{342, 419, 422, 455},
                  Place{455, 505, 552, 553}, Place{553, 595, 638, 639}}) {
                SCOPED_TRACE(p.x);
                const support::InkSpan ink = support::InkColumns(p.x, 2, p.next - 1, 17, kWhite);
                EXPECT_GE(ink.left, p.x);
                EXPECT_LE(ink.left, p.x + 2);
                EXPECT_GE(ink.right, p.reaches);
                EXPECT_LE(ink.right, p.lastInk);
            }
        });
    }
}

// What WriteText draws for `text` in the score's place.
std::vector<uint32_t> ScoreArea() {
    std::vector<uint32_t> pixels;
    for (int y = 2; y <= 18; ++y) {
        for (int x = 142; x <= 200; ++x) {
            pixels.push_back(ClientPixel(x, y));
        }
    }
    return pixels;
}

std::vector<uint32_t> WrittenScore(const char* text) {
    mainWindow->FillBox(142, 2, 200, 18, 1);
    mainWindow->WriteText(142, 2, 9, 16, 15, 1, text);
    return ScoreArea();
}

TEST(PlayScreen, ScoreAsASignedNumber) {
    OnPlayScreen(640, 480, [] {
        const std::vector<uint32_t> written1000 = WrittenScore("1000");
        const std::vector<uint32_t> writtenMinus15 = WrittenScore("-15");
        const std::vector<uint32_t> written15 = WrittenScore("15");
        ASSERT_NE(writtenMinus15, written15);

        mainWindow->score = -15;
        mainWindow->DrawScore();
        EXPECT_EQ(ScoreArea(), writtenMinus15);
        // A longer number before is wiped out by the shorter one.
        mainWindow->score = 1000;
        mainWindow->DrawScore();
        EXPECT_EQ(ScoreArea(), written1000);
        mainWindow->score = -15;
        mainWindow->DrawScore();
        EXPECT_EQ(ScoreArea(), writtenMinus15);
        // The bar's outline next to the number stays.
        EXPECT_EQ(ClientPixel(150, 0), Pixel(4));
    });
}

void DrawBackgroundOn(int16_t copyHeight) {
    HDC raw = GetDC(*mainWindow);
    TDC dc(raw);
    mainWindow->DrawBackground(dc, copyHeight);
    ReleaseDC(*mainWindow, raw);
}

TEST(PlayScreen, BackgroundCopyLeavesTheLowestRowsAt640) {
    OnPlayScreen(640, 480, [] {
        const uint32_t magenta = Pixel(13);
        const int h = mainWindow->clientHeight;
        ASSERT_EQ(h, 461);
        mainWindow->FillBox(0, 0, 639, 460, 13);
        DrawBackgroundOn(mainWindow->clientHeight);
        // Copied from the layout origin (0, -9) for 461 rows: client rows 0 to 451.
        EXPECT_EQ(CountPixels(0, 0, 639, 451, magenta), 0);
        EXPECT_EQ(CountPixels(0, 452, 639, 460, magenta), 640 * 9);

        // The difficulty screen's taller copy covers the whole client area.
        mainWindow->FillBox(0, 0, 639, 460, 13);
        DrawBackgroundOn(static_cast<int16_t>(mainWindow->clientHeight + 24));
        EXPECT_EQ(CountPixels(0, 0, 639, 460, magenta), 0);
        // Unscaled, with the picture's row 9 on client row 0.
        const Picture picture = ReadResourcePicture("BACKGROUND_1");
        ASSERT_EQ(picture.width, 640);
        ASSERT_EQ(picture.height, 480);
        int differing = 0;
        for (int y = 0; y < 461; ++y) {
            for (int x = 0; x < 640; ++x) {
                differing += ClientPixel(x, y) != picture.At(x, y + 9) ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
    });
}

TEST(PlayScreen, StretchedBackgroundAndFixedBarAt800) {
    OnPlayScreen(800, 600, [] {
        const uint32_t red = Pixel(4);
        const uint32_t blue = Pixel(1);
        // The bar keeps its 640 pixels and its places.
        EXPECT_EQ(ClientPixel(639, 10), red);
        EXPECT_NE(ClientPixel(640, 10), red);
        EXPECT_NE(ClientPixel(700, 10), blue);
        EXPECT_EQ(helpSpotX, 455);
        headless::SaveClientPng("/tmp/kelvane_play_800.png");

        const uint32_t magenta = Pixel(13);
        mainWindow->FillBox(0, 0, 799, 580, 13);
        DrawBackgroundOn(mainWindow->clientHeight);
        EXPECT_EQ(CountPixels(0, 0, 799, 580, magenta), 0);
    });
}

}  // namespace
