// The pictures behind the screens: the background, copied or stretched to the client area, and
// the unscaled copy of a picture at the layout origin.
#include "platform/platform.h"
#include "window/game_module.h"
#include "window/main_window.h"

void TMyWindow::CopyPicture(TDC& dc, const char* name, int16_t copyHeight) {
    platform::OwnedObject picture(LoadBitmap(GameInstance(), name));
    platform::MemoryDC memory(dc);
    platform::Selection withPicture(memory, picture);
    BitBlt(dc, layoutOriginX, layoutOriginY, clientWidth, copyHeight, memory, 0, 0, SRCCOPY);
}

void TMyWindow::DrawBackground(TDC& dc, int16_t copyHeight) {
    if (clientWidth == 640) {
        // At its own width the picture is copied unscaled, centred on the layout origin; only
        // copyHeight rows of the destination are named, so rows below them keep what they had.
        CopyPicture(dc, "BACKGROUND_1", copyHeight);
        return;
    }
    // Every other width stretches the picture over the whole client area.
    TDib picture(GameInstance(), "BACKGROUND_1");
    StretchDIBits(dc, 0, 0, clientWidth, clientHeight, 0, 0, picture.Width(), picture.Height(),
                  picture.GetBits(), picture.GetInfo(), DIB_RGB_COLORS, SRCCOPY);
}
