/*
 * Checks what `SetUpField` derives from the level and the window size, and what it resets for a
 * new game. `currentDifficulty` has to be set before the call, because only the width and height
 * are passed as arguments. The results are read from the global `playField`, and the score from
 * the hooks.
 */
#include "board_fixture.h"

namespace {

struct GeometryCase {
    Difficulty difficulty;
    int16_t clientWidth;
    int16_t clientHeight;
    int16_t colourCount, columns, rows, cell, left, top, right, bottom;
};

void PrintTo(const GeometryCase& c, std::ostream* os) {
    *os << "level " << c.difficulty << " on " << c.clientWidth << "x" << c.clientHeight;
}

class SetUpFieldTest : public PlayFieldTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(SetUpFieldTest, CentresTheFieldOfTheLevel) {
    const GeometryCase& expected = GetParam();
    currentDifficulty = expected.difficulty;
    SetUpField(expected.clientWidth, expected.clientHeight);

    EXPECT_EQ(playField.colourCount, expected.colourCount);
    EXPECT_EQ(playField.columns, expected.columns);
    EXPECT_EQ(playField.rows, expected.rows);
    EXPECT_EQ(playField.cellWidth, expected.cell);
    EXPECT_EQ(playField.cellHeight, expected.cell);
    EXPECT_EQ(playField.left, expected.left);
    EXPECT_EQ(playField.top, expected.top);
    EXPECT_EQ(playField.right, expected.right);
    EXPECT_EQ(playField.bottom, expected.bottom);
}

// Right and bottom are the first pixels past the field: Easy on 640 x 480 is 6 * 48 = 288 wide,
// from 176 to 464. An odd width is halved on its own before it is subtracted: 400 - 166 = 234 for
// 333 pixels in 800, where (800 - 333) / 2 would give 233.
INSTANTIATE_TEST_SUITE_P(
    Levels, SetUpFieldTest,
    ::testing::Values(GeometryCase{Easy, 640, 480, 5, 6, 7, 48, 176, 72, 464, 408},
                      GeometryCase{Medium, 640, 480, 5, 8, 9, 40, 160, 60, 480, 420},
                      GeometryCase{Hard, 640, 480, 6, 9, 14, 30, 185, 30, 455, 450},
                      // 600 / 16 truncates to 37; the field is 333 wide and 518 high.
                      GeometryCase{Hard, 800, 600, 6, 9, 14, 37, 234, 41, 567, 559},
                      GeometryCase{Easy, 1024, 749, 5, 6, 7, 74, 290, 115, 734, 633}),
    [](const ::testing::TestParamInfo<GeometryCase>& test) {
        const Difficulty level = test.param.difficulty;
        return std::string(level == Easy     ? "Easy"
                           : level == Medium ? "Medium"
                                             : "Hard") +
               std::to_string(test.param.clientWidth) + "x" +
               std::to_string(test.param.clientHeight);
    });

using NewGameTest = PlayFieldTest;

TEST_F(NewGameTest, StartsAFreshGameButLeavesTheCellsAlone) {
    currentDifficulty = Hard;
    SetUpField(640, 480);
    playField.cells[8][13] = 4;  // left over from the Hard game
    // Cursor, flag and score get values that differ from those of a fresh game, so that each reset
    // shows.
    playField.cursorColumn = 3;
    playField.cursorRow = 2;
    playField.cleared = 1;
    hooks.score = -25;

    currentDifficulty = Easy;
    SetUpField(640, 480);

    EXPECT_EQ(hooks.score, 1000);
    EXPECT_EQ(playField.cursorColumn, -1);
    EXPECT_EQ(playField.cursorRow, -1);
    EXPECT_EQ(playField.cleared, 0);
    // Column 8, row 13 lies outside the 6 x 7 Easy field, so code that reads past the current
    // field can meet blocks of an earlier game.
    EXPECT_EQ(playField.cells[8][13], 4);
}

}  // namespace
