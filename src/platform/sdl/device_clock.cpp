// The real device's millisecond clock and its sleeps.
#include "platform/sdl/device_clock.h"

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace platform::sdl {

namespace {

constexpr int64_t kNsPerMs = 1000 * 1000;
constexpr int64_t kNsPerSecond = 1000 * kNsPerMs;
// Half a millisecond: the ms boundary a paced step ends on is missed only by a wake-up later than
// what is left of it.
constexpr uint64_t kPromptSliceNs = kNsPerMs / 2;

int64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

// The kernel's scheduling attributes in their first layout (the C library has no declaration).
struct SchedulingAttributes {
    uint32_t size = sizeof(SchedulingAttributes);
    uint32_t policy = 0;
    uint64_t flags = 0;
    int32_t nice = 0;
    uint32_t priority = 0;
    uint64_t runtime = 0;  // for the fair scheduler: the slice asked for
    uint64_t deadline = 0;
    uint64_t period = 0;
};
constexpr uint64_t kResetOnFork = 0x01;  // SCHED_FLAG_RESET_ON_FORK

// A thread that paces itself by sleeping asks the scheduler for short time slices. On a busy
// machine the fair scheduler gives the processor first to the waiting thread whose slice would end
// soonest, so such a thread gets it back sooner when its sleep ends and a 10 ms step loses less
// to a late wake-up. The thread's share and priority stay as they were; a kernel that keeps no
// slice per thread ignores the request.
void AskForPromptWakeUps() {
    thread_local bool asked = false;
    if (asked) {
        return;
    }
    asked = true;
    SchedulingAttributes attributes;
    if (syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) != 0 ||
        attributes.policy != SCHED_OTHER) {
        return;
    }
    attributes.size = sizeof attributes;
    attributes.flags &= kResetOnFork;
    attributes.runtime = kPromptSliceNs;
    syscall(SYS_sched_setattr, 0, &attributes, 0);
}

void SleepUntilNs(int64_t when) {
    AskForPromptWakeUps();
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
