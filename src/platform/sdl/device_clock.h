// The real device's millisecond clock, the one GetTickCount reads: the system's monotonic clock,
// milliseconds since the system started as on the original platform, wrapping at 2^32. A sleep on
// it ends on the very millisecond it is asked for, so that a paced animation sleeping from step to
// step keeps its steps as exact as a spinning one.
#pragma once

#include <cstdint>

namespace platform::sdl {

uint32_t ClockMs();
// Sleeps until ClockMs() reads `tick` (returns at once when it does); a signal does not end it.
// A thread's first sleep asks the scheduler for short time slices, so that on a busy machine its
// sleeps end late less often.
void SleepUntilMs(uint32_t tick);
// Sleeps `ms` milliseconds of the same clock.
void SleepForMs(uint32_t ms);

}  // namespace platform::sdl
