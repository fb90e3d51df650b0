// The real device: an SDL2 window showing the client view, its input and clock.
#pragma once

#include <SDL.h>

#include "platform/types.h"

namespace platform {

// Opens SDL and makes its device current (the window stays hidden until something is shown).
// False, with a message on stderr, when there is no display.
bool StartSdlDevice();
void StopSdlDevice();
// The real window (null before StartSdlDevice).
SDL_Window* SdlWindow();

// The virtual key of an SDL key; 0 for a key without one.
UINT VirtualKeyForSdlKey(SDL_Keycode key, SDL_Scancode scancode);

}  // namespace platform
