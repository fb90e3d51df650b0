// Stand-ins for the hall-of-fame screen, only until that branch lands; the dialogs never show it.
// Remove once the real screen is merged.
#include "window/main_window.h"

void TMyWindow::ShowHallOfFame(int16_t, const char*, int32_t) {}
void TMyWindow::FlashHallOfFameTitle() {}
