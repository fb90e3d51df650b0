// The connection to the display server behind an SDL window, for waiting on it.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// The file descriptor that becomes readable when the X server sends something; -1 when the
// window is not on X (then SDL's own waits stand in).
int DisplayConnection(SDL_Window* window);

}  // namespace platform::sdl
