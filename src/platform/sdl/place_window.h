// Sizes and places the hidden real window as the window plan says for this desktop.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// Asks SDL for the usable desktop and the window manager for its frame, then sizes and places the
// hidden window as planned; the screen mode chosen.
void PlaceWindow(SDL_Window* window, int& screenWidth, int& screenHeight);

}  // namespace platform::sdl
