// The current screen and the key guard.
#include "window/screen_state.h"

#include "platform/platform.h"

ScreenFlow screenFlow;

namespace {

// Keys are ignored for this long after the guard is armed, so a key that closed a dialog or left
// a screen does not act again on the screen that follows.
constexpr uint32_t kInputGuardMilliseconds = 100;

}  // namespace

void ArmInputGuard() {
    inputGuardArmed = 1;
    inputGuardTick = GetTickCount();
}

bool InputGuardPasses() {
    if (inputGuardArmed == 0) {
        return true;
    }
    // The time since arming, taken as an unsigned difference, stays right when the tick count
    // wraps round between arming and the key.
    const uint32_t elapsed = GetTickCount() - inputGuardTick;
    if (elapsed < kInputGuardMilliseconds) {
        return false;
    }
    inputGuardArmed = 0;
    return true;
}
