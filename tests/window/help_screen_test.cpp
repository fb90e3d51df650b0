#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game_script.h"
#include "platform/headless/headless.h"

namespace {

const uint32_t kWhite = 0xFFFFFF;
const uint32_t kGreen = 0x005B00;
const uint32_t kBlue = 0x0000BF;

// Whether any pixel of the band y .. y + height - 1 between x1 and x2 has the colour.
bool BandHas(int x1, int x2, int y, int height, uint32_t colour) {
    return CountPixels(x1, y, x2, y + height - 1, colour) > 0;
}

struct WidthCase {
    int screenWidth;
    int screenHeight;
    int charHeight;
    int textX;
    int pointsX;
    int keysX;
    int firstRowY;
    // Where "  Swap two blocks" ends: 18 of the font's average character widths after the text
    // column, as its letters are designed; at 640 that is the points column.
    int swapEnd;
};

class HelpScreen : public ::testing::TestWithParam<WidthCase> {};

// The help screen is drawn on the erased client: dark green text, the key notes in dark blue on
// their rows and columns, the empty rows left white, a dark red border with a black outline.
TEST_P(HelpScreen, RowsAndColumnsFollowTheWidth) {
    const WidthCase wc = GetParam();
    GameScript script(wc.screenWidth, wc.screenHeight);
    script.SetUp([] {
        StartGame(Easy);
        currentScreen = Help;
        screenBeforeHelp = Playing;
    });
    script.Step([&] {
        const int w = mainWindow->clientWidth;
        const int h = mainWindow->clientHeight;
        const HelpLayout layout = HelpLayoutForWidth(mainWindow->clientWidth);
        EXPECT_EQ(layout.charHeight, wc.charHeight);
        EXPECT_EQ(layout.textX, wc.textX);
        EXPECT_EQ(layout.pointsColumnX, wc.pointsX);
        EXPECT_EQ(layout.keysColumnX, wc.keysX);
        EXPECT_EQ(layout.firstRowY, wc.firstRowY);
        auto rowY = [&](int row) { return wc.firstRowY + row * wc.charHeight; };

        // Text rows: green ink within the row band; the empty rows stay white.
        for (int row = 0; row < kHelpLineCount; ++row) {
            SCOPED_TRACE(row);
            const bool empty = std::strlen(HelpText[row]) == 0;
            EXPECT_EQ(BandHas(wc.textX, w - 8, rowY(row), wc.charHeight, kGreen), !empty);
            if (empty) {
                EXPECT_EQ(CountPixels(7, rowY(row), w - 8, rowY(row) + wc.charHeight - 1, kWhite),
                          (w - 14) * wc.charHeight);
            }
        }
        // Nothing is written left of the text column.
        EXPECT_FALSE(BandHas(7, wc.textX - 1, rowY(2), wc.charHeight, kGreen));

        // The key notes, in blue, on the rows of "  Swap two blocks" and the four keys.
        EXPECT_TRUE(BandHas(wc.pointsX, wc.pointsX + 60, rowY(21), wc.charHeight, kBlue));
        EXPECT_FALSE(BandHas(7, wc.pointsX - 1, rowY(21), wc.charHeight, kBlue));
        for (int row = 24; row <= 27; ++row) {
            SCOPED_TRACE(row);
            EXPECT_TRUE(BandHas(wc.keysX, wc.keysX + 60, rowY(row), wc.charHeight, kBlue));
            EXPECT_FALSE(BandHas(7, wc.keysX - 1, rowY(row), wc.charHeight, kBlue));
            // The key itself, in green, stands left of its note.
            EXPECT_TRUE(BandHas(wc.textX, wc.keysX - 1, rowY(row), wc.charHeight, kGreen));
        }
        // No blue on any other row, and nothing below the last row.
        EXPECT_FALSE(BandHas(7, w - 8, rowY(20), wc.charHeight, kBlue));
        EXPECT_FALSE(BandHas(7, w - 8, rowY(23), wc.charHeight, kBlue));
        EXPECT_EQ(CountPixels(7, rowY(28), w - 8, h - 8, kWhite),
                  (w - 14) * (h - 8 - rowY(28) + 1));

        // The border: boxes of colour 4 six pixels deep with a black outline.
        const uint32_t red = Pixel(4);
        EXPECT_EQ(headless::ClientPixel(0, 0), 0u);
        EXPECT_EQ(headless::ClientPixel(3, 3), red);
        EXPECT_EQ(headless::ClientPixel(w / 2, 3), red);
        EXPECT_EQ(headless::ClientPixel(w / 2, 6), 0u);
        EXPECT_EQ(headless::ClientPixel(w / 2, 7), kWhite);
        // The bottom and right boxes reach one pixel beyond the client area, so only their
        // inner outline shows.
        EXPECT_EQ(headless::ClientPixel(w / 2, h - 1), red);
        EXPECT_EQ(headless::ClientPixel(w / 2, h - 6), 0u);
        EXPECT_EQ(headless::ClientPixel(w / 2, h - 7), kWhite);
        EXPECT_EQ(headless::ClientPixel(3, h / 2), red);
        EXPECT_EQ(headless::ClientPixel(6, h / 2), 0u);
        EXPECT_EQ(headless::ClientPixel(w - 1, h / 2), red);
        EXPECT_EQ(headless::ClientPixel(w - 6, h / 2), 0u);
        EXPECT_EQ(headless::ClientPixel(w - 7, h / 2), kWhite);

        ASSERT_FALSE(headless::Captions().empty());
        EXPECT_EQ(headless::Captions().back(),
                  "KELVANE HELP  -  hit any key to return to the game.");
        headless::SaveClientPng("/tmp/kelvane_help_" + std::to_string(w) + ".png");
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 1u);
}

// Every line, key notes included, ends inside the border: the border boxes keep their colour 4
// and black outline on every text row, where a longer line would have drawn its white cells.
TEST_P(HelpScreen, EveryLineEndsInsideTheBorder) {
    const WidthCase wc = GetParam();
    GameScript script(wc.screenWidth, wc.screenHeight);
    script.SetUp([] {
        StartGame(Easy);
        currentScreen = Help;
        screenBeforeHelp = Playing;
    });
    script.Step([&] {
        const int w = mainWindow->clientWidth;
        const uint32_t red = Pixel(4);
        for (int row = 0; row < kHelpLineCount; ++row) {
            SCOPED_TRACE(row);
            const int top = wc.firstRowY + row * wc.charHeight;
            int overwritten = 0;
            for (int y = top; y < top + wc.charHeight; ++y) {
                for (int x = w - 6; x < w; ++x) {
                    const uint32_t p = headless::ClientPixel(x, y);
                    overwritten += p != red && p != 0u ? 1 : 0;
                }
            }
            EXPECT_EQ(overwritten, 0);
            // No ink in the column next to the border.
            EXPECT_EQ(CountPixels(w - 7, top, w - 7, top + wc.charHeight - 1, kWhite),
                      wc.charHeight);
        }
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 1u);
}

// The text runs as wide as the layout's columns expect: "  Swap two blocks" ends right before
// its points note, which begins at the points column, and each key before its note's column.
TEST_P(HelpScreen, TextMeetsItsColumns) {
    const WidthCase wc = GetParam();
    GameScript script(wc.screenWidth, wc.screenHeight);
    script.SetUp([] {
        StartGame(Easy);
        currentScreen = Help;
        screenBeforeHelp = Playing;
    });
    script.Step([&] {
        const int w = mainWindow->clientWidth;
        auto rowY = [&](int row) { return wc.firstRowY + row * wc.charHeight; };
        const int y21 = rowY(21), bottom21 = y21 + wc.charHeight - 1;
        const support::InkSpan swap = support::InkColumns(7, y21, w - 8, bottom21, kGreen);
        EXPECT_LE(swap.left, wc.textX + 2 * wc.charHeight);
        EXPECT_GE(swap.right, wc.swapEnd - 3);
        EXPECT_LT(swap.right, wc.swapEnd);
        const support::InkSpan note = support::InkColumns(7, y21, w - 8, bottom21, kBlue);
        EXPECT_GE(note.left, wc.pointsX);
        EXPECT_LE(note.left, wc.pointsX + 3);
        if (wc.swapEnd == wc.pointsX) {
            // The two meet: at most the blank bearings of "s" and ":" between them.
            EXPECT_LE(note.left - swap.right, 5);
        }
        for (int row = 24; row <= 27; ++row) {
            SCOPED_TRACE(row);
            const int y = rowY(row);
            const support::InkSpan key =
                support::InkColumns(7, y, w - 8, y + wc.charHeight - 1, kGreen);
            EXPECT_GT(key.left, wc.textX);
            EXPECT_LT(key.right, wc.keysX);
        }
    });
    EXPECT_EQ(script.Run(), 0);
}

INSTANTIATE_TEST_SUITE_P(Widths, HelpScreen,
                         ::testing::Values(WidthCase{640, 480, 15, 20, 200, 62, 7, 200},
                                           WidthCase{720, 480, 15, 20, 200, 62, 15, 200},
                                           WidthCase{800, 600, 19, 38, 265, 85, 16, 254},
                                           WidthCase{1024, 768, 25, 50, 330, 110, 20, 320},
                                           WidthCase{1280, 1024, 25, 50, 330, 110, 20, 320}),
                         [](const auto& test) { return std::to_string(test.param.screenWidth); });

// Every line of the help screen reads as it was written: each row is drawn again from the text
// the player is to read, in the help screen's font and colours, and must come out the same.
TEST(HelpScreenText, ReadsAsWritten) {
    static const char* const kLines[28] = {
        "                                 Kelvane Help",
        "",
        "The object of the game is to remove all the blocks from the",
        "playing field. Do this by swapping blocks so that three blocks",
        "of the same color form a vertical or horizontal line.  When",
        "three blocks form a line, they are removed from the playing",
        "field and any blocks above them drop down. To swap two",
        "blocks just position the mouse over them and click the left",
        "mouse button.",
        "",
        "A bit of strategy - try to make as many swaps as you can near",
        "the bottom of the playing field. This will cause more blocks",
        "from above to fall down - this can set up a chain reaction",
        "with more blocks being removed after the dust settles.",
        "",
        "You start off with 1000 points, each swap you make costs you",
        "points. Try not to make any more swaps than you have to. If",
        "you get stuck and can't remove any more blocks, hit the 'Q'",
        "key to quit - you won't get into the TOP-10 this time!!",
        "",
        "Points -",
        "  Swap two blocks",
        "",
        "Keyboard commands -",
        "  M",
        "  O",
        "  F1",
        "  Q",
    };
    struct Note {
        int row;
        int x;
        const char* text;
    };
    static const Note kNotes[5] = {
        {21, 200, ":-5 points"},
        {24, 62, ":Music selection."},
        {25, 62, ":Options - turn on/off sound effects, voices, and music."},
        {26, 62, ":Go to this help screen."},
        {27, 62, ":Quit the game."}};
    GameScript script;
    script.SetUp([] {
        StartGame(Easy);
        currentScreen = Help;
        screenBeforeHelp = Playing;
    });
    script.Step([] {
        // At 640 x 480: 15-pixel rows from y = 7, the text at x = 20.
        const int w = mainWindow->clientWidth;
        auto rows = [w] {
            std::vector<std::vector<uint32_t>> bands(28);
            for (int row = 0; row < 28; ++row) {
                for (int y = 7 + row * 15; y < 7 + (row + 1) * 15; ++y) {
                    for (int x = 7; x <= w - 8; ++x) {
                        bands[row].push_back(headless::ClientPixel(x, y));
                    }
                }
            }
            return bands;
        };
        const std::vector<std::vector<uint32_t>> shown = rows();

        mainWindow->FillBox(7, 7, static_cast<int16_t>(w - 8), 7 + 28 * 15, 15);
        HDC dc = GetDC(*mainWindow);
        HFONT font = CreateGameFont(15, 10);
        HGDIOBJ oldFont = SelectObject(dc, font);
        SetTextAlign(dc, TA_LEFT | TA_TOP);
        SetBkColor(dc, PALETTERGB(255, 255, 255));
        SetTextColor(dc, PALETTERGB(0, 91, 0));
        for (int row = 0; row < 28; ++row) {
            TextOut(dc, 20, 7 + row * 15, kLines[row], static_cast<int>(std::strlen(kLines[row])));
        }
        SetTextColor(dc, PALETTERGB(0, 0, 191));
        for (const Note& note : kNotes) {
            TextOut(dc, note.x, 7 + note.row * 15, note.text,
                    static_cast<int>(std::strlen(note.text)));
        }
        SelectObject(dc, oldFont);
        DeleteObject(font);
        ReleaseDC(*mainWindow, dc);

        const std::vector<std::vector<uint32_t>> written = rows();
        for (int row = 0; row < 28; ++row) {
            EXPECT_TRUE(shown[row] == written[row]) << "row " << row << ": " << kLines[row];
        }
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 1u);
}

TEST(HelpLayout, WidthsBetweenTheModesUseTheSmallSizesLowerDown) {
    struct Case {
        int16_t width;
        int16_t firstRowY;
        int16_t charHeight;
    };
    for (const Case& c : {Case{639, 15, 15}, Case{640, 7, 15}, Case{641, 15, 15}, Case{799, 15, 15},
                          Case{800, 16, 19}, Case{1000, 15, 15}, Case{1024, 20, 25},
                          Case{1025, 20, 25}, Case{1600, 20, 25}}) {
        SCOPED_TRACE(c.width);
        const HelpLayout layout = HelpLayoutForWidth(c.width);
        EXPECT_EQ(layout.firstRowY, c.firstRowY);
        EXPECT_EQ(layout.charHeight, c.charHeight);
    }
}

TEST(HelpLayout, LastRowEndsWhereExpected) {
    // Row 27 starts at 412, 529 and 695 at the three screen modes.
    for (auto [width, y] : {std::pair{640, 412}, std::pair{800, 529}, std::pair{1024, 695}}) {
        const HelpLayout layout = HelpLayoutForWidth(static_cast<int16_t>(width));
        EXPECT_EQ(layout.firstRowY + 27 * layout.charHeight, y);
    }
}

}  // namespace
