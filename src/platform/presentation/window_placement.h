// Where the real window opens: the emulated screen mode that a maximised window's client holds,
// and the size and place of the window when it is restored.
#pragma once

#include "platform/presentation/rect.h"

namespace platform::presentation {

// The emulated screen size for the room a maximised window's client gets: the largest of
// 1024x768, 800x600 and 640x480 whose maximised client (1024x749, 800x581, 640x461) fits.
void ChooseScreenMode(int clientWidth, int clientHeight, int& width, int& height);

// The frame a window manager puts around a window that is not maximised, on each side.
struct FrameSides {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

struct WindowPlan {
    int screenWidth = 640;  // the emulated screen mode
    int screenHeight = 480;
    // The restored window: its client size and where its frame's corner goes (centred on the
    // desktop); `placed` false when the room is unknown and the device centres it.
    Rect restored{0, 0, 640, 461};
    bool placed = false;
    // The least client size the window may be given: half the screen mode's client each way
    // (rounded up). Smaller, the 8-point text of the dialogs averages to less than seven rows
    // and can no longer be read.
    int minimumWidth = 320;
    int minimumHeight = 231;
};

// The plan for a desktop whose usable area is `usable` under a frame of `frame`.
WindowPlan PlanWindow(const Rect& usable, const FrameSides& frame);

}  // namespace platform::presentation
