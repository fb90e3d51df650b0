// Runs the real application on the headless device, straight on the hall-of-fame screen, in a
// fresh current folder that holds small sound files of known lengths. Steps run when the input
// queued so far has been handled; after the last step the window is closed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "halloffame/halloffame.h"
#include "support/game_device.h"
#include "support/pixels.h"
#include "support/scratch_folder.h"

// Lengths of the sound files the script writes.
inline constexpr uint32_t popMs = 40;
inline constexpr uint32_t voiceMs = 300;

struct HallOfFameGame {
    int16_t difficulty = 0;
    const char* player = "KID1";
    int16_t score = 0;
    int16_t soundsOn = 1;
    int16_t voicesOn = 1;
    std::vector<ScoreEntry> table;  // from place 1, the rest placeholders
    bool recorded = false;          // instead of `table`: the game is recorded in the level's file
};

class ScreenScript {
  public:
    // presentsLive: presents as the real window does (headless::Presents).
    explicit ScreenScript(int screenWidth = 640, int screenHeight = 480, bool presentsLive = false);

    // Shows the hall of fame of `game` as the first screen; then runs `steps` in order.
    void Run(const HallOfFameGame& game, std::vector<std::function<void()>> steps);

  private:
    support::ScratchFolder folder_{"hof-screen"};
};

// The colour of a colour number as the headless device reports pixels (0x00RRGGBB).
using support::Pixel;
// How many pixels in the box (x1..x2, y1..y2 inclusive) have the colour.
using support::CountPixels;
