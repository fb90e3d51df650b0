// A look-ahead peak limiter for the final mix: the output never rises above its ceiling, and a
// signal that stays below it passes unchanged (only delayed by the look-ahead).
//
// Each frame's gain is the largest that keeps the loudest of its channels at the ceiling. That
// gain is held as a minimum over the look-ahead, rises back with the release time, and is smoothed
// by a moving average as long as the look-ahead; the signal is delayed so that the smoothed gain
// has reached its low point when the peak passes. All channels share one gain, so the stereo
// picture stays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class PeakLimiter {
  public:
    // `ceiling` as a linear amplitude (1 = full scale).
    PeakLimiter(int rate, int channels, float ceiling, float lookAheadMs, float releaseMs);

    // Limits `frames` interleaved frames in place.
    void Process(float* samples, int frames);
    // How many frames the output lags the input.
    int LatencyFrames() const { return lookAhead_ - 1; }
    // Silence in the delay line and the gain at rest (a new stream).
    void Reset();
    // The gain applied to the last frame put out (1: untouched).
    float Gain() const { return lastGain_; }

  private:
    float RequiredGain(const float* frame) const;
    float HeldMinimum(float required);

    int channels_;
    float ceiling_;
    int lookAhead_;       // frames of the hold and of the smoothing
    double releaseCoef_;  // per frame, for the gain's way back up
    // The hold: the last `lookAhead_` required gains, with a queue of the candidates for their
    // minimum (positions into `required_`, increasing, their gains increasing).
    std::vector<float> required_;
    std::vector<int64_t> minQueue_;
    size_t queueHead_ = 0;
    size_t queueTail_ = 0;
    // The release envelope and the moving average over it.
    double envelope_ = 1.0;
    std::vector<double> averaged_;
    double sum_ = 0;
    // The delayed signal.
    std::vector<float> delay_;
    int64_t position_ = 0;  // frames taken in
    float lastGain_ = 1.0f;
};

}  // namespace platform
