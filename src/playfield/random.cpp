// The program's pseudo-random generator.
#include "playfield/random.h"

namespace {

// The linear congruential generator of the classic 16-bit PC compilers: 32 bits of state, the
// top half of which gives 15 bits per draw.
constexpr uint32_t kMultiplier = 22695477u;
constexpr uint32_t kIncrement = 1u;

uint32_t randomState = 1u;

}  // namespace

void SeedRandom(uint32_t seed) {
    randomState = seed;
}

int16_t NextRandom() {
    randomState = randomState * kMultiplier + kIncrement;
    return static_cast<int16_t>((randomState >> 16) & 0x7FFFu);
}

int16_t RandomBelow(int16_t count) {
    return static_cast<int16_t>(int32_t{count} * NextRandom() / (kRandomMax + 1));
}
