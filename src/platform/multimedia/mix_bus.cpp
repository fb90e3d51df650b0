/*
 * Music passes ToMixSum before it is summed with the effects; Process then scales the sum to
 * floats, limits it and writes it back in place. The limiter carries state between calls, so
 * blocks must come in stream order.
 */
#include "platform/multimedia/mix_bus.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kFullScale = 32767.0f;
}

MixBus::MixBus(int rate, int channels)
    : channels_(std::max(1, channels)),
      limiter_(rate, channels_, kMixCeiling, kMixLookAheadMs, kMixReleaseMs) {}

void MixBus::Process(int16_t* samples, int frames) {
    const size_t count = static_cast<size_t>(frames) * channels_;
    buffer_.resize(count);
    // Takes the headroom back out: a full-scale effect, 10751 in the sum, becomes about 0.708;
    // with music at 21503 beside it, about 2.12, which the limiter brings down.
    constexpr float toMix = kMixLevel / (kMixHeadroom * kFullScale);
    for (size_t i = 0; i < count; ++i)
        buffer_[i] = static_cast<float>(samples[i]) * toMix;
    limiter_.Process(buffer_.data(), frames);
    for (size_t i = 0; i < count; ++i)
        samples[i] =
            static_cast<int16_t>(std::lrint(std::clamp(buffer_[i], -1.0f, 1.0f) * kFullScale));
}

// With the effect's samples at 42/128 (at most 10751), the music's (at most 21503) fit beside them.
int16_t ToMixSum(float sample) {
    constexpr float share = kMixHeadroom * kFullScale;
    // This cut bounds the sum: 3.0 becomes 2.0 and enters as 21503.
    const float x = std::clamp(sample, -kMixMusicRange, kMixMusicRange);
    return static_cast<int16_t>(std::lrint(x * share));
}
static_assert(kMixHeadroom * (1 + kMixMusicRange) * 32767 < 32767, "the sum must fit 16 bits");

}  // namespace platform
