// Finding and removing lines of three, with the vanishing animation of each cell.
#include "playfield/play_field.h"
#include "playfield/playfield_hooks.h"
#include "playfield/swap_and_cascade.h"

namespace {

// Empties and animates the three cells of a line, one after the other, starting a fresh squish.
void RemoveLine(int16_t c, int16_t r, int16_t stepColumn, int16_t stepRow) {
    if (Hooks().SoundsOn()) {
        Hooks().PlaySquish();
    }
    for (int16_t i = 0; i < 3; ++i) {
        const int16_t column = static_cast<int16_t>(c + i * stepColumn);
        const int16_t row = static_cast<int16_t>(r + i * stepRow);
        playField.cells[column][row] = 0;
        FlashCell(column, row);
    }
}

bool LineFrom(int16_t c, int16_t r, int16_t stepColumn, int16_t stepRow) {
    const int16_t k = playField.cells[c][r];
    return k != 0 && playField.cells[c + stepColumn][r + stepRow] == k &&
           playField.cells[c + 2 * stepColumn][r + 2 * stepRow] == k;
}

bool FieldIsEmpty() {
    for (int16_t c = 0; c < playField.columns; ++c) {
        for (int16_t r = 0; r < playField.rows; ++r) {
            if (playField.cells[c][r] != 0) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// Cells are emptied while the scan runs, so a longer run goes three blocks at a time from its
// start, and a cell shared by a horizontal and a vertical line goes with the horizontal one. What
// stays may line up again after the next fall.
bool RemoveLines() {
    bool found = false;
    for (int16_t c = 0; c + 2 < playField.columns; ++c) {
        for (int16_t r = 0; r < playField.rows; ++r) {
            if (LineFrom(c, r, 1, 0)) {
                RemoveLine(c, r, 1, 0);
                found = true;
            }
        }
    }
    for (int16_t c = 0; c < playField.columns; ++c) {
        for (int16_t r = 0; r + 2 < playField.rows; ++r) {
            if (LineFrom(c, r, 0, 1)) {
                RemoveLine(c, r, 0, 1);
                found = true;
            }
        }
    }
    playField.cleared = FieldIsEmpty() ? 1 : 0;
    return found;
}

void FlashCell(int16_t column, int16_t row) {
    int16_t x0 = static_cast<int16_t>(playField.left + column * playField.cellWidth);
    int16_t y0 = static_cast<int16_t>(playField.top + row * playField.cellHeight);
    int16_t x1 = static_cast<int16_t>(x0 + playField.cellWidth - 1);
    int16_t y1 = static_cast<int16_t>(y0 + playField.cellHeight - 1);
    while (x0 < x1) {
        Hooks().DrawFrame(x0, y0, x1, y1, kVanishColour, 1);
        ++x0;
        ++y0;
        --x1;
        --y1;
        WaitMilliseconds(kRingMilliseconds);
    }
    Hooks().FillOutlinedBox(static_cast<int16_t>(x0 - 2), static_cast<int16_t>(y0 - 2),
                            static_cast<int16_t>(x1 + 2), static_cast<int16_t>(y1 + 2),
                            kVanishColour);
}
