// Where the dialogs of this game appear on the screen.
#pragma once

#include "platform/platform.h"

// Moves the dialog, keeping its size, to the middle of the screen (16-bit arithmetic, as the
// original placement), without repainting.
void CentreOnScreen(TWindow& dialog);
