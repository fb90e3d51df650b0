// The play screen: the status bar with its hot spots, the score and the colours of the blocks.
#pragma once

#include <cstdint>

// Status-bar style; barCharWidth is also the unit of the hot spots' widths.
extern int16_t barCharWidth;
extern int16_t barCharHeight;
extern int16_t barColour;
extern int16_t barTextColour;

// Left edges of the status bar's four hot spots, stored each time the bar is drawn (0 before).
extern int16_t musicSpotX;
extern int16_t optionsSpotX;
extern int16_t helpSpotX;
extern int16_t quitSpotX;

// The colour number a cell of the play field is drawn in: 0 (empty) is black, block colour 6 is
// yellow, the others keep their own number.
int16_t BlockColourNumber(int16_t cellValue);
