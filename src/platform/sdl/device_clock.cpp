// The real device's millisecond clock and its sleeps.
#include "platform/sdl/device_clock.h"

#include <cerrno>
#include <ctime>

namespace platform::sdl {

namespace {

constexpr int64_t kNsPerMs = 1000 * 1000;
constexpr int64_t kNsPerSecond = 1000 * kNsPerMs;

int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

void SleepUntilNs(int64_t when) {
    const timespec deadline{static_cast<time_t>(when / kNsPerSecond),
                            static_cast<long>(when % kNsPerSecond)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

}  // namespace

uint32_t ClockMs() {
    return static_cast<uint32_t>(MonotonicNs() / kNsPerMs);
}

void SleepUntilMs(uint32_t tick) {
    const int64_t nowNs = MonotonicNs();
    const uint32_t now = static_cast<uint32_t>(nowNs / kNsPerMs);
    const uint32_t ahead = tick - now;
    if (ahead == 0 || ahead >= 0x80000000u) {
        return;  // reached already (the unsigned distance also works across the wrap)
    }
    // Millisecond `tick` begins `ahead` whole milliseconds after the start of this one.
    const int64_t startOfNow = nowNs - nowNs % kNsPerMs;
    SleepUntilNs(startOfNow + static_cast<int64_t>(ahead) * kNsPerMs);
}

void SleepForMs(uint32_t ms) {
    SleepUntilNs(MonotonicNs() + static_cast<int64_t>(ms) * kNsPerMs);
}

}  // namespace platform::sdl
