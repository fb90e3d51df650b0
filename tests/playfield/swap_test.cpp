/*
 * Checks a whole move made through `SwapAtCursor`: the two cells at the cursor change places, the
 * swap is charged, the field settles and the outcome is judged. The tests write the cursor
 * straight into `playField` with `PlaceCursor` instead of calling `TrackCursor`, so they need no
 * pixel positions. A swap that takes place hides the cursor, which must then be placed again
 * before the next one; a refused swap leaves cursor, score, board and event log untouched.
 */
#include "board_fixture.h"

namespace {

using Board = std::vector<std::string>;

void PlaceCursor(int16_t column, int16_t row) {
    playField.cursorColumn = column;
    playField.cursorRow = row;
}

struct NoSwapCase {
    const char* name;
    int16_t column;
    int16_t row;
};

class NoSwapTest : public PlayFieldTest, public ::testing::WithParamInterface<NoSwapCase> {};

TEST_P(NoSwapTest, ChangesNothingAndCostsNothing) {
    const Board board = {"1..", "331", "123"};
    LoadBoard(board);
    PlaceCursor(GetParam().column, GetParam().row);
    EXPECT_EQ(SwapAtCursor(), NoSwap);
    EXPECT_EQ(DrawnBoard(), board);
    EXPECT_EQ(hooks.score, 1000);
    EXPECT_TRUE(hooks.events.empty());
    EXPECT_EQ(playField.cursorColumn, GetParam().column);
    EXPECT_EQ(playField.cursorRow, GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Clicks, NoSwapTest,
                         ::testing::Values(NoSwapCase{"NoCursor", -1, 0},
                                           NoSwapCase{"EqualColours", 0, 1},
                                           NoSwapCase{"TwoEmptyCells", 1, 0}),
                         [](const ::testing::TestParamInfo<NoSwapCase>& test) {
                             return test.param.name;
                         });

struct MoveCase {
    const char* name;
    Board before;
    int16_t column;
    int16_t row;
    // An empty field has no moves left either, and `IsDeadEnd` reports it as a dead end, so
    // `FieldCleared` has to win over `NoMoreMoves` when a move empties the field.
    MoveOutcome outcome;
    Board after;
};

class MoveTest : public PlayFieldTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, SwapsSettlesAndJudges) {
    const MoveCase& move = GetParam();
    LoadBoard(move.before);
    hooks.recordTicks = false;
    PlaceCursor(move.column, move.row);
    EXPECT_EQ(SwapAtCursor(), move.outcome);
    EXPECT_EQ(DrawnBoard(), move.after);
    EXPECT_EQ(playField.cursorColumn, -1);
    // Only the swap costs; lines and chain reactions never change the score.
    EXPECT_EQ(hooks.score, 995);
    // Exactly one `SetScore` in the log means a single charge of 5, even when a chain removes two
    // lines.
    EXPECT_EQ(hooks.EventsStartingWith("SetScore"), std::vector<std::string>{"SetScore 995"});
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MoveTest,
    ::testing::Values(
        // The block moves into the gap and falls; colour 1 still spans three rows.
        MoveCase{"BlockIntoGapFalls",
                 {"12....", "21....", "12.3.."},
                 1,
                 0,
                 Swapped,
                 {"1.....", "21....", "1223.."}},
        // Blocks fall before lines are looked for: the 1 moved over the gap would stand beside
        // two more 1s, but it falls first and no line is made.
        MoveCase{"FallsBeforeLinesAreFound",
                 {".1.11", ".2.23", "13232"},
                 1,
                 0,
                 Swapped,
                 {"...11", ".2123", "13232"}},
        // The 3s go, the 2 drops next to two more 2s and those go too: the field is empty.
        MoveCase{"ChainReactionClearsTheField",
                 {"2.....", "3.....", "3.....", "232..."},
                 0,
                 3,
                 FieldCleared,
                 Board(4, "......")},
        // The same chain leaves one block that can never be part of a line.
        MoveCase{"ChainReactionLeavesADeadEnd",
                 {"2.....", "3.....", "3.....", "232.2."},
                 0,
                 3,
                 NoMoreMoves,
                 {"......", "......", "......", "....2."}}),
    [](const ::testing::TestParamInfo<MoveCase>& test) { return test.param.name; });

TEST_F(PlayFieldTest, ASwapRedrawsThePairChargesThenLetsBlocksFall) {
    LoadBoard({"12....", "21....", "12.3.."});
    PlaceCursor(1, 0);
    SwapAtCursor();
    // The pair is redrawn and the charge shown before anything falls. The 2 moved into column 2
    // has two empty cells under it, hence two `DrawBoard` calls, one for each row it falls.
    EXPECT_EQ(hooks.events,
              (std::vector<std::string>{"DrawCell 1 0", "DrawCell 2 0", "SetScore 995",
                                        "DrawScore 995", "DrawBoard", "DrawBoard"}));
}

// Alternating 1s and 2s: swapping the bottom-left pair back and forth never makes a line.
Board Checkerboard() {
    Board board;
    for (int r = 0; r < 7; ++r) {
        std::string row;
        for (int c = 0; c < 6; ++c) {
            // Row 6 comes out as 121212, since 6 + 0 is even. Side neighbours differ everywhere,
            // so no pair is refused for equal colours.
            row += (r + c) % 2 == 0 ? '1' : '2';
        }
        board.push_back(row);
    }
    return board;
}

TEST_F(PlayFieldTest, TwoHundredSwapsUseUpTheStartingScoreAndTheNextGoesBelowZero) {
    LoadBoard(Checkerboard());
    hooks.score = kStartingScore;
    for (int swap = 1; swap <= 201; ++swap) {
        PlaceCursor(0, 6);
        ASSERT_NE(SwapAtCursor(), NoSwap);
        if (swap == 200) {
            EXPECT_EQ(hooks.score, 0);
        }
    }
    // Zero is not a floor: 200 swaps at 5 each use up the 1000, and the next is still accepted and
    // charged in full.
    EXPECT_EQ(hooks.score, -5);
    // After an odd number of swaps the bottom-left pair stands reversed, so 121212 has become
    // 211212.
    EXPECT_EQ(DrawnBoard()[6], "211212");
}

struct ScoreCase {
    int16_t before;
    int16_t after;
};

void PrintTo(const ScoreCase& s, std::ostream* os) {
    *os << "score " << s.before;
}

class ScoreFloorTest : public PlayFieldTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreFloorTest, StopsAtTheLowestScoreInsteadOfWrapping) {
    LoadBoard(Checkerboard());
    hooks.score = GetParam().before;
    PlaceCursor(0, 6);
    SwapAtCursor();
    EXPECT_EQ(hooks.score, GetParam().after);
}

// From -32763 the charge of 5 lands exactly on -32768, the lowest `int16_t` value. From -32764 it
// would reach -32769, which wrapped to 16 bits would show up as 32767.
INSTANTIATE_TEST_SUITE_P(Scores, ScoreFloorTest,
                         ::testing::Values(ScoreCase{1000, 995}, ScoreCase{-32762, -32767},
                                           ScoreCase{-32763, -32768}, ScoreCase{-32764, -32768},
                                           ScoreCase{-32768, -32768}),
                         [](const ::testing::TestParamInfo<ScoreCase>& test) {
                             // GoogleTest allows no minus sign in a test name, so the sign is
                             // spelled out. The negation below is done in `int`, so -32768 becomes
                             // 32768 without overflow.
                             const int16_t before = test.param.before;
                             return (before < 0 ? "FromMinus" : "From") +
                                    std::to_string(before < 0 ? -before : before);
                         });

}  // namespace
