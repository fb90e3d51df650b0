// The scaler on small pictures: whole-number factors copy each pixel exactly, a one-pixel line
// survives every factor from 0.5 to 3, and rows made again for a changed band equal a whole
// scaling.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/presentation/view_scaler.h"

namespace {

using platform::presentation::Pixels;
using platform::presentation::ScalePixels;
using platform::presentation::ViewScaler;

struct Picture {
    int width;
    int height;
    std::vector<uint32_t> pixels;
    Picture(int w, int h, uint32_t fill = 0)
        : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    Pixels view() { return Pixels{pixels.data(), width, height, width}; }
};

Picture Scaled(Picture& from, int width, int height) {
    Picture to(width, height, 0xDEAD00);
    ScalePixels(from.view(), to.view());
    return to;
}

int Grey(uint32_t p) {
    return static_cast<int>(p & 0xFF);
}

TEST(ViewScaler, WholeNumberFactorsCopyEveryPixelExactly) {
    Picture from(7, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            from.at(x, y) = static_cast<uint32_t>(0x10305 * (x + 1) * (y + 3) + 0x0F0000 * x);
        }
    }
    for (int k : {1, 2, 3, 4}) {
        Picture to = Scaled(from, 7 * k, 5 * k);
        for (int y = 0; y < to.height; ++y) {
            for (int x = 0; x < to.width; ++x) {
                ASSERT_EQ(to.at(x, y), from.at(x / k, y / k))
                    << "factor " << k << " at " << x << "," << y;
            }
        }
    }
}

TEST(ViewScaler, OneColourStaysThatColourAtAnyFactor) {
    Picture from(40, 30, 0xABCDEF);
    for (auto [w, h] : {std::pair{55, 41}, std::pair{24, 19}, std::pair{101, 77}, {21, 15}}) {
        Picture to = Scaled(from, w, h);
        for (uint32_t p : to.pixels) {
            ASSERT_EQ(p, 0xABCDEFu) << w << "x" << h;
        }
    }
}

// A white one-pixel line on black, across and down, at every position of a stretch of the
// picture (so that every phase of the factor is met), for every factor from 0.5 to 3 in steps of
// 0.05 and the factors of the game's desktops.
TEST(ViewScaler, AOnePixelLineSurvivesEveryFactorFromHalfToThree) {
    constexpr int kSize = 40;
    std::vector<int> targets;  // output sizes for a 40-pixel side
    for (int step = 0; step <= 50; ++step) {
        targets.push_back(20 + step * 2);  // 0.50, 0.55, ... 3.00
    }
    for (int extra : {43, 45, 51, 57, 65, 119}) {  // 1.07, 1.125, 1.28, 1.4, 1.63, 2.98
        targets.push_back(extra);
    }
    for (int size : targets) {
        const double factor = static_cast<double>(size) / kSize;
        for (int line = 10; line < 20; ++line) {
            Picture from(kSize, kSize, 0);
            for (int i = 0; i < kSize; ++i) {
                from.at(line, i) = 0xFFFFFF;  // down
                from.at(i, line) = 0xFFFFFF;  // across
            }
            Picture to = Scaled(from, size, size);
            const std::string what =
                "factor " + std::to_string(factor) + ", line at " + std::to_string(line);
            // The output pixels the line's own interval touches, and one either side.
            const int near0 = static_cast<int>(line * factor) - 1;
            const int near1 = static_cast<int>((line + 1) * factor) + 1;
            // Check rows and columns clear of the crossing line.
            for (int across = 0; across < size; ++across) {
                if (across >= near0 && across <= near1) {
                    continue;
                }
                for (bool down : {true, false}) {
                    auto pixel = [&](int along) {
                        return Grey(down ? to.at(along, across) : to.at(across, along));
                    };
                    int sum = 0;
                    int peak = 0;
                    int full = 0;
                    for (int along = 0; along < size; ++along) {
                        const int v = pixel(along);
                        if (along < near0 || along > near1) {
                            ASSERT_EQ(v, 0) << what << ": the line spreads to " << along;
                        }
                        sum += v;
                        peak = std::max(peak, v);
                        full += v == 255 ? 1 : 0;
                    }
                    // All of its light is kept: 255 x the factor, give or take the rounding of
                    // the (at most three) pixels it touches.
                    ASSERT_NEAR(sum, 255.0 * factor, 3.0) << what;
                    // It stays a line: at least half its weight in one pixel, and crisp pixels
                    // (full white) for every whole step beyond the first.
                    ASSERT_GE(peak, static_cast<int>(255 * std::min(factor, 1.0) / 2)) << what;
                    ASSERT_GE(full, static_cast<int>(factor) - 1) << what;
                }
            }
        }
    }
}

TEST(ViewScaler, RowsMadeAgainForAChangedBandEqualAWholeScaling) {
    Picture from(64, 48);
    for (size_t i = 0; i < from.pixels.size(); ++i) {
        from.pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    }
    for (auto [w, h] : {std::pair{89, 67}, std::pair{128, 96}, std::pair{40, 30}, {200, 150}}) {
        ViewScaler scaler(64, 48, w, h);
        Picture to(w, h);
        scaler.Scale(from.view(), to.view(), 0, h);
        // Change rows 20 ... 22 and make again only the rows they reach.
        Picture changed = from;
        for (int y = 20; y < 23; ++y) {
            for (int x = 0; x < 64; ++x) {
                changed.at(x, y) ^= 0x808080;
            }
        }
        int top = 0, bottom = 0;
        scaler.RowsReached(20, 23, top, bottom);
        EXPECT_LE(top, 20 * h / 48) << w << "x" << h;
        EXPECT_GE(bottom, (23 * h + 47) / 48) << w << "x" << h;
        scaler.Scale(changed.view(), to.view(), top, bottom);
        Picture whole = Scaled(changed, w, h);
        EXPECT_TRUE(to.pixels == whole.pixels) << w << "x" << h;
    }
}

}  // namespace
