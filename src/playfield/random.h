// The program's pseudo-random generator.
#pragma once

#include <cstdint>

// The program's one pseudo-random generator, with the seed-and-draw behaviour of the classic C
// library: the same seed gives the same sequence, and drawing before any seed acts as seed 1.
// Values are 0 ... kRandomMax, which the level, song and title-flash formulas rely on.
constexpr int16_t kRandomMax = 32767;

void SeedRandom(uint32_t seed);
int16_t NextRandom();
// The next draw scaled to 0 ... count - 1, each value about equally likely.
int16_t RandomBelow(int16_t count);
