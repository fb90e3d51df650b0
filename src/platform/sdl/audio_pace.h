// Keeps the audio thread from running ahead of time on an output that never blocks (ALSA's null
// device takes every period at once, and the mixer would render music on a whole core). A real
// sound card asks for at most a few periods ahead, which never reaches the allowance here, so the
// pace changes nothing for it.
#pragma once

#include <cstdint>

namespace platform::sdl {

// Called on the audio thread for every block it renders: sleeps while more than the allowance of
// rendered sound lies ahead of the wall clock.
void PaceRenderedFrames(int frames, int rate);

// The allowance: far more than any real output buffers.
inline constexpr int64_t kMostAheadNs = 250'000'000;

}  // namespace platform::sdl
