// The program's start: the real device, the sound services, then the game's entry function.
#include <malloc.h>

#include "platform/core/core.h"
#include "platform/framework/framework.h"
#include "platform/sdl/sdl_device.h"

int main(int argc, char* argv[]) {
    // The audio and song-loading threads allocate little and seldom: one heap for every thread
    // keeps what a thread freed from staying with it as memory of its own.
    mallopt(M_ARENA_MAX, 1);
    if (!platform::StartSdlDevice()) {
        return 1;
    }
    platform::ResetSound();
    int result = OwlMain(argc, argv);
    platform::ShutdownSound();
    platform::StopSdlDevice();
    return result;
}
