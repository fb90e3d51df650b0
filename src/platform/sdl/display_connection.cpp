// Kept apart: the X headers that SDL_syswm.h brings define names (Expose, KeyPress, ...) that the
// rest of the device uses for its own.
#include "platform/sdl/display_connection.h"

#include <SDL_syswm.h>

namespace platform::sdl {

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
