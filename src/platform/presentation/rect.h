// A rectangle in desktop or window pixels: its corner and its size.
#pragma once

namespace platform::presentation {

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const Rect&) const = default;
};

}  // namespace platform::presentation
