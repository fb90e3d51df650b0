// The program's start: the real device, then the game's entry function.
#include "platform/framework.h"
#include "platform/sdl/sdl_device.h"

int main(int argc, char* argv[]) {
    if (!platform::StartSdlDevice()) {
        return 1;
    }
    int result = OwlMain(argc, argv);
    platform::StopSdlDevice();
    return result;
}
