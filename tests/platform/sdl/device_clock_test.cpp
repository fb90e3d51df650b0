// The real device's clock: a sleep ends on the millisecond it was asked for, never before, and
// costs no processor time while it lasts.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/sdl/device_clock.h"

namespace {

double ProcessCpuMs() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) * 1000.0 + static_cast<double>(used.tv_nsec) / 1e6;
}

TEST(DeviceClock, SleepsEndOnTheirMillisecondAndCostNoProcessorTime) {
    using platform::sdl::ClockMs;
    const uint32_t start = ClockMs();
    const double cpuBefore = ProcessCpuMs();
    for (uint32_t step = 1; step <= 20; ++step) {
        const uint32_t deadline = start + 10 * step;
        platform::sdl::SleepUntilMs(deadline);
        const uint32_t woke = ClockMs();
        EXPECT_GE(static_cast<int32_t>(woke - deadline), 0) << "woke before " << deadline;
    }
    // 200 ms of waiting: a wait that spun on the clock would spend them all.
    EXPECT_LT(ProcessCpuMs() - cpuBefore, 20.0);
}

TEST(DeviceClock, ADeadlinePassedOrNowReturnsAtOnce) {
    using platform::sdl::ClockMs;
    timespec wallBefore{};
    clock_gettime(CLOCK_MONOTONIC, &wallBefore);
    const uint32_t now = ClockMs();
    platform::sdl::SleepUntilMs(now);
    platform::sdl::SleepUntilMs(now - 1);
    platform::sdl::SleepUntilMs(now - 0x70000000u);
    timespec wallAfter{};
    clock_gettime(CLOCK_MONOTONIC, &wallAfter);
    const double wallMs = static_cast<double>(wallAfter.tv_sec - wallBefore.tv_sec) * 1000.0 +
                          static_cast<double>(wallAfter.tv_nsec - wallBefore.tv_nsec) / 1e6;
    // A deadline just passed, taken as one 2^32 ms ahead, would hold the game for weeks.
    EXPECT_LT(wallMs, 1000.0);
}

}  // namespace
