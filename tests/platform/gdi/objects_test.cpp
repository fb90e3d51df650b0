// Contexts and objects: defaults, selection, deletion, window contexts, nearest colours.
#include <gtest/gtest.h>

#include "canvas.h"
#include "headless_window.h"

namespace {

using gfx_test::Canvas;
using Picture = std::vector<std::string>;

// Draws through device contexts and checks the pixels, the handles passed back and the change
// reported to the window. Canvas supplies a memory context whose pixels can be read as rows of
// letters, and HeadlessWindow supplies a window whose client surface can be read directly. Tests
// that select an object of their own and go on to delete it put the earlier object back, because a
// context goes on using what is selected into it. The rectangle here covers columns and rows 0 to
// 3, so the fifth column keeps its green.
TEST(Context, NewContextDrawsWithBlackPenAndWhiteBrush) {
    Canvas canvas(5, 4, gfx_test::kGreen);
    Rectangle(canvas.dc(), 0, 0, 4, 4);
    EXPECT_EQ(canvas.Picture(), (Picture{"####g", "#..#g", "#..#g", "####g"}));
}

// Pens and brushes occupy separate slots: selecting the blue brush hands back the white brush and
// not the red pen. Both slots are restored before the two objects are deleted.
TEST(Context, SelectObjectHandsBackThePreviousObjectOfItsKind) {
    Canvas canvas(2, 2);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ firstPen = SelectObject(canvas.dc(), red);
    EXPECT_EQ(firstPen, GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(canvas.dc(), blue), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(canvas.dc(), firstPen), red);
    EXPECT_EQ(SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH)), blue);
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_TRUE(DeleteObject(blue));
}

TEST(Context, DeletingASelectedObjectWaitsUntilItIsDeselected) {
    Canvas canvas(3, 1);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(canvas.dc(), pen);
    EXPECT_TRUE(DeleteObject(pen));
    // Still usable while selected (the sanitizer build would report a freed pen).
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    // The line stops before (2, 0), so two pixels turn red and the third stays white.
    LineTo(canvas.dc(), 2, 0);
    SelectObject(canvas.dc(), old);
    EXPECT_EQ(canvas.Picture(), (Picture{"rr."}));
}

TEST(Context, StockObjectsSurviveDeletion) {
    HGDIOBJ black = GetStockObject(BLACK_BRUSH);
    // Deleting a stock object reports success yet changes nothing, and the same handle must still
    // paint afterwards.
    EXPECT_TRUE(DeleteObject(black));
    Canvas canvas(2, 1);
    RECT r{0, 0, 1, 1};
    FillRect(canvas.dc(), &r, static_cast<HBRUSH>(black));
    EXPECT_EQ(canvas.Picture(), (Picture{"#."}));
}

TEST(Context, StockBrushesAndPensHaveTheirColours) {
    struct Case {
        int which;
        uint32_t pixel;
    };
    for (Case c :
         {Case{WHITE_BRUSH, 0xFFFFFF}, Case{LTGRAY_BRUSH, 0xC0C0C0}, Case{GRAY_BRUSH, 0x808080},
          Case{DKGRAY_BRUSH, 0x404040}, Case{BLACK_BRUSH, 0x000000}}) {
        // A red start makes even the white brush leave a visible change.
        Canvas canvas(1, 1, gfx_test::kRed);
        RECT r{0, 0, 1, 1};
        FillRect(canvas.dc(), &r, static_cast<HBRUSH>(GetStockObject(c.which)));
        EXPECT_EQ(canvas.At(0, 0), c.pixel) << "stock object " << c.which;
    }
    Canvas canvas(2, 1, gfx_test::kRed);
    SelectObject(canvas.dc(), GetStockObject(WHITE_PEN));
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    LineTo(canvas.dc(), 1, 0);
    EXPECT_EQ(canvas.Picture(), (Picture{".r"}));
}

TEST(Context, BitmapsGoOnlyIntoMemoryContexts) {
    gfx_test::HeadlessWindow frame(4, 4);
    HWND window = frame.handle();
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    // A window's context already has its surface, so the bitmap is refused with null. It was never
    // selected, and can be deleted below without deselecting anything.
    EXPECT_EQ(SelectObject(dc, bitmap), nullptr);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    DeleteObject(bitmap);
    // A zero width and an excessive width both yield null instead of a bitmap.
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 0, 5), nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, 100000, 5), nullptr);
}

TEST(WindowContext, DrawsOnTheClientSurfaceAndReportsTheChange) {
    gfx_test::HeadlessWindow frame(6, 3);
    HWND window = frame.handle();
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    // Cleared first, so that the check below shows this fill reported a band of rows without
    // marking the whole view dirty.
    platform::Core().viewDirty = false;
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    RECT r{1, 1, 3, 2};
    FillRect(dc, &r, brush);
    // FillRect takes the brush as an argument and selects nothing, so the brush can go at once.
    DeleteObject(brush);
    // The window heard of the change: of one row, the rect's.
    EXPECT_FALSE(platform::Core().viewDirty);
    // The rect runs from row 1 up to but not including row 2, hence a height of 1. Its right edge,
    // column 3, stays white for the same reason.
    EXPECT_EQ(platform::Core().drawnBottom - platform::Core().drawnTop, 1);
    EXPECT_EQ(frame.At(1, 1), gfx_test::kBlue);
    EXPECT_EQ(frame.At(3, 1), gfx_test::kWhite);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
}

TEST(WindowContext, UnknownWindowHasNoContext) {
    EXPECT_EQ(GetDC(nullptr), nullptr);
    int notAWindow = 0;
    // A non-null pointer that never came from a window must be turned down just like null.
    EXPECT_EQ(GetDC(reinterpret_cast<HWND>(&notAWindow)), nullptr);
}

TEST(WindowContext, CopiesBetweenWindowAndMemory) {
    gfx_test::HeadlessWindow frame(4, 2);
    HWND window = frame.handle();
    std::fill(frame.surface().pixels.begin(), frame.surface().pixels.end(), gfx_test::kRed);
    HDC dc = GetDC(window);
    Canvas canvas(4, 2, gfx_test::kWhite);
    // Two red pixels land at columns 1 and 2 of the canvas. The second copy sends that whole row
    // to row 1 of the window, where column 0 turns from red to white.
    BitBlt(canvas.dc(), 1, 0, 2, 1, dc, 0, 0, SRCCOPY);
    BitBlt(dc, 0, 1, 4, 1, canvas.dc(), 0, 0, SRCCOPY);
    ReleaseDC(window, dc);
    EXPECT_EQ(canvas.Picture(), (Picture{".rr.", "...."}));
    EXPECT_EQ(frame.At(1, 1), gfx_test::kRed);
    EXPECT_EQ(frame.At(0, 1), gfx_test::kWhite);
}

TEST(Colours, NearestColourIsThePlainRgbOnATrueColourDevice) {
    EXPECT_EQ(GetNearestColor(nullptr, RGB(12, 34, 56)), RGB(12, 34, 56));
    // PALETTERGB sets a flag in the top byte of the colour value, and the answer must come back
    // without it.
    EXPECT_EQ(GetNearestColor(nullptr, PALETTERGB(191, 0, 0)), RGB(191, 0, 0));
}

TEST(Colours, PaletteRelativeBrushesPaintThePlainColour) {
    Canvas canvas(1, 1);
    // The same flag must not leak into the painted pixel or alter its colour.
    HBRUSH brush = CreateSolidBrush(PALETTERGB(0, 0, 255));
    RECT r{0, 0, 1, 1};
    FillRect(canvas.dc(), &r, brush);
    DeleteObject(brush);
    EXPECT_EQ(canvas.At(0, 0), gfx_test::kBlue);
}

}  // namespace
