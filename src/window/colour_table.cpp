// The twenty colours of the game.
#include "window/main_window.h"

// Every drawing names its colours by their number in this table.
const ColourEntry colourTable[20] = {
    {0, 0, 0},       {0, 0, 191},    {0, 191, 0},     {0, 191, 191},   {191, 0, 0},
    {191, 0, 191},   {191, 63, 0},   {191, 191, 191}, {63, 63, 63},    {63, 63, 255},
    {63, 255, 63},   {63, 255, 255}, {255, 63, 63},   {255, 63, 255},  {255, 255, 63},
    {255, 255, 255}, {63, 127, 63},  {63, 63, 127},   {220, 220, 220}, {120, 120, 120},
};
