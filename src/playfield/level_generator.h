// The level generator: one attempt at a starting level.
#pragma once

#include <cstdint>

// One attempt at a random starting level for the field just set up. Returns 1 when the level is
// accepted, 0 when it holds a ready-made line near the top and must be tried again. Never
// reseeds the generator, so each attempt continues the sequence.
int16_t GenerateLevel();
