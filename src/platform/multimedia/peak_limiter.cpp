#include "platform/multimedia/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace platform {

PeakLimiter::PeakLimiter(int rate, int channels, float ceiling, float lookAheadMs, float releaseMs)
    : channels_(std::max(1, channels)),
      ceiling_(ceiling),
      lookAhead_(std::max(
          1, static_cast<int>(std::lround(static_cast<float>(rate) * lookAheadMs / 1000.0f)))),
      releaseCoef_(std::exp(-1.0 / std::max(1.0, static_cast<double>(rate) * releaseMs / 1000.0))) {
    Reset();
}

void PeakLimiter::Reset() {
    required_.assign(static_cast<size_t>(lookAhead_), 1.0f);
    minQueue_.assign(static_cast<size_t>(lookAhead_), 0);
    queueHead_ = queueTail_ = 0;
    envelope_ = 1.0;
    averaged_.assign(static_cast<size_t>(lookAhead_), 1.0);
    sum_ = lookAhead_;
    delay_.assign(static_cast<size_t>(lookAhead_) * channels_, 0.0f);
    position_ = 0;
    lastGain_ = 1.0f;
}

float PeakLimiter::RequiredGain(const float* frame) const {
    float peak = 0;
    for (int c = 0; c < channels_; ++c)
        peak = std::max(peak, std::fabs(frame[c]));
    return peak > ceiling_ ? ceiling_ / peak : 1.0f;
}

// The smallest required gain of the last `lookAhead_` frames, this one included. The queue holds
// the frames that can still become that minimum: a frame is dropped once a later one needs as
// little or less, or once it has left the window; so its front is the minimum.
float PeakLimiter::HeldMinimum(float required) {
    const size_t size = static_cast<size_t>(lookAhead_);
    required_[static_cast<size_t>(position_ % lookAhead_)] = required;
    auto gainAt = [&](int64_t frame) { return required_[static_cast<size_t>(frame % lookAhead_)]; };
    while (queueTail_ > queueHead_ && gainAt(minQueue_[(queueTail_ - 1) % size]) >= required)
        --queueTail_;
    minQueue_[queueTail_ % size] = position_;
    ++queueTail_;
    while (minQueue_[queueHead_ % size] <= position_ - lookAhead_)
        ++queueHead_;
    return gainAt(minQueue_[queueHead_ % size]);
}

void PeakLimiter::Process(float* samples, int frames) {
    const size_t window = static_cast<size_t>(lookAhead_);
    for (int f = 0; f < frames; ++f) {
        float* frame = samples + static_cast<ptrdiff_t>(f) * channels_;
        const double held = HeldMinimum(RequiredGain(frame));
        // Down at once, back up with the release time.
        envelope_ = held < envelope_ ? held : held + (envelope_ - held) * releaseCoef_;
        const size_t slot = static_cast<size_t>(position_ % lookAhead_);
        sum_ += envelope_ - averaged_[slot];
        averaged_[slot] = envelope_;
        const float gain = static_cast<float>(std::min(1.0, sum_ / lookAhead_));
        // In with this frame, out with the one `LatencyFrames` before it.
        float* in = delay_.data() + slot * channels_;
        const float* out = delay_.data() + ((slot + 1) % window) * channels_;
        for (int c = 0; c < channels_; ++c)
            in[c] = frame[c];
        for (int c = 0; c < channels_; ++c)
            frame[c] = out[c] * gain;
        lastGain_ = gain;
        ++position_;
        // The running sum is made afresh now and then, so that rounding never builds up.
        if (position_ % (lookAhead_ * 4096) == 0) {
            sum_ = 0;
            for (double value : averaged_)
                sum_ += value;
        }
    }
}

}  // namespace platform
