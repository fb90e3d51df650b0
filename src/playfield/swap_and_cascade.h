// Moves on the play field: the cursor, swaps, the cascade and the removal of lines.
#pragma once

#include <cstdint>

// What a click on the field led to.
enum MoveOutcome : int16_t {
    NoSwap,        // no cursor, or both cells of the pair alike: nothing changed
    Swapped,       // swapped and settled; play goes on
    FieldCleared,  // swapped, and the settled field is empty
    NoMoreMoves,   // swapped, blocks are left, and no swap can make a line any more
};

constexpr int16_t kSwapCost = 5;
constexpr int16_t kCursorColour = 15;  // white
constexpr int16_t kVanishColour = 0;   // black
constexpr uint32_t kRingMilliseconds = 10;

// Moves the two-cell selection cursor to the pair under the pointer (client pixels), or hides it
// when the pointer leaves the field. Does nothing unless the play screen is showing.
void TrackCursor(int16_t x, int16_t y);

// Draws the frame of the cursor the field still holds, after a repaint of the board has covered
// it; nothing when no cursor is shown. A click swaps the pair the cursor holds, so the player has
// to see it.
void RedrawCursor();

// Swaps the pair under the cursor, charges for it, lets the field settle and judges the result.
MoveOutcome SwapAtCursor();

// Lets blocks fall and lines vanish until no block has a gap below it and no line is left.
void SettleField();

// Lowers every block with a gap anywhere below it by one row. True when a block moved.
bool DropStep();

// Removes, with the vanishing animation, every line of three the field holds and records whether
// the field is now empty. True when at least one line was found.
bool RemoveLines();

// The vanishing of one removed cell: shrinking black rings, 10 ms apart.
void FlashCell(int16_t column, int16_t row);

// Waits until the clock has moved on by at least `milliseconds`, across its wrap too, handling no
// message: it sleeps between its readings of the clock.
void WaitMilliseconds(uint32_t milliseconds);
