// What the real window is told after a drawing on the main window: the rows the drawing touched,
// no others, and every one of them, so that all that is drawn reaches the screen.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/core/core_state.h"
#include "platform/framework/test_app.h"
#include "platform/gdi/gdi.h"

namespace {

struct DrawnCase {
    const char* what;
    std::function<void(HDC)> draw;
};

void Fill(HDC dc, int left, int top, int right, int bottom) {
    HBRUSH brush = CreateSolidBrush(RGB(200, 10, 10));
    RECT r{left, top, right, bottom};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// A penWidth of 0 takes the stock NULL_PEN, as a GDI pen created with width 0 still draws a one
// pixel line. The old pen and brush go back into the dc before the new ones are deleted, since a
// GDI object must not be deleted while selected.
void Outlined(HDC dc, int penWidth, int left, int top, int right, int bottom) {
    HPEN pen = penWidth > 0 ? CreatePen(PS_SOLID, penWidth, RGB(0, 90, 0))
                            : static_cast<HPEN>(GetStockObject(NULL_PEN));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 160));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    Rectangle(dc, left, top, right, bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

void Line(HDC dc, int penWidth, int x1, int y1, int x2, int y2) {
    HPEN pen = CreatePen(PS_SOLID, penWidth, RGB(250, 250, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void Text(HDC dc, UINT options, const RECT* rect, int x, int y, const char* text) {
    HFONT font = CreateFont(22, 14, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
    HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, RGB(255, 0, 255));
    SetBkColor(dc, RGB(0, 200, 200));
    ExtTextOut(dc, x, y, options, rect, text, static_cast<int>(std::strlen(text)));
    SelectObject(dc, old);
    DeleteObject(font);
}

// The rows in which two views differ: first, one past the last (0, 0 when none).
std::pair<int, int> ChangedRows(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b,
                                int width) {
    // Pixels lie row by row, so index / width is the row: with width 1024, index 102410 is in row
    // 100. Indices rise, so the first difference fixes the top and the latest one the bottom. Both
    // views must have the same size, as only that of a bounds the loop.
    int first = -1, last = -1;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            int row = static_cast<int>(i) / width;
            first = first < 0 ? row : first;
            last = row;
        }
    }
    // Changes in rows 100 to 129 give {100, 130}; equal views give {0, 0}, which fails the
    // caller's check that top is below bottom.
    return first < 0 ? std::pair{0, 0} : std::pair{first, last + 1};
}

TEST(DrawnRows, EveryDrawingReachesTheWindowInTheRowsItTouched) {
    const uint32_t bits[4] = {0x102030, 0x405060, 0x708090, 0xA0B0C0};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = -2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    // Covers rows 590 to 639, well past the text drawn at 600, so the rows named must follow the
    // rectangle and not only the letters.
    const RECT opaque{300, 590, 420, 640};
    // Leaves ten rows, 700 to 709, of a font 22 high drawn from 695. Naming the whole text instead
    // of the clipped part would exceed the four spare rows allowed below.
    const RECT clip{20, 700, 200, 710};
    // The cases run in this order on one window and their drawings stay, so each must change what
    // the earlier ones left. The copy within the window relies on the first case: its source, rows
    // 100 to 129 from x 0 to 39, holds part of that filled rectangle.
    const DrawnCase cases[] = {
        {"a filled rectangle", [](HDC dc) { Fill(dc, 10, 100, 50, 130); }},
        {"one reaching below the client area", [](HDC dc) { Fill(dc, 0, 740, 20, 800); }},
        {"one above it", [](HDC dc) { Fill(dc, 30, -20, 60, 4); }},
        {"a rectangle without outline", [](HDC dc) { Outlined(dc, 0, 5, 200, 40, 220); }},
        {"an outlined rectangle", [](HDC dc) { Outlined(dc, 1, 60, 200, 90, 260); }},
        {"a wide outline", [](HDC dc) { Outlined(dc, 6, 10, 300, 100, 340); }},
        {"a level line", [](HDC dc) { Line(dc, 1, 0, 150, 300, 150); }},
        {"an upright line drawn upwards", [](HDC dc) { Line(dc, 1, 400, 380, 400, 270); }},
        {"a slanted line", [](HDC dc) { Line(dc, 1, 0, 400, 50, 450); }},
        {"a wide line", [](HDC dc) { Line(dc, 6, 200, 500, 300, 520); }},
        {"a line of text", [](HDC dc) { Text(dc, 0, nullptr, 20, 600, "HALL OF FAME"); }},
        {"text over an opaque rectangle",
         [&](HDC dc) { Text(dc, ETO_OPAQUE, &opaque, 310, 600, "TOP"); }},
        {"clipped text", [&](HDC dc) { Text(dc, ETO_CLIPPED, &clip, 20, 695, "NAME"); }},
        {"an inverting copy",
         [](HDC dc) { BitBlt(dc, 10, 650, 60, 20, nullptr, 0, 0, DSTINVERT); }},
        {"a copy of the window within itself",
         [](HDC dc) { BitBlt(dc, 500, 100, 40, 30, dc, 0, 100, SRCCOPY); }},
        {"a stretched picture",
         [&](HDC dc) {
             StretchDIBits(dc, 600, 680, 100, 40, 0, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY);
         }},
    };
    headless::Options options;
    options.screenWidth = 1024;
    options.screenHeight = 768;
    options.presentsLive = true;
    headless::Install(options);
    headless::Key('A');
    TestApp app([&](TestWindow& w) {
        w.onKey = [&](TestWindow& window, UINT) {
            const int width = platform::MaximisedClientWidth();
            const int height = platform::MaximisedClientHeight();
            // Presents what startup left pending, so that the first case's record speaks of its
            // own drawing alone.
            platform::PresentView(false);
            for (const DrawnCase& c : cases) {
                // A copy, not a reference: ComposedView can hand out the window's own surface,
                // which the drawing below changes.
                const std::vector<uint32_t> before = platform::ComposedView().pixels;
                const size_t presents = headless::Presents().size();
                HDC dc = GetDC(window);
                c.draw(dc);
                ReleaseDC(window, dc);
                platform::PresentView(false);
                const std::vector<uint32_t> after = platform::ComposedView().pixels;
                const auto [top, bottom] = ChangedRows(before, after, width);
                ASSERT_LT(top, bottom) << c.what << ": the drawing shows";
                // Exactly one present per drawing. A failed ASSERT leaves this handler, so the
                // cases after it do not run.
                ASSERT_EQ(headless::Presents().size(), presents + 1) << c.what;
                const headless::PresentRecord& told = headless::Presents().back();
                // The bottom is one past the last row in both ranges. For changed rows {100, 130},
                // being told 98 to 132 passes, while 101 to 130 fails because row 100 would stay
                // stale.
                EXPECT_LE(told.top, top) << c.what;
                EXPECT_GE(told.bottom, bottom) << c.what;
                EXPECT_GE(told.top, 0) << c.what;
                EXPECT_LE(told.bottom, height) << c.what;
                // A wide pen's reach is named with a row or two to spare, no more.
                EXPECT_LE(told.bottom - told.top, bottom - top + 4) << c.what;
                EXPECT_TRUE(headless::PresentedView().pixels == after)
                    << c.what << ": the window shows all that was drawn";
            }
            // A drawing into memory names nothing.
            HDC memory = CreateCompatibleDC(nullptr);
            // A new memory DC holds a one by one bitmap, so this fill covers all of it.
            Fill(memory, 0, 0, 1, 1);
            DeleteDC(memory);
            const size_t presents = headless::Presents().size();
            platform::PresentView(false);
            EXPECT_EQ(headless::Presents().size(), presents);
        };
    });
    // Comes once the queued key has been handled, so after the cases, and ends the run.
    headless::SetScriptDryHandler([] { headless::CloseRequest(); });
    EXPECT_EQ(app.Run(), 0);
}

}  // namespace
