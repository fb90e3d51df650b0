// Centring a dialog on the screen.
#include "dialogs/dialog_placement.h"

#include <cstdint>

// Measures the live window, so the difficulty and music dialogs call it from SetupWindow, after
// the base class's SetupWindow.
void CentreOnScreen(TWindow& dialog) {
    TRect rect;
    dialog.GetWindowRect(rect);
    const int16_t width = static_cast<int16_t>(rect.Width());
    const int16_t height = static_cast<int16_t>(rect.Height());
    const int16_t screenWidth = static_cast<int16_t>(GetSystemMetrics(SM_CXSCREEN));
    const int16_t screenHeight = static_cast<int16_t>(GetSystemMetrics(SM_CYSCREEN));
    // Half the spare space goes on each side: 300 pixels on a screen of 800 start at 250. A dialog
    // wider than the screen gets a negative x and overhangs both edges.
    const int16_t x = static_cast<int16_t>((screenWidth - width) / 2);
    const int16_t y = static_cast<int16_t>((screenHeight - height) / 2);
    // MoveWindow sets position and size together, so the measured size is handed back.
    dialog.MoveWindow(x, y, width, height, false);
}
