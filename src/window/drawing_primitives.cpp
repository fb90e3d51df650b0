// The main window's drawing primitives: boxes, frames, text and the blitted box, each drawn on
// a context of its own, in the colours of colourTable.
#include <algorithm>
#include <cstring>

#include "window/main_window.h"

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
    HDC dc = GetDC(*this);
    HBRUSH brush = CreateSolidBrush(GetNearestColor(dc, PlainColour(colour)));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    // The context's own pen draws the black outline on the box's border pixels.
    Rectangle(dc, x1, y1, x2 + 1, y2 + 1);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
    ReleaseDC(*this, dc);
}

void TMyWindow::FillBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    HDC dc = GetDC(*this);
    HBRUSH brush = CreateSolidBrush(GetNearestColor(dc, PlainColour(colour)));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    // Without a pen the fill stops two short of the given edges, so both corners are included.
    Rectangle(dc, left, top, right + 2, bottom + 2);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
    ReleaseDC(*this, dc);
}

void TMyWindow::DrawFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour,
                          int16_t penWidth) {
    HDC dc = GetDC(*this);
    HPEN pen = CreatePen(PS_SOLID, penWidth, GetNearestColor(dc, PaletteColour(colour)));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y1);
    LineTo(dc, x2, y2);
    LineTo(dc, x1, y2);
    LineTo(dc, x1, y1);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    ReleaseDC(*this, dc);
}

void TMyWindow::WriteText(int16_t x, int16_t y, int16_t charWidth, int16_t charHeight,
                          int16_t textColour, int16_t backColour, const char* text) {
    HDC dc = GetDC(*this);
    HFONT font = CreateGameFont(charHeight, charWidth);
    HGDIOBJ oldFont = SelectObject(dc, font);
    const UINT oldAlign = SetTextAlign(dc, TA_LEFT | TA_TOP);
    const COLORREF oldText = SetTextColor(dc, PaletteColour(textColour));
    const COLORREF oldBack = SetBkColor(dc, PaletteColour(backColour));
    TextOut(dc, x, y, text, static_cast<int>(std::strlen(text)));
    SetBkColor(dc, oldBack);
    SetTextColor(dc, oldText);
    SetTextAlign(dc, oldAlign);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    ReleaseDC(*this, dc);
}

void TMyWindow::BlitFilledBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour,
                              DWORD rop) {
    // The box is filled on the scratch bitmap and combined from there, so the raster operation
    // sees the colour as its source; the same brush on the window is its pattern.
    const int width = x2 - x1 + 1;
    const int height = y2 - y1 + 1;
    HDC dc = GetDC(*this);
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ oldBitmap = SelectObject(memory, fillBitmap);
    HBRUSH brush = CreateSolidBrush(GetNearestColor(dc, PaletteColour(colour)));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    const RECT area{0, 0, width, height};
    FillRect(memory, &area, brush);
    BitBlt(dc, x1, y1, width, height, memory, 0, 0, rop);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
    SelectObject(memory, oldBitmap);
    DeleteDC(memory);
    ReleaseDC(*this, dc);
}
