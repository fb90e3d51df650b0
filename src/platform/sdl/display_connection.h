// The connection to the display server behind an SDL window, for waiting on it.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// The file descriptor that becomes readable when the X server sends something; -1 when the
// window is not on X (then SDL's own waits stand in).
int DisplayConnection(SDL_Window* window);

// When the display server goes away (it was stopped, or its connection broke), the game ends
// at once with a message and exit status 1, instead of Xlib's exit through the program's static
// objects. The game writes its files only between display calls, so none is left half written.
void WatchDisplayConnection();

}  // namespace platform::sdl
