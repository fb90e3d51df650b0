// The page's program: the browser device, the sound services, then the game's entry function.
#include "platform/core/core.h"
#include "platform/framework/framework.h"
#include "platform/web/web_device.h"

int main(int argc, char* argv[]) {
    platform::StartWebDevice();
    platform::ResetSound();
    int result = OwlMain(argc, argv);
    platform::ShutdownSound();
    platform::StopWebDevice();
    return result;
}
