// The main window's drawing primitives: boxes, frames, text and the blitted box, each drawn on
// a context of its own, in the colours of colourTable.
#include <algorithm>
#include <cstring>

#include "platform/platform.h"
#include "window/main_window.h"

using platform::MemoryDC;
using platform::OwnedObject;
using platform::Selection;
using platform::WindowDC;

namespace {

COLORREF PlainColour(int16_t colour) {
    const ColourEntry& entry = colourTable[colour];
    return RGB(entry.red, entry.green, entry.blue);
}

COLORREF PaletteColour(int16_t colour) {
    const ColourEntry& entry = colourTable[colour];
    return PALETTERGB(entry.red, entry.green, entry.blue);
}

}  // namespace

HFONT CreateGameFont(int16_t charHeight, int16_t charWidth) {
    return CreateFont(charHeight, charWidth, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                      VARIABLE_PITCH | FF_SWISS, "Arial");
}

void TMyWindow::FillOutlinedBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    WindowDC dc(*this);
    OwnedObject brush(CreateSolidBrush(GetNearestColor(dc, PlainColour(colour))));
    Selection withBrush(dc, brush);
    // The context's own pen draws the black outline on the box's border pixels.
    Rectangle(dc, x1, y1, x2 + 1, y2 + 1);
}

void TMyWindow::FillBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    WindowDC dc(*this);
    OwnedObject brush(CreateSolidBrush(GetNearestColor(dc, PlainColour(colour))));
    Selection withBrush(dc, brush);
    Selection withoutPen(dc, GetStockObject(NULL_PEN));
    // Without a pen the fill stops two short of the given edges, so both corners are included.
    Rectangle(dc, left, top, right + 2, bottom + 2);
}

void TMyWindow::DrawFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour,
                          int16_t penWidth) {
    WindowDC dc(*this);
    OwnedObject pen(CreatePen(PS_SOLID, penWidth, GetNearestColor(dc, PaletteColour(colour))));
    Selection withPen(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y1);
    LineTo(dc, x2, y2);
    LineTo(dc, x1, y2);
    LineTo(dc, x1, y1);
}

void TMyWindow::WriteText(int16_t x, int16_t y, int16_t charWidth, int16_t charHeight,
                          int16_t textColour, int16_t backColour, const char* text) {
    WindowDC dc(*this);
    OwnedObject font(CreateGameFont(charHeight, charWidth));
    Selection withFont(dc, font);
    const UINT oldAlign = SetTextAlign(dc, TA_LEFT | TA_TOP);
    const COLORREF oldText = SetTextColor(dc, PaletteColour(textColour));
    const COLORREF oldBack = SetBkColor(dc, PaletteColour(backColour));
    TextOut(dc, x, y, text, static_cast<int>(std::strlen(text)));
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
    SetTextAlign(dc, oldAlign);
}

void TMyWindow::BlitFilledBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour,
                              DWORD rop) {
    // The box is filled on the scratch bitmap and combined from there, so the raster operation
    // sees the colour as its source; the same brush on the window is its pattern.
    const int width = x2 - x1 + 1;
    const int height = y2 - y1 + 1;
    WindowDC dc(*this);
    MemoryDC memory(dc);
    Selection withFillBitmap(memory, fillBitmap);
    OwnedObject brush(CreateSolidBrush(GetNearestColor(dc, PaletteColour(colour))));
    Selection withBrush(dc, brush);
    const RECT area{0, 0, width, height};
    FillRect(memory, &area, brush);
    BitBlt(dc, x1, y1, width, height, memory, 0, 0, rop);
}
