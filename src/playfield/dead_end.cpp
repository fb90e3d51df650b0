// The dead-end test: whether any swap could still make a line.
#include "playfield/dead_end.h"

#include <array>

#include "playfield/play_field.h"

namespace {

int16_t Cell(int16_t column, int16_t row) {
    return playField.cells[column][row];
}

// Three blocks of one colour anywhere in one row can be brought together.
bool SomeRowHoldsThreeOfAColour() {
    for (int16_t r = playField.rows - 1; r >= 0; --r) {
        std::array<int16_t, 10> counts{};
        for (int16_t c = 0; c < playField.columns; ++c) {
            ++counts[Cell(c, r)];
        }
        for (int16_t k = 1; k <= 9; ++k) {
            if (counts[k] >= 3) {
                return true;
            }
        }
    }
    return false;
}

bool RowHolds(int16_t row, int16_t colour) {
    for (int16_t c = 0; c < playField.columns; ++c) {
        if (Cell(c, row) == colour) {
            return true;
        }
    }
    return false;
}

// A colour in each of three consecutive rows can be lined up vertically.
bool SomeColourSpansThreeRows() {
    for (int16_t r = playField.rows - 1; r >= 2; --r) {
        for (int16_t c = 0; c < playField.columns; ++c) {
            const int16_t k = Cell(c, r);
            const bool inRowAbove = k != 0 && RowHolds(static_cast<int16_t>(r - 1), k);
            const bool inRowTwoAbove = inRowAbove && RowHolds(static_cast<int16_t>(r - 2), k);
            if (inRowTwoAbove) {
                return true;
            }
        }
    }
    return false;
}

// A block in the row just above the lowest gap can still be moved over it and dropped.
bool BlockCanFallIntoLowestGap() {
    for (int16_t r = playField.rows - 1; r >= 0; --r) {
        for (int16_t c = 0; c < playField.columns; ++c) {
            if (Cell(c, r) != 0) {
                continue;
            }
            if (r == 0) {
                return false;
            }
            for (int16_t above = 0; above < playField.columns; ++above) {
                if (Cell(above, static_cast<int16_t>(r - 1)) != 0) {
                    return true;
                }
            }
            return false;
        }
    }
    return false;
}

}  // namespace

int16_t IsDeadEnd() {
    if (SomeRowHoldsThreeOfAColour() || SomeColourSpansThreeRows() || BlockCanFallIntoLowestGap()) {
        return 0;
    }
    return 1;
}
