// Installing the headless device resets the whole platform core.
#include "platform/core/core_state.h"
#include "platform/headless/headless_device.h"

namespace headless {

void Install(const Options& options) {
    platform::ResetCore();
    platform::InstallDevice(new platform::HeadlessDevice(options));
    platform::ResetSound();
}

}  // namespace headless
