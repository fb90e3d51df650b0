// Stand-ins for the framework's part of the platform core (see stand_ins.h).
#include "stand_ins.h"

#include "platform/core/core.h"
#include "platform/headless/headless.h"

namespace {
bool headlessActive = false;
uint32_t virtualTicks = 0;
int keepResponsiveCalls = 0;
}  // namespace

namespace platform {
bool IsHeadless() {
    return headlessActive;
}
void KeepResponsive() {
    ++keepResponsiveCalls;
}
void AdvanceVirtualClock(uint32_t ms) {
    if (headlessActive)
        virtualTicks += ms;
}
}  // namespace platform

namespace headless {
void Install(const Options& options) {
    headlessActive = true;
    virtualTicks = options.startTick;
    platform::ResetSound();
}
uint32_t Ticks() {
    return virtualTicks;
}
void SetTicks(uint32_t tick) {
    virtualTicks = tick;
}
void AdvanceTicks(uint32_t ms) {
    virtualTicks += ms;
}
}  // namespace headless

namespace stand_ins {
int KeepResponsiveCalls() {
    return keepResponsiveCalls;
}
}  // namespace stand_ins
