// Kept apart: the X headers that SDL_syswm.h brings define names (Expose, KeyPress, ...) that the
// rest of the device uses for its own.
#include "platform/sdl/display_connection.h"

#include <SDL_syswm.h>
#include <unistd.h>

#include <cstring>

namespace platform::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

int DisplayLost(Display*) {
    static const char message[] =
        "kelvane: the connection to the display server was lost; the game ends.\n";
    // Only what is safe here: the program is in the middle of a display call.
    (void)!write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
}

}  // namespace
#endif

void WatchDisplayConnection() {
#if defined(SDL_VIDEO_DRIVER_X11)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0)
        XSetIOErrorHandler(DisplayLost);
#endif
}

int DisplayConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.display != nullptr) {
        return ConnectionNumber(info.info.x11.display);
    }
#else
    (void)window;
#endif
    return -1;
}

}  // namespace platform::sdl
