// The real device's clock: a sleep ends on the millisecond it was asked for, never before, and
// costs no processor time while it lasts.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <thread>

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

// The calling thread's slice (the scheduler's, 0 when it keeps none per thread) and nice value.
struct Scheduling {
    uint64_t sliceNs = 0;
    int nice = 0;
};
Scheduling ReadScheduling() {
    struct {
        uint32_t size, policy;
        uint64_t flags;
        int32_t nice;
        uint32_t priority;
        uint64_t runtime, deadline, period;
    } attributes{};
    if (syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) != 0) {
        return {UINT64_MAX, 0};
    }
    return {attributes.runtime, attributes.nice};
}

TEST(DeviceClock, AThreadThatSleepsAsksForHalfMillisecondSlicesAndKeepsItsNiceValue) {
    Scheduling before;
    Scheduling after;
    int niceSet = -1;
    std::thread sleeper([&] {
        // A thread may always lower its own priority: the sleep must not raise it back.
        niceSet = setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 3);
        before = ReadScheduling();
        platform::sdl::SleepUntilMs(platform::sdl::ClockMs() + 2);
        after = ReadScheduling();
    });
    sleeper.join();
    ASSERT_EQ(niceSet, 0);
    ASSERT_NE(before.sliceNs, UINT64_MAX);
    EXPECT_EQ(before.nice, 3);
    EXPECT_EQ(after.nice, 3);
    if (before.sliceNs == 0) {
        EXPECT_EQ(after.sliceNs, 0u) << "a kernel without slices per thread";
    } else {
        EXPECT_EQ(after.sliceNs, 500000u);
    }
}

}  // namespace
