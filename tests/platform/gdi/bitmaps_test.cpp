// Bitmaps from resources: LoadBitmap, TDib and StretchDIBits.
#include <gtest/gtest.h>

#include "bmp_builder.h"
#include "canvas.h"
#include "fixture_resources.h"
#include "platform/core/resources.h"
#include "platform/framework/framework.h"

namespace {

using gfx_test::Canvas;
using Picture = std::vector<std::string>;

// The fixture "TINY_1", 3 x 2: red green blue over blue black red.
class ResourceBitmapTest : public ::testing::Test {
  protected:
    // Registered anew for each test, because the resource table is shared and a test further down
    // installs tables of its own.
    void SetUp() override { RegisterFixtureResources(); }
};

TEST_F(ResourceBitmapTest, LoadedBitmapCopiesUnchanged) {
    HBITMAP bitmap = LoadBitmap(nullptr, "TINY_1");
    ASSERT_NE(bitmap, nullptr);
    Canvas screen(5, 4);
    HDC memory = CreateCompatibleDC(screen.dc());
    // The bitmap can be read only through a context it is selected into. The old object is kept so
    // that it can be put back before the bitmap is deleted, as GDI does not delete a bitmap that
    // is still selected.
    HGDIOBJ old = SelectObject(memory, bitmap);
    // A destination larger than the picture: the rest stays as it was.
    BitBlt(screen.dc(), 1, 1, 5, 4, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(bitmap);
    EXPECT_EQ(screen.Picture(), (Picture{".....", ".rgb.", ".b#r.", "....."}));
}

TEST_F(ResourceBitmapTest, DrawingOnALoadedBitmapLeavesTheResourceAlone) {
    HBITMAP first = LoadBitmap(nullptr, "TINY_1");
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, first);
    // FillRect leaves out the right and bottom edges, so 3 and 2 cover exactly the 3 x 2 pixels.
    RECT all{0, 0, 3, 2};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(memory, old);
    // Proves that the fill reached the bitmap; without it the checks for red below would pass even
    // if nothing had been drawn.
    EXPECT_EQ(first->surface->At(0, 0), gfx_test::kWhite);

    // Loaded while the whitened bitmap still exists: if the two shared pixels, this one would
    // start white instead of red.
    HBITMAP second = LoadBitmap(nullptr, "TINY_1");
    EXPECT_EQ(second->surface->At(0, 0), gfx_test::kRed);
    TDib dib(nullptr, "TINY_1");
    // Red as the first value also fixes the row order of the bits: the top row comes first. With
    // the bottom row first it would be blue.
    EXPECT_EQ(static_cast<const uint32_t*>(dib.GetBits())[0], gfx_test::kRed);
    DeleteDC(memory);
    DeleteObject(first);
    DeleteObject(second);
}

TEST_F(ResourceBitmapTest, MissingBitmapIsNull) {
    EXPECT_EQ(LoadBitmap(nullptr, "NO_SUCH_PICTURE"), nullptr);
    // A missing picture gives an empty TDib rather than a failure, and its null bits may go
    // straight into StretchDIBits, which then returns 0 and leaves the canvas white.
    TDib dib(nullptr, "NO_SUCH_PICTURE");
    EXPECT_EQ(dib.Width(), 0);
    EXPECT_EQ(dib.GetBits(), nullptr);
    Canvas screen(2, 2);
    EXPECT_EQ(StretchDIBits(screen.dc(), 0, 0, 2, 2, 0, 0, 1, 1, dib.GetBits(), dib, DIB_RGB_COLORS,
                            SRCCOPY),
              0);
    EXPECT_EQ(screen.Picture(), (Picture{"..", ".."}));
}

struct StretchCase {
    const char* name;
    // The fields are passed on in this order, so right and bottom hold a size and not an edge: {1,
    // 1, 3, 2} covers columns 1 to 3 and rows 1 to 2. A negative right mirrors the picture.
    RECT dest;  // x, y, width, height
    RECT source;
    Picture expected;
};

// Found by GoogleTest through argument lookup, so a failure shows the name of the case instead of
// its raw bytes.
void PrintTo(const StretchCase& c, std::ostream* os) {
    *os << c.name;
}

class StretchTest : public ::testing::TestWithParam<StretchCase> {
  protected:
    void SetUp() override { RegisterFixtureResources(); }
};

TEST_P(StretchTest, NearestNeighbour) {
    const StretchCase& c = GetParam();
    TDib dib(nullptr, "TINY_1");
    // The expected pictures all rest on a 3 x 2 source, so a wrong fixture stops the test here.
    ASSERT_EQ(dib.Width(), 3);
    ASSERT_EQ(dib.Height(), 2);
    Canvas screen(7, 5);
    StretchDIBits(screen.dc(), c.dest.left, c.dest.top, c.dest.right, c.dest.bottom, c.source.left,
                  c.source.top, c.source.right, c.source.bottom, dib.GetBits(), dib, DIB_RGB_COLORS,
                  SRCCOPY);
    EXPECT_EQ(screen.Picture(), c.expected);
}

// The expected rows follow from sampling at pixel centres: destination column x takes source
// column floor((x + 0.5) * source width / destination width). For 3 columns over 7 that gives 0 0
// 1 1 1 2 2, hence "rrgggbb"; for 3 over 2 it gives 0 and 2, and the single row of "Shrunk" takes
// source row 1, hence "br". Clipping does not shift the sampling: from x = -2 the first visible
// column is the third of six, a green one. Columns taken from outside the picture leave the canvas
// as it was. A width of -3 from x = 2 fills columns 2, 1, 0 in that order.
INSTANTIATE_TEST_SUITE_P(
    Dib, StretchTest,
    ::testing::Values(StretchCase{"Unstretched",
                                  {1, 1, 3, 2},
                                  {0, 0, 3, 2},
                                  {".......", ".rgb...", ".b#r...", ".......", "......."}},
                      StretchCase{"DoubledEachWay",
                                  {0, 0, 6, 4},
                                  {0, 0, 3, 2},
                                  {"rrggbb.", "rrggbb.", "bb##rr.", "bb##rr.", "......."}},
                      StretchCase{"OverTheWholeArea",
                                  {0, 0, 7, 5},
                                  {0, 0, 3, 2},
                                  {"rrgggbb", "rrgggbb", "bb###rr", "bb###rr", "bb###rr"}},
                      StretchCase{"Shrunk",
                                  {0, 0, 2, 1},
                                  {0, 0, 3, 2},
                                  {"br.....", ".......", ".......", ".......", "......."}},
                      StretchCase{"ClippedAtTheEdges",
                                  {-2, -1, 6, 4},
                                  {0, 0, 3, 2},
                                  {"ggbb...", "##rr...", "##rr...", ".......", "......."}},
                      StretchCase{"SourceBeyondThePicture",
                                  {0, 0, 4, 2},
                                  {1, 0, 4, 2},
                                  {"gb.....", "#r.....", ".......", ".......", "......."}},
                      StretchCase{"StretchedWithSourceBeyondThePicture",
                                  {0, 0, 6, 4},
                                  {1, 0, 3, 2},
                                  {"ggbb...", "ggbb...", "##rr...", "##rr...", "......."}},
                      StretchCase{"MirroredByNegativeWidth",
                                  {2, 0, -3, 1},
                                  {0, 0, 3, 1},
                                  {"bgr....", ".......", ".......", ".......", "......."}}),
    [](const auto& test) { return std::string(test.param.name); });

// Source columns 1 to 3 are doubled, but column 3 lies outside the picture, so destination columns
// 4 and 5 must keep what each row held before. One black row among white ones shows up any row
// whose old pixels were taken from another.
TEST_F(ResourceBitmapTest, StretchKeepsEachRowOfTheUncoveredPixels) {
    TDib dib(nullptr, "TINY_1");
    Canvas screen(6, 4);
    // Rows told apart where the source does not reach.
    for (int x = 0; x < 6; ++x) {
        // Row 1 is covered in columns 0 to 3 and stays black in 4 and 5, giving "ggbb##".
        screen.Set(x, 1, gfx_test::kBlack);
    }
    StretchDIBits(screen.dc(), 0, 0, 6, 4, 1, 0, 3, 2, dib.GetBits(), dib, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(screen.Picture(), (Picture{"ggbb..", "ggbb##", "##rr..", "##rr.."}));
}

// A stretch of a resource picture is kept for the next paint; it must follow what is stretched.
TEST(StretchDIBits, AKeptStretchFollowsThePictureAndTheBits) {
    // Two resource tables with a 2 x 1 picture of one name: red green, then blue white.
    static const std::vector<unsigned char> first =
        gfx_test::MakeBmp(gfx_test::BmpPicture{2, 1, {gfx_test::kRed, gfx_test::kGreen}}, 24);
    // The table entries point into these vectors, so the bytes have to live as long as the tables
    // do; static gives both the same lifetime.
    static const std::vector<unsigned char> second =
        gfx_test::MakeBmp(gfx_test::BmpPicture{2, 1, {gfx_test::kBlue, gfx_test::kWhite}}, 24);
    static const platform::ResourceEntry firstTable[] = {
        {platform::ResourceKind::Bitmap, "PAIR_1", first.data(), first.size()}};
    static const platform::ResourceEntry secondTable[] = {
        {platform::ResourceKind::Bitmap, "PAIR_1", second.data(), second.size()}};
    // Loads the picture into a new TDib on each call, so a repeated stretch has only the resource
    // in common with the one before, not the object.
    auto stretch = [](Canvas& screen, int x, int y, int width, int height) {
        TDib dib(nullptr, "PAIR_1");
        StretchDIBits(screen.dc(), x, y, width, height, 0, 0, dib.Width(), dib.Height(),
                      dib.GetBits(), dib, DIB_RGB_COLORS, SRCCOPY);
    };
    platform::SetResourceTable(firstTable, 1);
    {
        Canvas screen(4, 2);
        stretch(screen, 0, 0, 4, 2);
        // The same stretch twice: the repeat must draw the same pixels as the first.
        stretch(screen, 0, 0, 4, 2);
        EXPECT_EQ(screen.Picture(), (Picture{"rrgg", "rrgg"}));
        // Only the left two columns are redrawn, as "rg"; the "gg" to their right is left from the
        // stretch before.
        stretch(screen, 0, 0, 2, 2);  // another size
        EXPECT_EQ(screen.Picture(), (Picture{"rggg", "rggg"}));
        screen.Fill(gfx_test::kBlack);
        // The stretched row is "rrgg". Starting at x = -1 it loses its first column, so "rgg"
        // lands in columns 0 to 2 and column 3 stays black. Starting at y = 1, only its top row is
        // visible.
        stretch(screen, -1, 1, 4, 2);  // the first size again, elsewhere and clipped
        EXPECT_EQ(screen.Picture(), (Picture{"####", "rgg#"}));
    }
    // Name, picture size and stretch size are the same as before, so a stretch found by those
    // alone would still come out red and green.
    platform::SetResourceTable(secondTable, 1);
    {
        Canvas screen(4, 2);
        stretch(screen, 0, 0, 4, 2);
        EXPECT_EQ(screen.Picture(), (Picture{"bb..", "bb.."})) << "the new table's picture";
    }
    // Puts the shared table back before the part that needs no resources, so the static one above
    // does not stay installed after the test.
    RegisterFixtureResources();
    // Bits of the caller's own may change between two stretches.
    uint32_t bits[2] = {gfx_test::kRed, gfx_test::kGreen};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 2;
    // A negative height means that the top row is stored first.
    info.bmiHeader.biHeight = -1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    Canvas screen(4, 1);
    StretchDIBits(screen.dc(), 0, 0, 4, 1, 0, 0, 2, 1, bits, &info, DIB_RGB_COLORS, SRCCOPY);
    // Address, header and sizes stay the same and only the contents differ, so the second stretch
    // has to notice the new value: blue, not the red drawn a moment ago.
    bits[0] = gfx_test::kBlue;
    StretchDIBits(screen.dc(), 0, 0, 4, 1, 0, 0, 2, 1, bits, &info, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(screen.Picture(), (Picture{"bbgg"}));
}

// Two pixels of three bytes make 6, and rows are padded to a multiple of four, hence 8 bytes a
// row. Ignoring the padding would read the second row from the wrong place.
TEST(StretchDIBits, BottomUpTwentyFourBitBits) {
    // A 2 x 2 picture in memory: rows stored bottom-up, each padded to 8 bytes.
    const unsigned char bits[16] = {0xFF, 0, 0,    0, 0,    0, 0, 0,   // bottom: blue black
                                    0,    0, 0xFF, 0, 0xFF, 0, 0, 0};  // top: red green
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 2;
    // A positive height means that the bottom row is stored first, so the canvas shows the second
    // stored row on top.
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    Canvas screen(3, 2);
    // The result counts the rows copied, here both of them.
    EXPECT_EQ(
        StretchDIBits(screen.dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY),
        2);
    EXPECT_EQ(screen.Picture(), (Picture{"rg.", "b#."}));
    // In a bottom-up picture the source rectangle counts from the bottom row.
    screen.Fill(gfx_test::kWhite);
    // Source y = 0 with a height of 1 picks blue and black, the first stored row, though it is the
    // lower one on screen.
    StretchDIBits(screen.dc(), 0, 0, 2, 1, 0, 0, 2, 1, bits, &info, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(screen.Picture(), (Picture{"b#.", "..."}));
}

TEST(StretchDIBits, FourBitBitsWithColourTable) {
    // The high half of a byte is the left pixel, so 0x12 is index 1, then index 2. The row takes
    // one byte and is padded to four.
    const unsigned char bits[4] = {0x12, 0x00, 0, 0};  // one row: indices 1, 2
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = -1;
    info.bmiHeader.biBitCount = 4;
    info.bmiColors[1] = RGBQUAD{0, 0, 0xFF, 0};  // red
    info.bmiColors[2] = RGBQUAD{0xFF, 0, 0, 0};  // blue
    Canvas screen(4, 1);
    StretchDIBits(screen.dc(), 0, 0, 4, 1, 0, 0, 2, 1, bits, &info, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(screen.Picture(), (Picture{"rrbb"}));
    // Nothing but the compression changes, so the 0 below comes from refusing this format and not
    // from the size or the bits.
    info.bmiHeader.biCompression = BI_RLE4;
    EXPECT_EQ(
        StretchDIBits(screen.dc(), 0, 0, 4, 1, 0, 0, 2, 1, bits, &info, DIB_RGB_COLORS, SRCCOPY),
        0);
}

}  // namespace
