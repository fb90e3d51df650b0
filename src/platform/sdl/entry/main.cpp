// The program's start: the real device, the sound services, then the game's entry function.
#include "platform/core/core.h"
#include "platform/framework/framework.h"
#include "platform/sdl/sdl_device.h"

int main(int argc, char* argv[]) {
    if (!platform::StartSdlDevice()) {
        return 1;
    }
    platform::ResetSound();
    int result = OwlMain(argc, argv);
    platform::ShutdownSound();
    platform::StopSdlDevice();
    return result;
}
