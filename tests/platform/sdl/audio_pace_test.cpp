// The audio thread's pace: on an output that takes every block at once, rendering holds back to
// the wall clock instead of running ahead on a whole core.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/sdl/audio_pace.h"

namespace {

TEST(AudioPace, RenderingFasterThanTimeSleepsBackToTheWallClock) {
    constexpr int kRate = 22050;
    constexpr int kBlock = 1024;
    const auto start = std::chrono::steady_clock::now();
    // Two seconds of sound, asked for as fast as the loop goes.
    for (int rendered = 0; rendered < 2 * kRate; rendered += kBlock) {
        platform::sdl::PaceRenderedFrames(kBlock, kRate);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // At most the allowance ahead, twice over for a lead left by an earlier block.
    const double allowance = static_cast<double>(platform::sdl::kMostAheadNs) / 1e9;
    EXPECT_GE(seconds, 2.0 - 2 * allowance - 0.05);
}

}  // namespace
