// A full repaint of the play screen on the largest client area (1024 x 749), drawn the way the
// game draws it: the 640 x 480 background stretched over the client, the 126 outlined cells of a
// hard field and its frame, the status bar and the score, each primitive with its own context
// and objects.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/core/core.h"
#include "platform/core/resources.h"
#include "platform/framework/framework.h"
#include "platform/gdi/bmp_builder.h"
#include "platform/gdi/gdi.h"
#include "platform/headless/headless.h"

namespace platform {
// Weak, so a strong definition linked into the same program takes precedence; otherwise these
// empty bodies satisfy the linker.
__attribute__((weak)) void ResetSound() {}
__attribute__((weak)) void ShutdownSound() {}
}  // namespace platform

namespace {

// Built on the first call and kept for the life of the process. The resource table stores a
// pointer into this vector, so it must not be resized afterwards.
std::vector<unsigned char>& Background() {
    static std::vector<unsigned char> file = gfx_test::MakeBmp(gfx_test::Pattern(640, 480, 16), 4);
    return file;
}

// Both corners are inclusive: Rectangle leaves out its right and bottom edges, hence the + 1. A
// cell from x to x + 29 is passed on as x to x + 30. The old brush goes back before the delete,
// since a selected object must not be deleted.
void FillOutlinedBox(HWND window, int x1, int y1, int x2, int y2, COLORREF colour) {
    HDC dc = GetDC(window);
    HBRUSH brush = CreateSolidBrush(GetNearestColor(dc, colour));
    HGDIOBJ old = SelectObject(dc, brush);
    Rectangle(dc, x1, y1, x2 + 1, y2 + 1);
    SelectObject(dc, old);
    DeleteObject(brush);
    ReleaseDC(window, dc);
}

// LineTo leaves out its end point, but each segment starts where the last one stopped, so all four
// corners are still drawn.
void DrawFrame(HWND window, int x1, int y1, int x2, int y2, COLORREF colour, int width) {
    HDC dc = GetDC(window);
    HPEN pen = CreatePen(PS_SOLID, width, GetNearestColor(dc, colour));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y1);
    LineTo(dc, x2, y2);
    LineTo(dc, x1, y2);
    LineTo(dc, x1, y1);
    SelectObject(dc, old);
    DeleteObject(pen);
    ReleaseDC(window, dc);
}

// Creates and deletes the font on every call, so that cost is part of each string's time.
void WriteText(HWND window, int x, int y, const char* text) {
    HDC dc = GetDC(window);
    HFONT font = CreateFont(16, 9, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
    HGDIOBJ old = SelectObject(dc, font);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    SetTextColor(dc, PALETTERGB(255, 255, 255));
    SetBkColor(dc, PALETTERGB(0, 0, 191));
    TextOut(dc, x, y, text, static_cast<int>(std::strlen(text)));
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(window, dc);
}

void FullRepaint(benchmark::State& state) {
    headless::Options options;
    options.screenWidth = 1024;
    options.screenHeight = 768;
    headless::Install(options);
    // Static because the library may call this function several times while it settles on an
    // iteration count.
    static const platform::ResourceEntry table[] = {
        {platform::ResourceKind::Bitmap, "BACKGROUND_1", Background().data(), Background().size()}};
    platform::SetResourceTable(table, 1);
    TFrameWindow frame(nullptr, "bench");
    HWND window = frame.GetHandle();
    const platform::Surface& client = *platform::WindowSurface(window);
    const int columns = 9, rows = 14, cell = 30;
    // With a client 1024 wide, left is (1024 - 270) / 2 = 377, and the field covers x 377 to 646
    // and y 80 to 499.
    const int left = (client.width - columns * cell) / 2, top = 80;

    for (auto _ : state) {
        HDC paint = GetDC(window);
        TDib dib(nullptr, "BACKGROUND_1");
        StretchDIBits(paint, 0, 0, client.width, client.height, 0, 0, dib.Width(), dib.Height(),
                      dib.GetBits(), dib, DIB_RGB_COLORS, SRCCOPY);
        ReleaseDC(window, paint);
        for (int c = 0; c < columns; ++c) {
            for (int r = 0; r < rows; ++r) {
                int x = left + c * cell, y = top + r * cell;
                FillOutlinedBox(window, x, y, x + cell - 1, y + cell - 1,
                                RGB(40 * ((c + r) % 6), 255 - 30 * r, 20 * c));
            }
        }
        // One past the last cell pixel: 647 and 500 in the same example.
        int right = left + columns * cell, bottom = top + rows * cell;
        // White rings at x 376 down to 370 on the left, but 648 up to 654 on the right, which
        // leaves column 647 bare.
        for (int i = 1; i <= 7; ++i) {
            DrawFrame(window, left - i, top - i, right + i, bottom + i, RGB(255, 255, 255), 1);
        }
        DrawFrame(window, left - 8, top - 8, right + 8, bottom + 8, RGB(191, 0, 0), 1);
        // Must follow the white rings: it covers the innermost one at the left and top, and fills
        // the bare column and row at the right and bottom.
        DrawFrame(window, left - 1, top - 1, right, bottom, RGB(191, 0, 0), 1);
        FillOutlinedBox(window, 0, 0, 639, 18, RGB(0, 0, 191));
        WriteText(window, 4, 2, "YOUR SCORE:");
        WriteText(window, 250, 2, "'M'usic");
        WriteText(window, 342, 2, "'O'ptions");
        WriteText(window, 455, 2, "F1-help");
        WriteText(window, 553, 2, "'Q'UIT");
        DrawFrame(window, 0, 0, 639, 18, RGB(191, 0, 0), 1);
        WriteText(window, 142, 2, "1000");
        // Makes the pixels count as used, so the compiler cannot drop the drawing as dead writes.
        benchmark::DoNotOptimize(client.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Times one string alone, font creation included, to set against the full repaint.
void TextLine(benchmark::State& state) {
    headless::Install();
    TFrameWindow frame(nullptr, "bench");
    for (auto _ : state) {
        WriteText(frame.GetHandle(), 4, 2, "How well did you do?    Hit the 'D' key");
    }
}
BENCHMARK(TextLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
