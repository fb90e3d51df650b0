// The level generator and its steps: a random fill, broken-up pairs and a refill that leaves
// every colour a multiple of three.
#include "playfield/level_generator.h"

#include "playfield/level_steps.h"
#include "playfield/play_field.h"
#include "playfield/random.h"

#include <algorithm>
#include <initializer_list>

namespace {

int16_t& Cell(int16_t column, int16_t row) {
    return playField.cells[column][row];
}

// The next colour, wrapping from the last back to the first.
int16_t Raised(int16_t colour) {
    ++colour;
    return colour > playField.colourCount ? int16_t{1} : colour;
}

// A neighbour of a refill cell; anything beyond the field counts as empty, whatever an earlier,
// larger field left in the cells there.
int16_t NeighbourOrEmpty(int16_t column, int16_t row) {
    if (column < 0 || column >= playField.columns || row < 0 || row >= playField.rows) {
        return 0;
    }
    return Cell(column, row);
}

// The smallest colour that matches none of the neighbours; with at most four neighbours it is
// at most 5, which every level has.
int16_t FirstColourNotIn(std::initializer_list<int16_t> neighbours) {
    int16_t colour = 1;
    while (std::find(neighbours.begin(), neighbours.end(), colour) != neighbours.end()) {
        ++colour;
    }
    return colour;
}

// The colour of a refilled group, chosen by the first cell of the group. Near the left edge it
// looks right, elsewhere left, and always below.
int16_t GroupColourFor(int16_t c, int16_t r) {
    if (c >= 3) {
        return FirstColourNotIn({NeighbourOrEmpty(c - 1, r), NeighbourOrEmpty(c, r + 1),
                                 NeighbourOrEmpty(c - 1, r + 1)});
    }
    return FirstColourNotIn({NeighbourOrEmpty(c + 1, r), NeighbourOrEmpty(c + 2, r),
                             NeighbourOrEmpty(c, r + 1), NeighbourOrEmpty(c + 1, r + 1)});
}

}  // namespace

int16_t ColourFromRandom(int16_t colourCount, int16_t value) {
    return static_cast<int16_t>(int32_t{colourCount} * int32_t{value} / (kRandomMax + 1) + 1);
}

void RandomFill() {
    for (int16_t c = 0; c < playField.columns; ++c) {
        for (int16_t r = 0; r < playField.rows; ++r) {
            Cell(c, r) = ColourFromRandom(playField.colourCount, NextRandom());
        }
    }
}

void BreakUpPairs() {
    for (int16_t c = playField.columns - 1; c >= 0; --c) {
        for (int16_t r = playField.rows - 1; r >= 1; --r) {
            int16_t k = Cell(c, r);
            if (c < playField.columns - 2 && Cell(c + 1, r) == k) {
                k = Raised(k);
            }
            if (r < playField.rows - 2 && Cell(c, r + 1) == k) {
                k = Raised(k);
            }
            Cell(c, r) = k;
        }
    }
}

ColourCounts CountColours() {
    ColourCounts counts{};
    for (int16_t c = 0; c < playField.columns; ++c) {
        for (int16_t r = 0; r < playField.rows; ++r) {
            ++counts[Cell(c, r)];
        }
    }
    return counts;
}

int16_t EmptyRemainders(const ColourCounts& counts) {
    int16_t emptied = 0;
    for (int16_t k = 1; k <= playField.colourCount; ++k) {
        int16_t remainder = static_cast<int16_t>(counts[k] % 3);
        for (int16_t r = 0; r < playField.rows && remainder > 0; ++r) {
            for (int16_t c = 0; c < playField.columns && remainder > 0; ++c) {
                if (Cell(c, r) == k) {
                    Cell(c, r) = 0;
                    --remainder;
                    ++emptied;
                }
            }
        }
    }
    return emptied;
}

// The refill tops up the scarcest colours of the random board: the first fill colour is the one
// with the fewest blocks, the second the one with the fewest among the rest, ties going to the
// lower colour number. That keeps the colour mix of a level even, and the two colours of a
// two-group refill are always different.
FillColours ChooseFillColours(const ColourCounts& counts, int16_t colourCount) {
    auto scarcest = [&](int16_t except) {
        int16_t best = 0;
        for (int16_t k = 1; k <= colourCount; ++k) {
            if (k != except && (best == 0 || counts[k] < counts[best])) {
                best = k;
            }
        }
        return best;
    };
    const int16_t first = scarcest(0);
    return FillColours{first, scarcest(first)};
}

void Refill(int16_t groups, const FillColours& colours) {
    if (groups == 1 || groups == 2) {
        bool second = false;
        for (int16_t r = 0; r < playField.rows; ++r) {
            for (int16_t c = 0; c < playField.columns; ++c) {
                if (Cell(c, r) == 0) {
                    Cell(c, r) = groups == 2 && second ? colours.second : colours.first;
                    second = !second;
                }
            }
        }
        return;
    }
    for (int16_t group = 0; group < groups; ++group) {
        FillGroupOfThree();
    }
}

void FillGroupOfThree() {
    int16_t colour = 0;
    int16_t toFill = 3;
    for (int16_t r = 0; r < playField.rows && toFill > 0; ++r) {
        for (int16_t c = 0; c < playField.columns && toFill > 0; ++c) {
            if (Cell(c, r) != 0) {
                continue;
            }
            if (colour == 0) {
                colour = GroupColourFor(c, r);
            }
            Cell(c, r) = colour;
            --toFill;
        }
    }
}

int16_t LevelIsAcceptable() {
    // Only the top of the field must be free of lines; lower ones vanish when the field is first
    // shown.
    constexpr int16_t kCheckedRows = 5;
    for (int16_t r = 0; r < kCheckedRows && r < playField.rows; ++r) {
        for (int16_t c = 0; c + 2 < playField.columns; ++c) {
            const int16_t k = Cell(c, r);
            if (Cell(c + 1, r) == k && Cell(c + 2, r) == k) {
                return 0;
            }
        }
    }
    for (int16_t c = 0; c < playField.columns; ++c) {
        for (int16_t r = 0; r <= 1 && r + 2 < playField.rows; ++r) {
            const int16_t k = Cell(c, r);
            if (Cell(c, r + 1) == k && Cell(c, r + 2) == k) {
                return 0;
            }
        }
    }
    return 1;
}

int16_t GenerateLevel() {
    RandomFill();
    BreakUpPairs();
    const ColourCounts counts = CountColours();
    const int16_t emptied = EmptyRemainders(counts);
    Refill(static_cast<int16_t>(emptied / 3), ChooseFillColours(counts, playField.colourCount));
    return LevelIsAcceptable();
}
