// Test-only windows for the drawing tests until the framework's windows are merged: a handle with
// a client surface and a count of SurfaceChanged notifications.
#pragma once

#include <cstddef>

#include "platform/core/core.h"

namespace gfx_test {

HWND MakeWindow(int width, int height, uint32_t fill);
int ChangeCount(HWND window);

}  // namespace gfx_test
