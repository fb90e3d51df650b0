// A real-time device without a window, for the tests of the real audio output: the platform takes
// it for the real device (not headless), so sounds go to SDL's audio driver.
#pragma once

#include "platform/core/device.h"

namespace audio_test {

// Makes such a device current.
void InstallAudioTestDevice();
// How often the core let the system breathe (KeepResponsive) through this device.
int PumpCount();

}  // namespace audio_test
