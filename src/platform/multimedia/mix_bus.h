// The final mix as the player hears it: effects, voices and music summed, brought to the mix's
// level and held below full scale by a look-ahead limiter.
//
// A device sums its sources in 16 bits, each entering at kMixHeadroom of its own level, so that
// the sum never overflows and is never clipped before the limiter sees it: an effect at full scale
// and music up to twice full scale (a song's peaks may pass full scale before the mix) fit.
// MixBus then restores the level, lowered by kMixLevel for headroom, and limits the whole at
// kMixCeiling. Effects and music keep their balance: both pass the same gains.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/multimedia/peak_limiter.h"

namespace platform {

// Each source's share of the 16-bit sum: 42/128, the effect channel's SDL_mixer volume of 42.
inline constexpr int kMixEffectVolume = 42;
inline constexpr float kMixHeadroom = kMixEffectVolume / 128.0f;
// The loudest music sample the sum takes, against the music's own full scale.
inline constexpr float kMixMusicRange = 2.0f;
// The mix's level against its sources (-3 dB): an effect that peaks at -1 dBFS alone leaves the
// limiter idle, and only a loud effect over loud music makes it work.
inline constexpr float kMixLevel = 0.7079f;
// No sample of the mix goes above -1 dBFS.
inline constexpr float kMixCeiling = 0.8913f;
inline constexpr float kMixLookAheadMs = 3.0f;
inline constexpr float kMixReleaseMs = 100.0f;

class MixBus {
  public:
    MixBus(int rate, int channels);
    // `samples`: `frames` interleaved 16-bit frames as the sources were summed; replaced by the
    // limited mix, `LatencyFrames` later.
    void Process(int16_t* samples, int frames);
    int LatencyFrames() const { return limiter_.LatencyFrames(); }

  private:
    int channels_;
    PeakLimiter limiter_;
    std::vector<float> buffer_;
};

// A music sample (1 = full scale) as it enters the 16-bit sum; beyond kMixMusicRange it is cut.
int16_t ToMixSum(float sample);

}  // namespace platform
