#include "board_fixture.h"
#include "playfield/level_steps.h"

namespace {

using LevelTest = PlayFieldTest;

struct Line {
    int16_t column;
    int16_t row;  // the line's top or left cell
    bool horizontal;
};

// Every run of three equal blocks on the field, wherever it lies.
std::vector<Line> LinesOfThree() {
    std::vector<Line> lines;
    auto at = [](int c, int r) { return playField.cells[c][r]; };
    for (int16_t c = 0; c < playField.columns; ++c) {
        for (int16_t r = 0; r < playField.rows; ++r) {
            const int16_t k = at(c, r);
            if (c + 2 < playField.columns && at(c + 1, r) == k && at(c + 2, r) == k) {
                lines.push_back({c, r, true});
            }
            if (r + 2 < playField.rows && at(c, r + 1) == k && at(c, r + 2) == k) {
                lines.push_back({c, r, false});
            }
        }
    }
    return lines;
}

// A level may keep lines lower down (the first drawing of the field removes them), but none in
// the top five rows and no vertical one lying within rows 0 to 3.
bool LiesInTheTop(const Line& line) {
    return line.horizontal ? line.row <= 4 : line.row + 2 <= 3;
}

class AcceptedLevelTest : public PlayFieldTest, public ::testing::WithParamInterface<Difficulty> {};

TEST_P(AcceptedLevelTest, IsFullBalancedAndFreeOfLinesAtTheTop) {
    currentDifficulty = GetParam();
    for (uint32_t seed = 0; seed < 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SeedRandom(seed);
        SetUpField(640, 480);
        int attempts = 1;
        while (GenerateLevel() == 0) {
            ASSERT_LT(++attempts, 10000);
        }
        ColourCounts counts{};
        for (int16_t c = 0; c < playField.columns; ++c) {
            for (int16_t r = 0; r < playField.rows; ++r) {
                const int16_t cell = playField.cells[c][r];
                ASSERT_GE(cell, 1);
                ASSERT_LE(cell, playField.colourCount);
                ++counts[cell];
            }
        }
        for (int16_t k = 1; k <= playField.colourCount; ++k) {
            EXPECT_EQ(counts[k] % 3, 0) << "colour " << k;
        }
        for (const Line& line : LinesOfThree()) {
            EXPECT_FALSE(LiesInTheTop(line))
                << (line.horizontal ? "horizontal" : "vertical") << " line at column "
                << line.column << ", row " << line.row;
        }
    }
}

std::string LevelName(const ::testing::TestParamInfo<Difficulty>& test) {
    static const char* const kNames[] = {"Easy", "Medium", "Hard"};
    return kNames[test.param];
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, AcceptedLevelTest, ::testing::Values(Easy, Medium, Hard),
                         LevelName);

TEST_F(LevelTest, AttemptsContinueTheSequenceAndLeaveCellsBeyondTheField) {
    currentDifficulty = Easy;
    SetUpField(640, 480);
    playField.cells[7][3] = 9;   // beyond the 6 columns
    playField.cells[2][12] = 9;  // beyond the 7 rows
    SeedRandom(99);
    GenerateLevel();
    // One attempt draws exactly one value per field cell.
    SeedRandom(99);
    for (int i = 0; i < 6 * 7; ++i) {
        NextRandom();
    }
    const int16_t nextAfterOneAttempt = NextRandom();
    SeedRandom(99);
    GenerateLevel();
    EXPECT_EQ(NextRandom(), nextAfterOneAttempt);
    EXPECT_EQ(playField.cells[7][3], 9);
    EXPECT_EQ(playField.cells[2][12], 9);
}

TEST_F(LevelTest, RandomValuesSpreadOverAllColours) {
    EXPECT_EQ(ColourFromRandom(5, 0), 1);
    EXPECT_EQ(ColourFromRandom(5, 6553), 1);
    EXPECT_EQ(ColourFromRandom(5, 6554), 2);
    EXPECT_EQ(ColourFromRandom(5, 32767), 5);
    EXPECT_EQ(ColourFromRandom(6, 32767), 6);
}

TEST_F(LevelTest, BreakingUpPairsNeverChangesTheTopRow) {
    for (Difficulty difficulty : {Easy, Medium, Hard}) {
        currentDifficulty = difficulty;
        SetUpField(640, 480);
        for (uint32_t seed = 0; seed < 200; ++seed) {
            SeedRandom(seed);
            RandomFill();
            const PlayField before = playField;
            BreakUpPairs();
            for (int16_t c = 0; c < playField.columns; ++c) {
                ASSERT_EQ(playField.cells[c][0], before.cells[c][0]) << "column " << c;
            }
        }
    }
}

TEST_F(LevelTest, BreakingUpPairsRaisesRepeatsFromTheBottomRightBackwards) {
    // One colour everywhere. The last two columns only compare downwards, and the bottom two
    // rows only sideways.
    LoadBoard({"111111", "111111", "111111", "111111", "111111", "111111", "111111"});
    playField.colourCount = 5;
    BreakUpPairs();
    EXPECT_EQ(DrawnBoard(), (std::vector<std::string>{
                                "111111",
                                "121211",
                                "212122",
                                "121211",
                                "212122",
                                "121211",
                                "121211",
                            }));
}

TEST_F(LevelTest, RaisingAColourTakesTheNextAndWrapsOnlyBeyondTheLast) {
    struct Case {
        const char* middleRow;
        int16_t colourCount;
        const char* raised;
    };
    // (0, 1) repeats its right neighbour and is raised; nothing else in the row is compared.
    for (const Case& c : {Case{"441", 5, "541"}, Case{"551", 5, "151"}, Case{"551", 6, "651"},
                          Case{"661", 6, "161"}}) {
        SCOPED_TRACE(c.middleRow);
        LoadBoard({"111", c.middleRow, "111"});
        playField.colourCount = c.colourCount;
        BreakUpPairs();
        EXPECT_EQ(DrawnBoard()[1], c.raised);
    }
}

struct RemainderCase {
    const char* name;
    std::vector<std::string> before;
    std::vector<std::string> after;
    int16_t emptied;
};

class EmptyRemaindersTest : public PlayFieldTest,
                            public ::testing::WithParamInterface<RemainderCase> {};

TEST_P(EmptyRemaindersTest, EmptiesTheFirstSurplusCellsInReadingOrder) {
    LoadBoard(GetParam().before);
    const int16_t emptied = EmptyRemainders(CountColours());
    EXPECT_EQ(emptied, GetParam().emptied);
    EXPECT_EQ(DrawnBoard(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, EmptyRemaindersTest,
    ::testing::Values(
        // Every count a multiple of three: nothing to do.
        RemainderCase{"NoSurplus", {"111222", "333444"}, {"111222", "333444"}, 0},
        // Surplus of one 1, two 2s, two 3s and one 4; the first ones read row by row go.
        RemainderCase{"Surplus", {"311222", "112324"}, {"..1..2", "112.2."}, 6}),
    [](const ::testing::TestParamInfo<RemainderCase>& test) { return test.param.name; });

}  // namespace
