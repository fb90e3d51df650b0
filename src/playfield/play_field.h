// The board, the chosen level and the set-up of the field for a new game.
#pragma once

#include <cstdint>

// The level the player chose; it picks the field size and the score file.
enum Difficulty : int16_t { Easy = 0, Medium = 1, Hard = 2 };

// Room for the largest field (9 x 14) with a little to spare.
constexpr int16_t kCellColumns = 10;
constexpr int16_t kCellRows = 15;

// The one board of the program. Cells are column-major, row 0 at the top; 0 is empty and
// 1 ... colourCount a block. Only columns 0 ... columns - 1 and rows 0 ... rows - 1 belong to the
// current field. right and bottom are the first pixel column and row beyond the field.
struct PlayField {
    int16_t cells[kCellColumns][kCellRows];
    int16_t columns;
    int16_t rows;
    int16_t colourCount;
    int16_t cellWidth;
    int16_t cellHeight;
    int16_t left;
    int16_t top;
    int16_t right;
    int16_t bottom;
    int16_t cursorColumn;  // -1: no cursor shown
    int16_t cursorRow;
    int16_t cleared;  // 1 when the last line search found the field empty
};

// The play field's program-wide state: the one board and the level it was set up for.
struct FieldState {
    PlayField playField{};
    Difficulty currentDifficulty = Easy;
};
extern FieldState fieldState;
inline PlayField& playField = fieldState.playField;
inline Difficulty& currentDifficulty = fieldState.currentDifficulty;

// Puts the field, the level, the random generator and the hooks back as at program start.
void ResetPlayFieldState();

constexpr int16_t kStartingScore = 1000;

// Prepares field geometry and score for a new game of currentDifficulty, centred in the client
// area. The cells are left alone: the level generator overwrites every field cell next.
void SetUpField(int16_t clientWidth, int16_t clientHeight);
