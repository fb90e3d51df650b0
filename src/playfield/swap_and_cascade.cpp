// Swapping a pair, the swap's cost, and the fall of blocks until the field settles.
#include "playfield/swap_and_cascade.h"

#include <cstdint>
#include <limits>

#include "playfield/dead_end.h"
#include "playfield/play_field.h"
#include "playfield/playfield_hooks.h"

namespace {

// A swap costs points without a lower bound, but the score stops at the smallest 16-bit value
// instead of wrapping round to a large positive one that could reach the top ten.
int16_t ScoreAfterSwap(int16_t score) {
    constexpr int16_t kLowest = std::numeric_limits<int16_t>::min();
    if (score < kLowest + kSwapCost) {
        return kLowest;
    }
    return static_cast<int16_t>(score - kSwapCost);
}

}  // namespace

MoveOutcome SwapAtCursor() {
    if (playField.cursorColumn == -1) {
        return NoSwap;
    }
    const int16_t c = playField.cursorColumn;
    const int16_t r = playField.cursorRow;
    int16_t& leftCell = playField.cells[c][r];
    int16_t& rightCell = playField.cells[c + 1][r];
    if (leftCell == rightCell) {
        return NoSwap;
    }

    // A block swapped with an empty cell simply moves into the gap.
    const int16_t moved = leftCell;
    leftCell = rightCell;
    rightCell = moved;
    // Redrawing the pair also paints over the cursor; it comes back at the next mouse move.
    Hooks().DrawCell(c, r);
    Hooks().DrawCell(static_cast<int16_t>(c + 1), r);
    playField.cursorColumn = -1;

    Hooks().SetScore(ScoreAfterSwap(Hooks().Score()));
    Hooks().DrawScore();

    SettleField();

    if (playField.cleared == 1) {
        return FieldCleared;
    }
    return IsDeadEnd() == 1 ? NoMoreMoves : Swapped;
}

void SettleField() {
    do {
        while (DropStep()) {
        }
    } while (RemoveLines());
}

bool DropStep() {
    // Bottom row first, so a whole stack above a gap comes down one row together.
    bool moved = false;
    for (int16_t r = playField.rows - 1; r >= 1; --r) {
        for (int16_t c = 0; c < playField.columns; ++c) {
            int16_t& below = playField.cells[c][r];
            int16_t& above = playField.cells[c][r - 1];
            if (below == 0 && above != 0) {
                below = above;
                above = 0;
                moved = true;
            }
        }
    }
    // One full redraw per step is the falling animation.
    if (moved) {
        Hooks().DrawBoard();
    }
    return moved;
}
