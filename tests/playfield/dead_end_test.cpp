#include "board_fixture.h"

namespace {

using Board = std::vector<std::string>;

struct DeadEndCase {
    const char* name;
    Board board;
    int16_t deadEnd;
};

class DeadEndTest : public PlayFieldTest, public ::testing::WithParamInterface<DeadEndCase> {};

TEST_P(DeadEndTest, JudgesTheSettledField) {
    LoadBoard(GetParam().board);
    const Board before = DrawnBoard();
    EXPECT_EQ(IsDeadEnd(), GetParam().deadEnd);
    EXPECT_EQ(DrawnBoard(), before);
}

// Full, every colour at most twice in a row, no colour in three consecutive rows.
Board Stuck() {
    return {"123123", "231231", "456456", "564564", "123123", "231231", "456456"};
}

Board StuckWith(int row, const char* text) {
    Board board = Stuck();
    board[row] = text;
    return board;
}

INSTANTIATE_TEST_SUITE_P(
    Boards, DeadEndTest,
    ::testing::Values(DeadEndCase{"FullWithoutChances", Stuck(), 1},
                      // Row check: three 4s in the bottom row, far apart.
                      DeadEndCase{"ThreeOfAColourInOneRow", StuckWith(6, "454645"), 0},
                      // Three-row check: a 3 in rows 0, 1 and 2, each in another column.
                      DeadEndCase{"ColourInThreeConsecutiveRows", StuckWith(2, "356456"), 0},
                      // Falling check: the lowest gap is in row 2, and row 1 holds a block.
                      DeadEndCase{
                          "BlockAboveTheLowestGap", {"......", "5.....", "21.4..", "123456"}, 0},
                      // The lowest gap is found in the bottom row first, not in a higher one.
                      DeadEndCase{"LowestGapInTheBottomRow", {"......", "1.....", "23456."}, 0},
                      DeadEndCase{"OnlyTheTopRowHasGaps", StuckWith(0, "12...3"), 1},
                      DeadEndCase{"RowAboveTheLowestGapIsEmpty", {"......", "......", "12.45."}, 1},
                      DeadEndCase{"EmptyField", {"......", "......"}, 1}),
    [](const ::testing::TestParamInfo<DeadEndCase>& test) { return test.param.name; });

}  // namespace
