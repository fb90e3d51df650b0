/*
 * Checks the stages by which blocks vanish and fall: `RemoveLines` empties lines of three,
 * `DropStep` lowers unsupported blocks by one row, and `SettleField` carries on with both until
 * the field is at rest and holds no line. Boards are loaded into the global `playField`, and the
 * result is judged by the field afterwards, by the calls recorded in `hooks`, or by both.
 * `RemoveLines` and `DropStep` also report whether they changed anything, which tells a caller
 * when to stop.
 */
#include "board_fixture.h"

namespace {

using Board = std::vector<std::string>;

struct RemovalCase {
    const char* name;
    Board before;
    Board after;
    int lines;  // lines of three found, each with its own squish
};

class RemoveLinesTest : public PlayFieldTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemoveLinesTest, RemovesLinesThreeCellsAtATimeFromTheirStart) {
    const RemovalCase& c = GetParam();
    LoadBoard(c.before);
    // The field counts as cleared exactly when the expected board is all dots, so the table needs
    // no column of its own for the flag.
    const bool emptyAfter = c.after == Board(c.after.size(), std::string(c.after[0].size(), '.'));
    // The flag starts as the opposite of the expected value, so a call that fails to write it is
    // caught either way, even when no line is found.
    playField.cleared = emptyAfter ? 0 : 1;  // stale value from before

    EXPECT_EQ(RemoveLines(), c.lines > 0);
    EXPECT_EQ(DrawnBoard(), c.after);
    EXPECT_EQ(playField.cleared, emptyAfter ? 1 : 0);
    EXPECT_EQ(hooks.EventsStartingWith("PlaySquish").size(), static_cast<size_t>(c.lines));
    EXPECT_EQ(hooks.EventsStartingWith("FillOutlinedBox").size(), static_cast<size_t>(3 * c.lines));
}

INSTANTIATE_TEST_SUITE_P(
    Boards, RemoveLinesTest,
    ::testing::Values(
        RemovalCase{"NoLine", {"12", "21"}, {"12", "21"}, 0},
        RemovalCase{"EmptyField", {"...", "..."}, {"...", "..."}, 0},
        RemovalCase{"HorizontalThree", {"......", ".222.1"}, {"......", ".....1"}, 1},
        RemovalCase{"HorizontalFourKeepsItsLast", {"......", "1111.2"}, {"......", "...1.2"}, 1},
        RemovalCase{"HorizontalFiveKeepsTwo", {"11111."}, {"...11."}, 1},
        RemovalCase{"HorizontalSixGoesWhole", {"333333"}, {"......"}, 2},
        RemovalCase{"VerticalFourKeepsItsBottom",
                    {"1..", "1..", "1..", "1..", "23."},
                    {"...", "...", "...", "1..", "23."},
                    1},
        RemovalCase{"VerticalFiveKeepsTwo",
                    {"4..", "4..", "4..", "4..", "4.."},
                    {"...", "...", "...", "4..", "4.."},
                    1},
        // The horizontal three go first, with the shared cell; the two below stay.
        RemovalCase{"TShape", {"111...", ".1....", ".1...."}, {"......", ".1....", ".1...."}, 1},
        RemovalCase{"LShape", {"5..", "5..", "555"}, {"5..", "5..", "..."}, 1},
        RemovalCase{"LinesOfDifferentColours",
                    {"2.....", "2.....", "2.....", "666.33"},
                    {"......", "......", "......", "....33"},
                    2}),
    [](const ::testing::TestParamInfo<RemovalCase>& test) { return test.param.name; });

TEST_F(PlayFieldTest, ALineSquishesOnceThenVanishesCellByCellFromItsStart) {
    LoadBoard({"....", ".777"});
    // With this left on, clock readings would be logged too and upset the comparison with the
    // exact list below.
    hooks.recordTicks = false;
    RemoveLines();
    const std::vector<std::string> vanishing = {
        "PlaySquish",
        // Cell (1, 1) spans pixels 4..7 x 4..7: two rings, then the fill.
        "DrawFrame 4 4 7 7 colour 0 pen 1",
        "DrawFrame 5 5 6 6 colour 0 pen 1",
        "FillOutlinedBox 4 4 7 7 colour 0",
        "DrawFrame 8 4 11 7 colour 0 pen 1",
        "DrawFrame 9 5 10 6 colour 0 pen 1",
        "FillOutlinedBox 8 4 11 7 colour 0",
        "DrawFrame 12 4 15 7 colour 0 pen 1",
        "DrawFrame 13 5 14 6 colour 0 pen 1",
        "FillOutlinedBox 12 4 15 7 colour 0",
    };
    EXPECT_EQ(hooks.events, vanishing);
}

TEST_F(PlayFieldTest, LinesVanishSilentlyWhenSoundsAreOff) {
    LoadBoard({"111222"});
    hooks.soundsOn = false;
    EXPECT_TRUE(RemoveLines());
    EXPECT_TRUE(hooks.EventsStartingWith("PlaySquish").empty());
    // Two lines of three cells still give six fills, so only the sound is left out.
    EXPECT_EQ(hooks.EventsStartingWith("FillOutlinedBox").size(), 6u);
}

TEST_F(PlayFieldTest, ADropStepLowersEveryBlockAboveAGapByOneRow) {
    LoadBoard({"11", "2.", "..", "3."});
    // Column 0 rests after the first step, since its only gap was just below the 2. The 1 in
    // column 1 has three empty cells under it and needs all three steps, one row each.
    const std::vector<Board> steps = {
        {"..", "11", "2.", "3."},
        {"..", "1.", "21", "3."},
        {"..", "1.", "2.", "31"},
    };
    for (const Board& expected : steps) {
        hooks.events.clear();
        EXPECT_TRUE(DropStep());
        EXPECT_EQ(DrawnBoard(), expected);
        EXPECT_EQ(hooks.events, std::vector<std::string>{"DrawBoard"});
    }
    hooks.events.clear();
    EXPECT_FALSE(DropStep());
    EXPECT_TRUE(hooks.events.empty());
}

TEST_F(PlayFieldTest, SettlingRunsTheChainReactionToItsEnd) {
    // The vertical 3s go, the 2 drops beside the two other 2s, and that line goes too.
    LoadBoard({"2.....", "3.....", "3.....", "322..."});
    // The bottom row reads 222 only after the top 2 has fallen three rows, so a single round of
    // removing and dropping would leave a line behind.
    SettleField();
    EXPECT_EQ(DrawnBoard(), Board(4, "......"));
    EXPECT_EQ(playField.cleared, 1);
    EXPECT_EQ(hooks.EventsStartingWith("PlaySquish").size(), 2u);
}

TEST_F(PlayFieldTest, SettledFieldsHaveRestingStacksAndNoLines) {
    for (uint32_t seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SeedRandom(seed);
        Board board(8, std::string(7, '.'));
        for (std::string& row : board) {
            for (char& cell : row) {
                // The remainder is 0 to 4: 0 leaves a gap and the rest are four colours, so boards
                // start with floating blocks and ready-made lines.
                const int16_t value = static_cast<int16_t>(NextRandom() % 5);
                cell = value == 0 ? '.' : static_cast<char>('0' + value);
            }
        }
        LoadBoard(board);
        hooks.recordTicks = false;
        SettleField();
        for (int16_t c = 0; c < playField.columns; ++c) {
            for (int16_t r = 0; r + 1 < playField.rows; ++r) {
                ASSERT_FALSE(playField.cells[c][r] != 0 && playField.cells[c][r + 1] == 0);
            }
        }
        // `RemoveLines` serves as the detector here: it would return true if even one line had
        // been left.
        ASSERT_FALSE(RemoveLines());
    }
}

}  // namespace
