// The screen mode and the restored window, from the desktop and the window manager's frame.
#include "platform/presentation/window_placement.h"

#include <algorithm>

namespace platform::presentation {

void ChooseScreenMode(int clientWidth, int clientHeight, int& width, int& height) {
    struct Mode {
        int w, h;
    };
    for (Mode mode : {Mode{1024, 768}, Mode{800, 600}}) {
        // The maximised client of a mode is its width by its height less 19.
        if (clientWidth >= mode.w && clientHeight >= mode.h - 20 + 1) {
            width = mode.w;
            height = mode.h;
            return;
        }
    }
    width = 640;
    height = 480;
}

WindowPlan PlanWindow(const Rect& usable, const FrameSides& frame) {
    WindowPlan plan;
    // The screen mode is the largest whose client fits what a maximised window gets: the desktop
    // less its panels, less the title bar the window manager puts above a maximised window.
    // Maximised, a window loses its borders and keeps only its title bar: the top of the frame
    // less the border above the title, which is as wide as the side borders.
    const int titleBar = std::max(0, frame.top - std::min(frame.left, frame.right));
    ChooseScreenMode(usable.w, usable.h - titleBar, plan.screenWidth, plan.screenHeight);
    // Restored from maximised, the window is the client size (one client pixel a window pixel),
    // made smaller with its aspect kept where the framed window would not fit the desktop.
    int width = plan.screenWidth;
    int height = plan.screenHeight - 20 + 1;
    plan.minimumWidth = (width + 1) / 2;
    plan.minimumHeight = (height + 1) / 2;
    const int roomWidth = usable.w - frame.left - frame.right;
    const int roomHeight = usable.h - frame.top - frame.bottom;
    if (roomWidth <= 0 || roomHeight <= 0) {
        plan.restored = Rect{0, 0, width, height};
        return plan;
    }
    if (width > roomWidth || height > roomHeight) {
        if (static_cast<long>(roomWidth) * height < static_cast<long>(roomHeight) * width) {
            height = static_cast<int>(static_cast<long>(height) * roomWidth / width);
            width = roomWidth;
        } else {
            width = static_cast<int>(static_cast<long>(width) * roomHeight / height);
            height = roomHeight;
        }
    }
    // The window manager takes the position asked for as its frame's corner.
    plan.restored = Rect{usable.x + (roomWidth - width) / 2, usable.y + (roomHeight - height) / 2,
                         width, height};
    plan.placed = true;
    return plan;
}

}  // namespace platform::presentation
