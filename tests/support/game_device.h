// The headless device set up for the game: its screen, its clock and the game's resources.
#pragma once

#include <cstdint>

#include "pixels.h"
#include "platform/headless/headless.h"
#include "resources/game_resources.h"
#include "window/main_window.h"

namespace support {

// Installs the headless device (any screen size; `tickStep` is how far each clock read moves
// the virtual clock; `presentsLive` as the real window presents) and registers the game's
// pictures and dialog templates.
inline void InstallGameDevice(int screenWidth = 640, int screenHeight = 480, uint32_t tickStep = 1,
                              bool presentsLive = false) {
    headless::Options options;
    options.screenWidth = screenWidth;
    options.screenHeight = screenHeight;
    options.tickStep = tickStep;
    options.presentsLive = presentsLive;
    headless::Install(options);
    RegisterGameResources();
}

// The colour of one of the game's colour numbers as the headless device reports pixels.
inline uint32_t Pixel(int16_t colourNumber) {
    const ColourEntry& c = colourTable[colourNumber];
    return Rgb(c.red, c.green, c.blue);
}

}  // namespace support
