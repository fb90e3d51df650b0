// Reading a text the game wrote on the main window: the text drawn again, as WriteText draws it
// (the game's font for the cell size asked for, opaque), on a bitmap of its own, and compared
// with the client pixels at the place the screen must show it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdi/gdi_objects.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "window/main_window.h"

namespace support {

// 0x00RRGGBB of a COLORREF.
inline uint32_t FromColorRef(COLORREF c) {
    return (static_cast<uint32_t>(GetRValue(c)) << 16) |
           (static_cast<uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

// How many client pixels differ from `text` written with its top left corner at (x, y), in the
// colours `ink` on `ground` (0x00RRGGBB): over the text's cell box (its first `rows` rows when
// something is drawn over the rest), and over `after` columns right of it, which must show the
// ground colour (so that no further character follows).
inline int TextMismatch(int x, int y, const std::string& text, int charWidth, int charHeight,
                        uint32_t ink, uint32_t ground, int after = 2, int rows = -1) {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateGameFont(static_cast<int16_t>(charHeight), static_cast<int16_t>(charWidth));
    HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE size{0, 0};
    GetTextExtentPoint(dc, text.c_str(), static_cast<int>(text.size()), &size);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, size.cx + after, size.cy);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const auto colour = [](uint32_t rgb) {
        return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    };
    HBRUSH brush = CreateSolidBrush(colour(ground));
    const RECT all{0, 0, size.cx + after, size.cy};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SetTextColor(dc, colour(ink));
    SetBkColor(dc, colour(ground));
    TextOut(dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
    int differing = 0;
    const int compared = rows >= 0 && rows < size.cy ? rows : size.cy;
    for (int dy = 0; dy < compared; ++dy) {
        for (int dx = 0; dx < size.cx + after; ++dx) {
            const uint32_t expected = bitmap->surface->At(dx, dy) & 0xFFFFFFu;
            differing += headless::ClientPixel(x + dx, y + dy) != expected ? 1 : 0;
        }
    }
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    DeleteDC(dc);
    return differing;
}

}  // namespace support
