// The board and its size, cell size and position for each level.
#include "playfield/play_field.h"

#include "playfield/playfield_hooks.h"
#include "playfield/random.h"

FieldState fieldState;

void ResetPlayFieldState() {
    fieldState = FieldState{};
    SeedRandom(1);
    ResetPlayFieldHooks();
}

namespace {

struct FieldSize {
    int16_t colourCount;
    int16_t columns;
    int16_t rows;
    int16_t heightDivisor;  // client height / divisor is the cell size
};

// Hard leaves one row less of margin than the others, so its tall field still fits.
constexpr FieldSize kFieldSizes[] = {
    {5, 6, 7, 7 + 3},
    {5, 8, 9, 9 + 3},
    {6, 9, 14, 14 + 2},
};

}  // namespace

void SetUpField(int16_t clientWidth, int16_t clientHeight) {
    Hooks().SetScore(kStartingScore);
    playField.cleared = 0;

    const FieldSize& size = kFieldSizes[currentDifficulty];
    playField.colourCount = size.colourCount;
    playField.columns = size.columns;
    playField.rows = size.rows;
    playField.cellHeight = static_cast<int16_t>(clientHeight / size.heightDivisor);
    playField.cellWidth = playField.cellHeight;

    const int16_t fieldWidth = static_cast<int16_t>(playField.cellWidth * playField.columns);
    const int16_t fieldHeight = static_cast<int16_t>(playField.rows * playField.cellHeight);
    playField.left = static_cast<int16_t>(clientWidth / 2 - fieldWidth / 2);
    playField.top = static_cast<int16_t>(clientHeight / 2 - fieldHeight / 2);
    playField.right = static_cast<int16_t>(fieldWidth + playField.left);
    playField.bottom = static_cast<int16_t>(fieldHeight + playField.top);

    playField.cursorColumn = -1;
    playField.cursorRow = -1;
}
