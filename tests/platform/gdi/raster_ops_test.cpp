// BitBlt: raster operations bit by bit, copies beyond the source bitmap, clipping.
#include <gtest/gtest.h>

#include <functional>

#include "canvas.h"
#include "platform/gdi/raster_ops.h"

namespace {

using gfx_test::Canvas;
using Picture = std::vector<std::string>;

// Runs BitBlt between small canvases and compares the pixels with results worked out by hand or by
// formula. The first half is a table in which each raster operation is paired with the same
// operation written in plain C++, tried both through BitBlt and directly on platform::RasterOp.
// The tests after it deal with geometry: missing source contexts, rectangles that stick out of the
// source or the destination, and copies that overlap themselves.
struct RopCase {
    const char* name;
    DWORD rop;
    // May leave the top byte set, as any ~ does. The test masks the result to 24 bits before
    // comparing.
    std::function<uint32_t(uint32_t p, uint32_t s, uint32_t d)> formula;
};

void PrintTo(const RopCase& c, std::ostream* os) {
    *os << c.name;
}

class RasterOpTest : public ::testing::TestWithParam<RopCase> {};

// Pattern, source and destination chosen so every bit combination occurs in each byte.
constexpr uint32_t kPattern = 0xF0F00F, kSource = 0xCC33CC, kDestination = 0xAA55AA;

// With these constants the red bytes are F0, CC and AA, so the red byte of the result is the
// operation's own truth table, which is also bits 16 to 23 of its code. NOTSRCERASE gives 0x118811
// with code byte 0x11, and ChooseByMask gives 0xB8D18B with code byte 0xB8.
TEST_P(RasterOpTest, CombinesPatternSourceAndDestinationBitwise) {
    const RopCase& c = GetParam();
    Canvas source(3, 1, kSource);
    // The canvas is one pixel wider than the copy, so a write past the requested width shows up.
    Canvas dest(3, 1, kDestination);
    HBRUSH brush = CreateSolidBrush(RGB(0xF0, 0xF0, 0x0F));  // pixel 0xF0F00F
    // The pattern operand comes from the brush selected into the destination context, and it must
    // be deselected before it is deleted.
    HGDIOBJ old = SelectObject(dest.dc(), brush);
    EXPECT_TRUE(BitBlt(dest.dc(), 0, 0, 2, 1, source.dc(), 0, 0, c.rop));
    SelectObject(dest.dc(), old);
    DeleteObject(brush);
    uint32_t want = c.formula(kPattern, kSource, kDestination) & 0xFFFFFF;
    EXPECT_EQ(dest.At(0, 0), want);
    EXPECT_EQ(dest.At(1, 0), want);
    EXPECT_EQ(dest.At(2, 0), kDestination) << "outside the copied width";
    // Compared with the masked value, so Apply itself must return nothing above the low 24 bits.
    EXPECT_EQ(platform::RasterOp(c.rop).Apply(kPattern, kSource, kDestination), want);
}

// The case names become test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Rops, RasterOpTest,
    ::testing::Values(
        RopCase{"SRCCOPY", SRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return s; }},
        RopCase{"NOTSRCERASE", NOTSRCERASE,
                [](uint32_t, uint32_t s, uint32_t d) { return ~(s | d); }},
        RopCase{"PATCOPY", PATCOPY, [](uint32_t p, uint32_t, uint32_t) { return p; }},
        RopCase{"SRCPAINT", SRCPAINT, [](uint32_t, uint32_t s, uint32_t d) { return s | d; }},
        RopCase{"SRCAND", SRCAND, [](uint32_t, uint32_t s, uint32_t d) { return s & d; }},
        RopCase{"SRCINVERT", SRCINVERT, [](uint32_t, uint32_t s, uint32_t d) { return s ^ d; }},
        RopCase{"SRCERASE", SRCERASE, [](uint32_t, uint32_t s, uint32_t d) { return s & ~d; }},
        RopCase{"NOTSRCCOPY", NOTSRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return ~s; }},
        RopCase{"MERGECOPY", MERGECOPY, [](uint32_t p, uint32_t s, uint32_t) { return p & s; }},
        RopCase{"MERGEPAINT", MERGEPAINT, [](uint32_t, uint32_t s, uint32_t d) { return ~s | d; }},
        RopCase{"PATPAINT", PATPAINT,
                [](uint32_t p, uint32_t s, uint32_t d) { return p | ~s | d; }},
        RopCase{"PATINVERT", PATINVERT, [](uint32_t p, uint32_t, uint32_t d) { return p ^ d; }},
        RopCase{"DSTINVERT", DSTINVERT, [](uint32_t, uint32_t, uint32_t d) { return ~d; }},
        RopCase{"BLACKNESS", BLACKNESS, [](uint32_t, uint32_t, uint32_t) { return 0u; }},
        RopCase{"WHITENESS", WHITENESS, [](uint32_t, uint32_t, uint32_t) { return ~0u; }},
        // 0xB8: pattern where the source is 0, destination where it is 1.
        RopCase{"ChooseByMask", 0x00B8074Au,
                [](uint32_t p, uint32_t s, uint32_t d) { return (p & ~s) | (d & s); }}),
    [](const auto& test) { return std::string(test.param.name); });

// DSTINVERT reads only the destination, so a null source context is accepted: 0xFFFFFF - 0x123456
// = 0xEDCBA9. SRCCOPY does need a source and must fail.
TEST(BitBlt, OperationsWithoutSourceNeedNoSourceContext) {
    Canvas dest(2, 2, 0x123456);
    EXPECT_TRUE(BitBlt(dest.dc(), 0, 0, 1, 2, nullptr, 0, 0, DSTINVERT));
    EXPECT_EQ(dest.At(0, 1), 0xEDCBA9u);
    EXPECT_EQ(dest.At(1, 1), 0x123456u);
    EXPECT_FALSE(BitBlt(dest.dc(), 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

TEST(BitBlt, SourceBeyondItsBitmapLeavesTheDestinationAlone) {
    Canvas source(4, 3, gfx_test::kRed);
    Canvas dest(8, 6, gfx_test::kWhite);
    // From (2, 1): only a 2 x 2 piece of the source exists.
    BitBlt(dest.dc(), 1, 1, 6, 5, source.dc(), 2, 1, SRCCOPY);
    // Source columns 2 and 3 and rows 1 and 2 land at destination columns 1 and 2 and rows 1 and
    // 2. The rest of the requested 6 x 5 area keeps its white.
    EXPECT_EQ(dest.Picture(),
              (Picture{"........", ".rr.....", ".rr.....", "........", "........", "........"}));
}

TEST(BitBlt, SourceBeforeItsBitmapLeavesTheDestinationAlone) {
    Canvas source(2, 2, gfx_test::kBlue);
    Canvas dest(5, 4, gfx_test::kWhite);
    // Starting at (-2, -1) puts source pixel (0, 0) on destination (2, 1), so the 2 x 2 source
    // fills (2, 1) to (3, 2). An inverting operation would expose missing source pixels being read
    // as some default colour.
    BitBlt(dest.dc(), 0, 0, 5, 4, source.dc(), -2, -1, NOTSRCCOPY);
    // NOT blue is yellow.
    EXPECT_EQ(dest.At(2, 1), 0xFFFF00u);
    EXPECT_EQ(dest.At(3, 2), 0xFFFF00u);
    // These four pixels lie just left of, right of, above and below the copied piece.
    EXPECT_EQ(dest.At(1, 1), gfx_test::kWhite);
    EXPECT_EQ(dest.At(4, 2), gfx_test::kWhite);
    EXPECT_EQ(dest.At(2, 0), gfx_test::kWhite);
    EXPECT_EQ(dest.At(2, 3), gfx_test::kWhite);
}

TEST(BitBlt, ClipsToTheDestination) {
    Canvas source(4, 4, gfx_test::kGreen);
    // One odd pixel in the corner shows that the source is shifted along with the clipped
    // destination: (3, 3) must land on (1, 1).
    source.Set(3, 3, gfx_test::kBlue);
    Canvas dest(3, 3, gfx_test::kWhite);
    // Only source pixels (2, 2) ... (3, 3) land on the destination.
    BitBlt(dest.dc(), -2, -2, 4, 4, source.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(dest.Picture(), (Picture{"gg.", "gb.", "..."}));
}

TEST(BitBlt, OverlappingCopyWithinOneBitmap) {
    Canvas canvas(5, 1);
    canvas.Set(0, 0, gfx_test::kRed);
    canvas.Set(1, 0, gfx_test::kGreen);
    canvas.Set(2, 0, gfx_test::kBlue);
    // The copy must act as if the source were read in full first. Going left to right in place
    // would smear the red over the row and give "rrrr.".
    BitBlt(canvas.dc(), 1, 0, 3, 1, canvas.dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(canvas.Picture(), (Picture{"rrgb."}));
}

TEST(BitBlt, FilledScratchBoxOverTheScreenWithNotSrcErase) {
    // The hall of fame's highlight: a box filled with a brush in a scratch bitmap, combined onto
    // the screen while the same brush is the screen context's brush.
    Canvas scratch(260, 20, 0x777777);
    Canvas screen(20, 8, 0x00FF00);
    screen.Set(3, 2, 0x3F3FFF);
    HBRUSH brush = CreateSolidBrush(RGB(191, 0, 0));
    HGDIOBJ old = SelectObject(screen.dc(), brush);
    RECT box{0, 0, 10, 4};
    FillRect(scratch.dc(), &box, brush);
    // The box covers columns 2 to 11 and rows 2 to 5 of the screen, so (12, 5) and (11, 6) are the
    // first pixels outside it.
    BitBlt(screen.dc(), 2, 2, 10, 4, scratch.dc(), 0, 0, NOTSRCERASE);
    SelectObject(screen.dc(), old);
    DeleteObject(brush);
    // Works out to ~0xBF3FFF = 0x40C000; the plain green pixel below becomes ~0xBFFF00 = 0x4000FF.
    EXPECT_EQ(screen.At(3, 2), ~(0xBF0000u | 0x3F3FFFu) & 0xFFFFFF);
    EXPECT_EQ(screen.At(11, 5), ~(0xBF0000u | 0x00FF00u) & 0xFFFFFF);
    EXPECT_EQ(screen.At(12, 5), 0x00FF00u);
    EXPECT_EQ(screen.At(11, 6), 0x00FF00u);
}

}  // namespace
