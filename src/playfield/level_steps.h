#pragma once

// The separate steps of one level attempt, in the order GenerateLevel runs them. They work on
// playField's current field.

#include <array>
#include <cstdint>

// Counters indexed by cell value 0 ... 9.
using ColourCounts = std::array<int16_t, 10>;

struct FillColours {
    int16_t first;
    int16_t second;
};

// A draw of 0 ... 32767 spread evenly over the colours 1 ... colourCount.
int16_t ColourFromRandom(int16_t colourCount, int16_t value);

// Every field cell gets a random colour, column by column, top to bottom.
void RandomFill();

// Raises the colour of a cell that repeats its right or lower neighbour, from the bottom-right
// corner backwards; the top row is left alone.
void BreakUpPairs();

ColourCounts CountColours();

// Empties, for every colour, the first (count mod 3) cells of that colour in reading order, so
// that what remains of each colour is a multiple of three. Returns how many cells it emptied.
int16_t EmptyRemainders(const ColourCounts& counts);

// Picks the colours for a refill of one or two groups of three, from the counts taken before the
// remainders were emptied.
FillColours ChooseFillColours(const ColourCounts& counts, int16_t colourCount);

// Refills the emptied cells with `groups` groups of three blocks.
void Refill(int16_t groups, const FillColours& colours);

// Gives the first three empty cells in reading order one colour, chosen to differ from the
// neighbours of the first of them.
void FillGroupOfThree();

// 1 when no horizontal line of three stands in rows 0 ... 4 and no vertical line of three lies
// within rows 0 ... 3, else 0.
int16_t LevelIsAcceptable();
