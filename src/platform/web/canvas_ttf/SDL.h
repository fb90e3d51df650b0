// The few SDL types the core's text code names, for the browser build, where the canvas draws the
// text (canvas_ttf.cpp) and no SDL is linked.
#pragma once

#include <cstdint>

typedef uint8_t Uint8;
typedef uint16_t Uint16;
typedef uint32_t Uint32;

struct SDL_Color {
    Uint8 r, g, b, a;
};

// An 8-bit picture: one byte a pixel, non-zero for ink.
struct SDL_Surface {
    int w = 0;
    int h = 0;
    int pitch = 0;
    void* pixels = nullptr;
};

inline int SDL_LockSurface(SDL_Surface*) {
    return 0;
}
inline void SDL_UnlockSurface(SDL_Surface*) {}
void SDL_FreeSurface(SDL_Surface* surface);
