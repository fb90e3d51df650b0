// Reading the main window's client pixels on the headless device (0x00RRGGBB).
#pragma once

#include <cstdint>

#include "platform/headless/headless.h"

namespace support {

inline uint32_t Rgb(int red, int green, int blue) {
    return static_cast<uint32_t>(red << 16 | green << 8 | blue);
}

// How many pixels in the box (x1..x2, y1..y2 inclusive) have the colour.
inline int CountPixels(int x1, int y1, int x2, int y2, uint32_t colour) {
    int count = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            count += headless::ClientPixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

// The leftmost and rightmost columns of the box (x1..x2, y1..y2 inclusive) that hold the colour;
// both -1 when none does.
struct InkSpan {
    int left = -1;
    int right = -1;
};
inline InkSpan InkColumns(int x1, int y1, int x2, int y2, uint32_t colour) {
    InkSpan span;
    for (int x = x1; x <= x2; ++x) {
        for (int y = y1; y <= y2; ++y) {
            if (headless::ClientPixel(x, y) == colour) {
                span.left = span.left < 0 ? x : span.left;
                span.right = x;
                break;
            }
        }
    }
    return span;
}

}  // namespace support
