// Installing the headless device resets the whole platform core.
#include "platform/core/core_state.h"
#include "platform/headless/headless_device.h"

namespace headless {

void Install(const Options& options) {
    // The windows are forgotten before the device that showed them goes.
    platform::ResetCore();
    auto* device = new platform::HeadlessDevice(options);
    platform::InstallDevice(device);
    platform::InstallRecorder(&device->Records());
    platform::ResetPlatform();
}

}  // namespace headless
