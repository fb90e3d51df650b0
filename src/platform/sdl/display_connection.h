// The connection to the display server behind an SDL window, for waiting on it, and what the
// window manager tells about the frame it puts around the window.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// The file descriptor that becomes readable when the X server sends something; -1 when the
// window is not on X (then SDL's own waits stand in).
int DisplayConnection(SDL_Window* window);

// The widths of the window manager's frame on each side of the window, in pixels.
struct FrameWidths {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// The frame the window manager will put around the window, asked before the window is first
// shown. False when no window manager runs or it does not answer within waitMs (then the window
// is shown without a known frame).
bool AskFrameWidths(SDL_Window* window, int waitMs, FrameWidths& frame);

// When the display server goes away (it was stopped, or its connection broke), the game ends
// at once with a message and exit status 1, instead of Xlib's exit through the program's static
// objects. The game writes its files only between display calls, so none is left half written.
void WatchDisplayConnection();

}  // namespace platform::sdl
