#include "board_fixture.h"
#include "playfield/level_steps.h"

namespace {

using Board = std::vector<std::string>;

struct RefillCase {
    const char* name;
    int16_t groups;
    Board before;
    Board after;
};

class RefillTest : public PlayFieldTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(RefillTest, FillsTheEmptiedCellsInReadingOrder) {
    LoadBoard(GetParam().before);
    Refill(GetParam().groups, FillColours{4, 2});
    EXPECT_EQ(DrawnBoard(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, RefillTest,
    ::testing::Values(
        RefillCase{"NothingEmptied", 0, {"123451", "234512"}, {"123451", "234512"}},
        // One group: all three take the first fill colour.
        RefillCase{"OneGroup", 1, {"1.3451", "23.51."}, {"143451", "234514"}},
        // Two groups: first and second fill colour alternate, three cells each.
        RefillCase{"TwoGroups", 2, {"..3.51", "2.45.."}, {"423451", "224542"}},
        // Three groups, each choosing its colour from the neighbours of its first cell.
        RefillCase{
            "ThreeGroups", 3, {"......", "...245", "124345"}, {"111333", "333245", "124345"}}),
    [](const ::testing::TestParamInfo<RefillCase>& test) { return test.param.name; });

struct GroupCase {
    const char* name;
    Board before;
    Board after;
};

class FillGroupOfThreeTest : public PlayFieldTest,
                             public ::testing::WithParamInterface<GroupCase> {};

TEST_P(FillGroupOfThreeTest, AvoidsTheColoursAroundItsFirstCell) {
    LoadBoard(GetParam().before);
    // Left over below the field by an earlier, larger one: must count as empty.
    for (int16_t c = 0; c < kCellColumns; ++c) {
        playField.cells[c][playField.rows] = 1;
    }
    FillGroupOfThree();
    EXPECT_EQ(DrawnBoard(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, FillGroupOfThreeTest,
    ::testing::Values(
        // Near the left edge: right, next right, below, below-right.
        GroupCase{"LeftEdge", {"...456", "124565", "321321"}, {"333456", "124565", "321321"}},
        GroupCase{"AllFourNeighboursTaken", {".12..6", "341234"}, {"512556", "341234"}},
        // Further right: left, below, below-left; the next two empty cells may lie anywhere.
        GroupCase{"RightPart", {"1234.5", "12345.", ".12345"}, {"123415", "123451", "112345"}},
        // The below-left neighbour counts too: 4 left, 5 below and 1 below-left leave 2.
        GroupCase{
            "BelowLeftCounts", {"2344.5", "12315.", ".12345"}, {"234425", "123152", "212345"}},
        // The third column still looks right: 1 right, 2 below, 4 below-right leave 3 (the left
        // side, 1 left and 3 below-left, would give 4).
        GroupCase{"ThirdColumnLooksRight", {"21.1..", "132456"}, {"213133", "132456"}},
        // In the bottom row only the left neighbour is in the field.
        GroupCase{"BottomRow", {"123456", "123..."}, {"123456", "123111"}}),
    [](const ::testing::TestParamInfo<GroupCase>& test) { return test.param.name; });

struct AcceptanceCase {
    const char* name;
    Board board;
    int16_t accepted;
};

class AcceptanceTest : public PlayFieldTest,
                       public ::testing::WithParamInterface<AcceptanceCase> {};

TEST_P(AcceptanceTest, RefusesReadyMadeLinesAtTheTopOnly) {
    LoadBoard(GetParam().board);
    EXPECT_EQ(LevelIsAcceptable(), GetParam().accepted);
}

// No line anywhere; each case changes a few cells of it.
Board Base() {
    return {"123123", "231231", "312312", "123123", "231231", "312312", "123123"};
}

Board With(std::initializer_list<std::pair<int, const char*>> rows) {
    Board board = Base();
    for (const auto& [row, text] : rows) {
        board[row] = text;
    }
    return board;
}

INSTANTIATE_TEST_SUITE_P(
    Boards, AcceptanceTest,
    ::testing::Values(
        AcceptanceCase{"NoLine", Base(), 1},
        AcceptanceCase{"HorizontalAtRightEndOfRow0", With({{0, "123444"}}), 0},
        AcceptanceCase{"HorizontalInRow4", With({{4, "444231"}}), 0},
        AcceptanceCase{"HorizontalInRow5", With({{5, "444312"}}), 1},
        AcceptanceCase{"HorizontalInRow6", With({{6, "123555"}}), 1},
        AcceptanceCase{"VerticalRows0To2", With({{0, "123125"}, {1, "231235"}, {2, "312315"}}), 0},
        AcceptanceCase{"VerticalRows1To3", With({{1, "531231"}, {2, "512312"}, {3, "523123"}}), 0},
        AcceptanceCase{"VerticalRows2To4", With({{2, "315312"}, {3, "125123"}, {4, "235231"}}), 1}),
    [](const ::testing::TestParamInfo<AcceptanceCase>& test) { return test.param.name; });

}  // namespace
