// The play screen: the status bar with its hot spots, the score and the colours of the blocks.
#pragma once

#include <cstdint>

struct StatusBar {
    // Status-bar style; barCharWidth is also the unit of the hot spots' widths.
    int16_t barCharWidth = 9;
    int16_t barCharHeight = 16;
    int16_t barColour = 1;
    int16_t barTextColour = 15;
    // Left edges of the four hot spots, stored each time the bar is drawn (0 before).
    int16_t musicSpotX = 0;
    int16_t optionsSpotX = 0;
    int16_t helpSpotX = 0;
    int16_t quitSpotX = 0;
};
extern StatusBar statusBar;
inline int16_t& barCharWidth = statusBar.barCharWidth;
inline int16_t& barCharHeight = statusBar.barCharHeight;
inline int16_t& barColour = statusBar.barColour;
inline int16_t& barTextColour = statusBar.barTextColour;
inline int16_t& musicSpotX = statusBar.musicSpotX;
inline int16_t& optionsSpotX = statusBar.optionsSpotX;
inline int16_t& helpSpotX = statusBar.helpSpotX;
inline int16_t& quitSpotX = statusBar.quitSpotX;

// The colour number a cell of the play field is drawn in: 0 (empty) is black, block colour 6 is
// yellow, the others keep their own number.
int16_t BlockColourNumber(int16_t cellValue);
