#pragma once

// The play field: the board, its set-up per level, the level generator, the cursor, swaps and
// the cascade of falling blocks and vanishing lines, and the dead-end test. Pure rules: all
// drawing, sound, the clock and the score are reached through PlayFieldHooks.

#include "playfield/dead_end.h"
#include "playfield/level_generator.h"
#include "playfield/play_field.h"
#include "playfield/playfield_hooks.h"
#include "playfield/random.h"
#include "playfield/swap_and_cascade.h"
