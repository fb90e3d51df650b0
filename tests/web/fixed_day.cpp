// The time of day every part of the game reads, fixed (fixed_day.h).
#include "fixed_day.h"

namespace {
time_t fixedSecond = 0;
}

extern "C" time_t time(time_t* out) {
    if (out != nullptr) {
        *out = fixedSecond;
    }
    return fixedSecond;
}

namespace support {

void FixTimeOfDay(time_t second) {
    fixedSecond = second;
}

}  // namespace support
