// The page's program: the browser device, the sound services, then the game's entry function.
#include <sys/stat.h>

#include "platform/core/core.h"
#include "platform/framework/framework.h"
#include "platform/web/web_device.h"

extern "C" void kv_keep_offline();  // library_offline.js

int main(int argc, char* argv[]) {
    // The page's file system starts with a mask that leaves new files without any permission;
    // the player's files are made as a desktop session makes them.
    umask(022);
    // Once the first frame is shown, the page's files are kept for a visit without the network.
    kv_keep_offline();
    platform::StartWebDevice();
    platform::ResetSound();
    int result = OwlMain(argc, argv);
    platform::ShutdownSound();
    platform::StopWebDevice();
    return result;
}
