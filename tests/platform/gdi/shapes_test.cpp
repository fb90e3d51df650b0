// Rectangles, lines and filled rectangles, pixel by pixel.
#include <gtest/gtest.h>

#include "canvas.h"

namespace {

using gfx_test::Canvas;
using Picture = std::vector<std::string>;

// Draws rectangles, frames, lines and fills on a small canvas and compares the whole picture, so a
// stray pixel anywhere fails the test. Rectangles and lines are tables of cases, each with its
// expected rows of letters: a dot for the white background, # for black, r, g and b for the
// colours. The pictures pin down which edges are included, where a wide pen lies around its path,
// and what happens to coordinates that are reversed, empty or far off the canvas.
struct RectangleCase {
    const char* name;
    int penWidth;  // 0: the null pen
    bool nullBrush;
    // Handed to Rectangle as it stands, so the corners may be reversed or lie outside the canvas.
    RECT rect;
    Picture expected;
};

void PrintTo(const RectangleCase& c, std::ostream* os) {
    *os << c.name;
}

class RectangleTest : public ::testing::TestWithParam<RectangleCase> {};

TEST_P(RectangleTest, CoversThePixelsOfTheRule) {
    const RectangleCase& c = GetParam();
    Canvas canvas(10, 9);
    // A width of 0 cannot go to CreatePen, which would make a one-pixel pen of it; only the stock
    // null pen draws no outline.
    HPEN pen = c.penWidth > 0 ? CreatePen(PS_SOLID, c.penWidth, RGB(0, 0, 0))
                              : static_cast<HPEN>(GetStockObject(NULL_PEN));
    HBRUSH brush = c.nullBrush ? static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))
                               : CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ oldPen = SelectObject(canvas.dc(), pen);
    HGDIOBJ oldBrush = SelectObject(canvas.dc(), brush);
    EXPECT_TRUE(Rectangle(canvas.dc(), c.rect.left, c.rect.top, c.rect.right, c.rect.bottom));
    // Both objects must leave the context before they are deleted. In the null cases the handles
    // are stock objects, for which DeleteObject has no effect.
    SelectObject(canvas.dc(), oldPen);
    SelectObject(canvas.dc(), oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
    EXPECT_EQ(canvas.Picture(), c.expected);
}

// With a pen, {1, 1, 6, 5} covers columns 1 to 5 and rows 1 to 4, since right and bottom are
// excluded. Without one it loses a further column and row: 1 to 4 and 1 to 3. The two-pixel pen
// runs along columns 2 and 7 for {2, 2, 8, 7} and also takes the pixel before each, so the outline
// spans 1 to 7. In the clipped case only the right and bottom edges, at column 2 and row 2, are on
// the canvas.
INSTANTIATE_TEST_SUITE_P(
    Shapes, RectangleTest,
    ::testing::Values(
        RectangleCase{"OnePixelPen",
                      1,
                      false,
                      {1, 1, 6, 5},
                      {"..........", ".#####....", ".#rrr#....", ".#rrr#....", ".#####....",
                       "..........", "..........", "..........", ".........."}},
        RectangleCase{"NullPenStopsShort",
                      0,
                      false,
                      {1, 1, 6, 5},
                      {"..........", ".rrrr.....", ".rrrr.....", ".rrrr.....", "..........",
                       "..........", "..........", "..........", ".........."}},
        RectangleCase{"SinglePixelBox",
                      1,
                      false,
                      {0, 0, 1, 1},
                      {"#.........", "..........", "..........", "..........", "..........",
                       "..........", "..........", "..........", ".........."}},
        RectangleCase{"CornersInAnyOrder",
                      1,
                      false,
                      {6, 5, 1, 1},
                      {"..........", ".#####....", ".#rrr#....", ".#rrr#....", ".#####....",
                       "..........", "..........", "..........", ".........."}},
        RectangleCase{"NullBrushOutlineOnly",
                      1,
                      true,
                      {2, 2, 6, 6},
                      {"..........", "..........", "..####....", "..#..#....", "..#..#....",
                       "..####....", "..........", "..........", ".........."}},
        RectangleCase{"TwoPixelPenCentredOnBorder",
                      2,
                      false,
                      {2, 2, 8, 7},
                      {"..........", ".#######..", ".#######..", ".##rrr##..", ".##rrr##..",
                       ".#######..", ".#######..", "..........", ".........."}},
        RectangleCase{"ClippedAtTheEdges",
                      1,
                      false,
                      {-2, -2, 3, 3},
                      {"rr#.......", "rr#.......", "###.......", "..........", "..........",
                       "..........", "..........", "..........", ".........."}}),
    [](const auto& test) { return std::string(test.param.name); });

// Draws the closed path through the four corners of (x1, y1) - (x2, y2), as DrawFrame does.
void Frame(HDC dc, int x1, int y1, int x2, int y2, int width) {
    HPEN pen = CreatePen(PS_SOLID, width, RGB(0, 0, 255));
    HGDIOBJ old = SelectObject(dc, pen);
    // LineTo leaves out its end point, but each corner is the first point of the next side, and
    // the last side ends on the corner where the first began. Closing the path is what fills in
    // all four corners.
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y1);
    LineTo(dc, x2, y2);
    LineTo(dc, x1, y2);
    LineTo(dc, x1, y1);
    SelectObject(dc, old);
    DeleteObject(pen);
}

TEST(Frame, OnePixelPenOutlinesAllFourCorners) {
    Canvas canvas(8, 6);
    // Unlike the corners given to Rectangle, (5, 4) lies on the path itself, so the outline
    // includes column 5 and row 4.
    Frame(canvas.dc(), 1, 1, 5, 4, 1);
    EXPECT_EQ(canvas.Picture(),
              (Picture{"........", ".bbbbb..", ".b...b..", ".b...b..", ".bbbbb..", "........"}));
}

TEST(Frame, TwoPixelPenIsCentredOnThePath) {
    Canvas canvas(10, 9);
    // The path at columns 2 and 7 colours columns 1 to 2 and 6 to 7, and likewise rows 1 to 2 and
    // 5 to 6.
    Frame(canvas.dc(), 2, 2, 7, 6, 2);
    // Each side covers the path and the pixel before it.
    EXPECT_EQ(canvas.Picture(),
              (Picture{"..........", ".bbbbbbb..", ".bbbbbbb..", ".bb...bb..", ".bb...bb..",
                       ".bbbbbbb..", ".bbbbbbb..", "..........", ".........."}));
}

TEST(Frame, SixPixelPenHasRoundOuterCorners) {
    Canvas canvas(20, 18);
    // The outline reaches from column 1 (4 - 3) to column 16 (14 + 2) and from row 1 to row 14.
    // The sides are six pixels thick, which leaves a hole of columns 7 to 10 and rows 7 and 8.
    Frame(canvas.dc(), 4, 4, 14, 12, 6);
    // Sides span path - 3 ... path + 2; the round joins leave out the outermost corner pixel.
    EXPECT_EQ(canvas.Picture(),
              (Picture{"....................", "..bbbbbbbbbbbbbb....", ".bbbbbbbbbbbbbbbb...",
                       ".bbbbbbbbbbbbbbbb...", ".bbbbbbbbbbbbbbbb...", ".bbbbbbbbbbbbbbbb...",
                       ".bbbbbbbbbbbbbbbb...", ".bbbbbb....bbbbbb...", ".bbbbbb....bbbbbb...",
                       ".bbbbbbbbbbbbbbbb...", ".bbbbbbbbbbbbbbbb...", ".bbbbbbbbbbbbbbbb...",
                       ".bbbbbbbbbbbbbbbb...", ".bbbbbbbbbbbbbbbb...", "..bbbbbbbbbbbbbb....",
                       "....................", "....................", "...................."}));
}

struct LineCase {
    const char* name;
    // The start point is drawn and the end point is not, so swapping the two shifts the picture by
    // one pixel.
    POINT from, to;
    Picture expected;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class LineTest : public ::testing::TestWithParam<LineCase> {};

// No pen is selected, so the lines come out in the context's default black, one pixel wide.
TEST_P(LineTest, LeavesOutTheLastPoint) {
    const LineCase& c = GetParam();
    Canvas canvas(6, 5);
    MoveToEx(canvas.dc(), c.from.x, c.from.y, nullptr);
    LineTo(canvas.dc(), c.to.x, c.to.y);
    EXPECT_EQ(canvas.Picture(), c.expected);
}

// Leftwards from 5 to 1 colours columns 5 down to 2, while rightwards from 1 to 5 colours 1 to 4.
// The shallow slope rises 2 rows over 5 columns: 0, 0.4, 0.8, 1.2 and 1.6 round to rows 0, 0, 1, 1
// and 2. A line whose ends coincide has only its left-out end point, hence nothing to draw.
INSTANTIATE_TEST_SUITE_P(
    Shapes, LineTest,
    ::testing::Values(
        LineCase{"Rightwards", {1, 1}, {5, 1}, {"......", ".####.", "......", "......", "......"}},
        LineCase{"Leftwards", {5, 1}, {1, 1}, {"......", "..####", "......", "......", "......"}},
        LineCase{"Downwards", {2, 0}, {2, 4}, {"..#...", "..#...", "..#...", "..#...", "......"}},
        LineCase{"Upwards", {2, 4}, {2, 1}, {"......", "......", "..#...", "..#...", "..#..."}},
        LineCase{
            "LeavingTheCanvas", {3, 2}, {9, 2}, {"......", "......", "...###", "......", "......"}},
        LineCase{"Diagonal", {0, 0}, {4, 4}, {"#.....", ".#....", "..#...", "...#..", "......"}},
        LineCase{
            "ShallowSlope", {0, 0}, {5, 2}, {"##....", "..##..", "....#.", "......", "......"}},
        LineCase{"SinglePointDrawsNothing",
                 {3, 3},
                 {3, 3},
                 {"......", "......", "......", "......", "......"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Line, PositionMovesWithEachCall) {
    Canvas canvas(4, 4);
    // Starts at a value no call here hands back, which proves that MoveToEx writes it. A new
    // context's position is (0, 0).
    POINT previous{-1, -1};
    MoveToEx(canvas.dc(), 1, 2, &previous);
    EXPECT_EQ(previous.x, 0);
    EXPECT_EQ(previous.y, 0);
    LineTo(canvas.dc(), 3, 2);
    MoveToEx(canvas.dc(), 0, 0, &previous);
    // The position moves to the full end point, even though that pixel was not drawn.
    EXPECT_EQ(previous.x, 3);
    EXPECT_EQ(previous.y, 2);
}

TEST(Line, NullPenDrawsNothing) {
    Canvas canvas(4, 4);
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    MoveToEx(canvas.dc(), 0, 1, nullptr);
    LineTo(canvas.dc(), 4, 1);
    EXPECT_EQ(canvas.Picture(), (Picture{"....", "....", "....", "...."}));
}

TEST(FillRect, FillsUpToButNotIncludingRightAndBottom) {
    Canvas canvas(6, 4);
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    // Fills columns 1 to 3 and rows 1 and 2.
    RECT r{1, 1, 4, 3};
    EXPECT_TRUE(FillRect(canvas.dc(), &r, brush));
    // Zero width paints nothing, although the height is 1.
    RECT empty{5, 3, 5, 4};
    FillRect(canvas.dc(), &empty, brush);
    // A reversed rect also paints nothing; FillRect does not sort the corners as Rectangle does.
    RECT reversed{5, 3, 4, 2};
    FillRect(canvas.dc(), &reversed, brush);
    DeleteObject(brush);
    EXPECT_EQ(canvas.Picture(), (Picture{"......", ".ggg..", ".ggg..", "......"}));
}

TEST(Shapes, HugeCoordinatesAreClippedNotWalked) {
    Canvas canvas(4, 4);
    // The line is 4,000,000,000 pixels long, more than a 32-bit int can hold, so the distance must
    // be computed in a wider type and the line cut to the canvas before any pixel loop.
    MoveToEx(canvas.dc(), -2000000000, 1, nullptr);
    LineTo(canvas.dc(), 2000000000, 1);
    // Only the top edge, row 3, crosses the canvas. The other three edges lie far outside it.
    Rectangle(canvas.dc(), -2147483647, 3, 2147483647, 2147483647);
    EXPECT_EQ(canvas.Picture(), (Picture{"....", "####", "....", "####"}));
}

}  // namespace
