/*
 * Checks how `TrackCursor` turns a pointer position into a selected pair of side-by-side cells,
 * and which drawing calls it makes for that. Each test starts from the same Easy field with an
 * empty event log, moves the pointer, then reads the selection from the global `playField` and the
 * drawing from `hooks.events`. The selection persists between calls, so tests that begin with a
 * pair already selected clear the log after the first move and compare only what the later moves
 * draw.
 */
#include "board_fixture.h"

namespace {

// Easy on 640 x 480: 48-pixel cells, field from (176, 72) to right 464, bottom 408.
class CursorTest : public PlayFieldTest {
  protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        currentDifficulty = Easy;
        SetUpField(640, 480);
        hooks.events.clear();
    }
};

struct PointerCase {
    int16_t x;
    int16_t y;
    int16_t column;  // -1: off the field, no cursor
    int16_t row;
};

void PrintTo(const PointerCase& p, std::ostream* os) {
    *os << "pointer at " << p.x << "," << p.y;
}

class PointerTest : public CursorTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerTest, SelectsThePairUnderThePointer) {
    const PointerCase& p = GetParam();
    TrackCursor(p.x, p.y);
    EXPECT_EQ(playField.cursorColumn, p.column);
    // Off the field the row is not compared; the 0 in those table entries is only a filler.
    if (p.column == -1) {
        EXPECT_TRUE(hooks.events.empty());
        return;
    }
    EXPECT_EQ(playField.cursorRow, p.row);
    // The frame lies one pixel inside the two cells: the pair spans 96 x 48 pixels, so its
    // inclusive corners are 94 and 46 apart. Column 4, row 2 gives x from 369 to 463 and y from
    // 169 to 215.
    const int16_t x0 = static_cast<int16_t>(176 + p.column * 48 + 1);
    const int16_t y0 = static_cast<int16_t>(72 + p.row * 48 + 1);
    EXPECT_EQ(hooks.events,
              std::vector<std::string>{"DrawFrame " + std::to_string(x0) + " " +
                                       std::to_string(y0) + " " + std::to_string(x0 + 94) + " " +
                                       std::to_string(y0 + 46) + " colour 15 pen 2"});
}

INSTANTIATE_TEST_SUITE_P(
    Pixels, PointerTest,
    ::testing::Values(PointerCase{176, 100, -1, 0},  // first pixel column of the field
                      PointerCase{300, 72, -1, 0},   // first pixel row
                      PointerCase{464, 100, -1, 0},  // right
                      PointerCase{300, 408, -1, 0},  // bottom
                      PointerCase{100, 100, -1, 0}, PointerCase{300, 20, -1, 0},
                      PointerCase{177, 73, 0, 0},    // just inside the top-left corner
                      PointerCase{223, 119, 0, 0},   // last pixel of cell (0, 0)
                      PointerCase{224, 120, 1, 1},   // first pixel of cell (1, 1)
                      PointerCase{415, 200, 4, 2},   // last pixel of column 4
                      PointerCase{416, 200, 4, 2},   // the last column selects the last pair
                      PointerCase{463, 407, 4, 6}),  // last pixel of the field
    [](const ::testing::TestParamInfo<PointerCase>& test) {
        return "At" + std::to_string(test.param.x) + "_" + std::to_string(test.param.y);
    });

TEST_F(CursorTest, MovingWithinTheLastPairRedrawsNothing) {
    TrackCursor(400, 100);
    hooks.events.clear();
    TrackCursor(380, 110);  // same cell
    // (440 - 176) / 48 is column 5, which has no right neighbour, so the pair still starts at
    // column 4.
    TrackCursor(440, 90);   // last column, same pair
    EXPECT_TRUE(hooks.events.empty());
    EXPECT_EQ(playField.cursorColumn, 4);
}

TEST_F(CursorTest, MovingToAnotherPairRestoresTheOldCellsFirst) {
    TrackCursor(200, 100);
    hooks.events.clear();
    TrackCursor(250, 300);
    EXPECT_EQ(hooks.events,
              (std::vector<std::string>{"DrawCell 0 0", "DrawCell 1 0",
                                        "DrawFrame 225 265 319 311 colour 15 pen 2"}));
    EXPECT_EQ(playField.cursorColumn, 1);
    EXPECT_EQ(playField.cursorRow, 4);
}

TEST_F(CursorTest, LeavingTheFieldHidesTheCursorOnce) {
    TrackCursor(200, 100);
    hooks.events.clear();
    // Pixel column 176 already counts as off the field, so this call restores both cells; the next
    // one finds no cursor and draws nothing.
    TrackCursor(176, 100);
    TrackCursor(10, 10);
    EXPECT_EQ(hooks.events, (std::vector<std::string>{"DrawCell 0 0", "DrawCell 1 0"}));
    EXPECT_EQ(playField.cursorColumn, -1);
}

TEST_F(CursorTest, OnlyThePlayScreenHasACursor) {
    hooks.playing = false;
    TrackCursor(200, 100);
    EXPECT_EQ(playField.cursorColumn, -1);
    EXPECT_TRUE(hooks.events.empty());
}

}  // namespace
