// Clipped pixel writes shared by the shapes, the text and the copies.
#pragma once

#include <algorithm>
#include <cstddef>

#include "platform/core/core.h"

namespace platform {

// Fills the pixels left <= x < right, top <= y < bottom that lie on the surface.
inline void FillPixels(Surface& surface, int left, int top, int right, int bottom, uint32_t pixel) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, surface.width);
    bottom = std::min(bottom, surface.height);
    if (left >= right || top >= bottom) {
        return;
    }
    for (int y = top; y < bottom; ++y) {
        uint32_t* row = &surface.At(0, y);
        std::fill(row + left, row + right, pixel);
    }
}

// Coordinates of the drawing calls are 16-bit values on the original platform; keeping them in
// that range keeps every loop and sum bounded.
inline int Clamp16(long long v) {
    return static_cast<int>(std::clamp(v, -32768LL, 32767LL));
}

inline void PutPixel(Surface& surface, int x, int y, uint32_t pixel) {
    if (surface.Contains(x, y)) {
        surface.At(x, y) = pixel;
    }
}

}  // namespace platform
