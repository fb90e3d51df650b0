// The two-cell selection cursor that follows the pointer over the field.
#include "playfield/play_field.h"
#include "playfield/playfield_hooks.h"
#include "playfield/swap_and_cascade.h"

namespace {

// Repainting both cells wipes the frame. The column is reset last because the two draws still need
// it; cursorRow keeps its old value, so only the column tells whether a cursor is shown.
void HideCursor() {
    Hooks().DrawCell(playField.cursorColumn, playField.cursorRow);
    Hooks().DrawCell(static_cast<int16_t>(playField.cursorColumn + 1), playField.cursorRow);
    playField.cursorColumn = -1;
}

bool CursorShown() {
    return playField.cursorColumn != -1;
}

// The frame stays inside its two cells, so repainting them removes it: with left 0, cellWidth 20
// and c 1, it runs from x 21 to 59.
void DrawCursorFrame(int16_t c, int16_t r) {
    const int16_t x0 = static_cast<int16_t>(playField.left + c * playField.cellWidth + 1);
    const int16_t y0 = static_cast<int16_t>(playField.top + r * playField.cellHeight + 1);
    Hooks().DrawFrame(x0, y0, static_cast<int16_t>(x0 + 2 * playField.cellWidth - 2),
                      static_cast<int16_t>(y0 + playField.cellHeight - 2), kCursorColour, 2);
}

}  // namespace

void TrackCursor(int16_t x, int16_t y) {
    if (!Hooks().ScreenIsPlaying()) {
        return;
    }
    // The field's first pixel column and row count as outside, like right and bottom.
    const bool onField =
        playField.left < x && x < playField.right && playField.top < y && y < playField.bottom;
    if (!onField) {
        if (CursorShown()) {
            HideCursor();
        }
        return;
    }

    int16_t c = static_cast<int16_t>((x - playField.left) / playField.cellWidth);
    const int16_t r = static_cast<int16_t>((y - playField.top) / playField.cellHeight);
    // Pointing at the last column selects the last pair.
    if (c == playField.columns - 1) {
        // With 10 columns, pointing at column 9 gives 8, so cursorColumn + 1 stays on the field.
        c = static_cast<int16_t>(playField.columns - 2);
    }
    if (c == playField.cursorColumn && r == playField.cursorRow) {
        return;
    }
    // The old pair goes first: neighbouring pairs share a cell, and repainting it later would cut
    // into the new frame.
    if (CursorShown()) {
        HideCursor();
    }

    DrawCursorFrame(c, r);
    playField.cursorColumn = c;
    playField.cursorRow = r;
}

void RedrawCursor() {
    if (CursorShown()) {
        DrawCursorFrame(playField.cursorColumn, playField.cursorRow);
    }
}
