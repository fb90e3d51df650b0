// The play screen: the cells and frame of the board, the status bar and the score.
#include "window/play_screen.h"

#include <cstdio>

#include "playfield/play_field.h"
#include "window/main_window.h"

// Draws the play screen from playField and the window's score. DrawBoard paints the cells and then
// the frame around them. DrawStatusBar paints the bar and stores the hot spots that ClickStatusBar
// tests. DrawScore must come after DrawStatusBar, whose box covers the number's place.
StatusBar statusBar;

namespace {

constexpr int16_t kWhite = 15;
constexpr int16_t kDarkRed = 4;
constexpr int16_t kYellow = 14;
constexpr int16_t kBarTextY = 2;

}  // namespace

int16_t BlockColourNumber(int16_t cellValue) {
    // Blocks 1 to 5 use the colour of their own number; the sixth block is yellow, not the
    // colour numbered 6.
    return cellValue == 6 ? kYellow : cellValue;
}

void TMyWindow::DrawCell(int16_t column, int16_t row) {
    // With left 100 and cellWidth 40, column 2 runs from x 180 to 219, the pixel before column 3.
    const int16_t x = static_cast<int16_t>(playField.left + column * playField.cellWidth);
    const int16_t y = static_cast<int16_t>(playField.top + row * playField.cellHeight);
    FillOutlinedBox(x, y, static_cast<int16_t>(x + playField.cellWidth - 1),
                    static_cast<int16_t>(y + playField.cellHeight - 1),
                    BlockColourNumber(playField.cells[column][row]));
}

void TMyWindow::DrawBoard() {
    for (int16_t c = 0; c < playField.columns; ++c) {
        for (int16_t r = 0; r < playField.rows; ++r) {
            DrawCell(c, r);
        }
    }
    const int16_t left = playField.left;
    const int16_t top = playField.top;
    const int16_t right = playField.right;
    const int16_t bottom = playField.bottom;
    // Seven nested one-pixel frames make a white band, and the dark red one at distance 8 closes
    // it outside. The final frame repaints the band's innermost left and top lines, so it has to
    // follow the loop.
    for (int16_t i = 1; i <= 7; ++i) {
        DrawFrame(static_cast<int16_t>(left - i), static_cast<int16_t>(top - i),
                  static_cast<int16_t>(right + i), static_cast<int16_t>(bottom + i), kWhite, 1);
    }
    DrawFrame(static_cast<int16_t>(left - 8), static_cast<int16_t>(top - 8),
              static_cast<int16_t>(right + 8), static_cast<int16_t>(bottom + 8), kDarkRed, 1);
    // Last, on the pixels right next to the cells on all four sides.
    DrawFrame(static_cast<int16_t>(left - 1), static_cast<int16_t>(top - 1), right, bottom,
              kDarkRed, 1);
}

void TMyWindow::DrawStatusBar() {
    FillOutlinedBox(0, 0, 639, 18, barColour);
    auto label = [this](int16_t x, const char* text) {
        WriteText(x, kBarTextY, barCharWidth, barCharHeight, barTextColour, barColour, text);
    };
    label(4, "YOUR SCORE:");
    label(250, "'M'usic");
    // The stored edge must equal the label's x. At 9 pixels a character, the seven of 'M'usic
    // accept clicks from 251 to 312.
    musicSpotX = 250;
    label(342, "'O'ptions");
    optionsSpotX = 342;
    label(455, "F1-help");
    helpSpotX = 455;
    label(553, "'Q'UIT");
    quitSpotX = 553;
    DrawFrame(0, 0, 639, 18, kDarkRed, 1);
}

void TMyWindow::DrawScore() {
    // Room for the longest int16_t, "-32768", and its terminator.
    char number[8];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(score));
    // Clears the old number first: going from 1000 to 995 would otherwise leave the last digit
    // standing.
    FillBox(142, 2, 200, 18, barColour);
    WriteText(142, 2, barCharWidth, barCharHeight, barTextColour, barColour, number);
}
