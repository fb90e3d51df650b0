// Stand-ins for the sound part of the platform until it is in the library: weak, so that the real
// ones win as soon as they are there.
#include "platform/core/core.h"

namespace platform {
__attribute__((weak)) void ResetSound() {}
__attribute__((weak)) void ShutdownSound() {}
}  // namespace platform
