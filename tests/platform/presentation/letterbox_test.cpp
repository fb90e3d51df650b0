// Where the view lies in a window of another size, and mouse positions mapped back.
#include <gtest/gtest.h>

#include "platform/presentation/letterbox.h"

namespace {

using platform::presentation::Letterbox;
using platform::presentation::Rect;
using platform::presentation::WindowToView;

TEST(Letterbox, KeepsTheAspectAndCentres) {
    struct Case {
        int windowW, windowH;
        Rect placed;
    };
    const Case cases[] = {
        {1024, 749, {0, 0, 1024, 749}},     // the client size: one pixel a pixel
        {2048, 1498, {0, 0, 2048, 1498}},   // twice as large
        {2048, 749, {512, 0, 1024, 749}},   // wider: bars left and right
        {1024, 1000, {0, 125, 1024, 749}},  // taller: bars above and below
        {512, 400, {0, 13, 512, 374}},      // smaller
    };
    for (const Case& c : cases) {
        Rect placed = Letterbox(1024, 749, c.windowW, c.windowH);
        EXPECT_EQ(placed.x, c.placed.x) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(placed.y, c.placed.y) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(placed.w, c.placed.w) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(placed.h, c.placed.h) << c.windowW << "x" << c.windowH;
    }
}

TEST(WindowToView, MapsThroughThePlacement) {
    struct Case {
        Rect placed;
        int x, y;
        int viewX, viewY;
    };
    const Case cases[] = {
        {{0, 0, 1024, 749}, 10, 20, 10, 20},          // unscaled
        {{0, 0, 2048, 1498}, 21, 41, 10, 20},         // twice as large
        {{512, 0, 1024, 749}, 512, 0, 0, 0},          // bars: the picture's corner
        {{512, 0, 1024, 749}, 1535, 748, 1023, 748},  // and its far corner
        {{512, 0, 1024, 749}, 100, 5, -412, 5},       // on a bar: outside the view
        {{0, 125, 1024, 749}, 5, 124, 5, -1},
        {{0, 0, 2048, 1498}, -1, -2, -1, -1},  // left of and above a scaled picture
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        WindowToView(c.placed, 1024, 749, x, y);
        EXPECT_EQ(x, c.viewX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.viewY) << c.x << "," << c.y;
    }
}

}  // namespace
