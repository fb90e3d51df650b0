// Stand-ins for the sound part of the platform, which these tests link without (headless::Install
// resets it): weak, so the real ones win once they are in the library.
#include "platform/core/core.h"

namespace platform {
__attribute__((weak)) void ResetSound() {}
__attribute__((weak)) void ShutdownSound() {}
}  // namespace platform
