// The view placed in the window and mouse positions mapped back through that placement.
#include "platform/presentation/letterbox.h"

#include <cstdint>

namespace platform::presentation {

Rect Letterbox(int viewW, int viewH, int windowW, int windowH) {
    if (viewW <= 0 || viewH <= 0 || windowW <= 0 || windowH <= 0) {
        return Rect{};
    }
    // The smaller of the two scales, in integers: windowW / viewW against windowH / viewH.
    Rect placed{0, 0, windowW, windowH};
    if (static_cast<int64_t>(windowW) * viewH > static_cast<int64_t>(windowH) * viewW) {
        placed.w = static_cast<int>(static_cast<int64_t>(viewW) * windowH / viewH);
    } else {
        placed.h = static_cast<int>(static_cast<int64_t>(viewH) * windowW / viewW);
    }
    placed.x = (windowW - placed.w) / 2;
    placed.y = (windowH - placed.h) / 2;
    return placed;
}

void WindowToView(const Rect& placed, int viewW, int viewH, int& x, int& y) {
    if (placed.w <= 0 || placed.h <= 0 || (placed.w == viewW && placed.h == viewH)) {
        x -= placed.x;
        y -= placed.y;
        return;
    }
    // The view pixel under the window pixel's middle, the one that gives it most of its colour;
    // floor division, so that a position left of or above the picture stays outside it.
    auto scale = [](int at, int origin, int from, int to) {
        const int64_t v = (2 * static_cast<int64_t>(at - origin) + 1) * to;
        const int64_t d = 2 * static_cast<int64_t>(from);
        return static_cast<int>(v >= 0 ? v / d : -((-v + d - 1) / d));
    };
    x = scale(x, placed.x, placed.w, viewW);
    y = scale(y, placed.y, placed.h, viewH);
}

}  // namespace platform::presentation
