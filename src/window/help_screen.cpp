// Drawing the help screen: its red border, the help text and the key notes.
#include "window/help_screen.h"

#include <cstring>

#include "platform/platform.h"
#include "window/main_window.h"

namespace {

// Paints the help screen in one pass. HelpLayoutForWidth turns the client width into character
// size and columns, four filled strips form the border, then the HelpText rows are written and the
// KeyNotes are laid over the same row grid in a second colour.
constexpr int16_t kBorderColour = 4;
constexpr int16_t kBorderWidth = 6;
constexpr COLORREF kHelpBackground = PALETTERGB(255, 255, 255);
constexpr COLORREF kHelpTextColour = PALETTERGB(0, 91, 0);
constexpr COLORREF kKeyNoteColour = PALETTERGB(0, 0, 191);

void DrawLine(HDC dc, int x, int y, const char* text) {
    const int length = static_cast<int>(std::strlen(text));
    // An empty line draws nothing but keeps its row.
    if (length > 0) {
        TextOut(dc, x, y, text, length);
    }
}

}  // namespace

void TMyWindow::DrawHelp() {
    SetCaption("KELVANE HELP  -  hit any key to return to the game.");
    platform::WindowDC dc(*this);
    const HelpLayout layout = HelpLayoutForWidth(clientWidth);
    platform::OwnedObject font(CreateGameFont(layout.charHeight, layout.charWidth));
    // Locals end in reverse order: the selection goes before the font it uses, and both before the
    // DC.
    platform::Selection withFont(dc, font);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    SetBkColor(dc, kHelpBackground);
    SetTextColor(dc, kHelpTextColour);

    const int16_t w = clientWidth;
    const int16_t h = clientHeight;
    // Top, bottom, left and right strips, overlapping at the corners. At a width of 640 the right
    // one starts at 634.
    FillOutlinedBox(0, 0, w, kBorderWidth, kBorderColour);
    FillOutlinedBox(0, static_cast<int16_t>(h - kBorderWidth), w, h, kBorderColour);
    FillOutlinedBox(0, 0, kBorderWidth, h, kBorderColour);
    FillOutlinedBox(static_cast<int16_t>(w - kBorderWidth), 0, w, h, kBorderColour);

    // In the 640 layout, row 21 lies at 7 + 21 * 15 = 322.
    auto rowY = [&layout](int row) { return layout.firstRowY + row * layout.charHeight; };
    for (int row = 0; row < kHelpLineCount; ++row) {
        DrawLine(dc, layout.textX, rowY(row), HelpText[row]);
    }
    SetTextColor(dc, kKeyNoteColour);
    for (const KeyNote& note : KeyNotes) {
        const int x = note.inPointsColumn ? layout.pointsColumnX : layout.keysColumnX;
        DrawLine(dc, x, rowY(note.row), note.text);
    }
}
