// The final mix's limiter and bus: nothing above -1 dBFS whatever comes in, a signal below the
// ceiling untouched, the gain down before a peak arrives and back up after it, and every source
// at -3 dB of its own level when the limiter rests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/multimedia/mix_bus.h"
#include "platform/multimedia/peak_limiter.h"

namespace {

constexpr int kRate = 22050;
constexpr float kCeiling = 0.8913f;  // -1 dBFS
constexpr double kPi = 3.14159265358979;

float Sine(int frame, double amplitude, double hz = 1000) {
    return static_cast<float>(amplitude * std::sin(2 * kPi * hz * frame / kRate));
}

// A mono signal through the game's limiter (-1 dBFS, 3 ms ahead, 100 ms release), in blocks of
// the device's period.
std::vector<float> Limit(std::vector<float> signal) {
    platform::PeakLimiter limiter(kRate, 1, kCeiling, 3.0f, 100.0f);
    for (size_t at = 0; at < signal.size(); at += 1024) {
        const int frames = static_cast<int>(std::min<size_t>(1024, signal.size() - at));
        limiter.Process(signal.data() + at, frames);
    }
    return signal;
}

std::vector<float> Make(int frames, const std::function<float(int)>& at) {
    std::vector<float> out(static_cast<size_t>(frames));
    for (int f = 0; f < frames; ++f)
        out[static_cast<size_t>(f)] = at(f);
    return out;
}

float PeakOf(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

TEST(PeakLimiter, LooksThreeMillisecondsAhead) {
    platform::PeakLimiter limiter(kRate, 2, kCeiling, 3.0f, 100.0f);
    EXPECT_EQ(limiter.LatencyFrames(), 65);  // 66 frames of look-ahead at 22050 Hz
}

struct LimitCase {
    const char* name;
    std::function<float(int)> signal;  // over 1 s
    bool untouched;                    // below the ceiling: passes exactly, only delayed
    float lowestPeak;                  // what the loudest output sample must at least reach
};

class PeakLimiterCases : public testing::TestWithParam<LimitCase> {};

TEST_P(PeakLimiterCases, KeepsEverySampleAtOrBelowTheCeiling) {
    const LimitCase& c = GetParam();
    const std::vector<float> in = Make(kRate, c.signal);
    const std::vector<float> out = Limit(in);
    const int latency = 65;
    EXPECT_LE(PeakOf(out), kCeiling * 1.00001f);
    EXPECT_GE(PeakOf(out), c.lowestPeak);
    if (c.untouched) {
        for (int f = latency; f < kRate; ++f)
            ASSERT_EQ(out[f], in[f - latency]) << "frame " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, PeakLimiterCases,
    testing::Values(
        LimitCase{"QuietSine", [](int f) { return Sine(f, 0.1); }, true, 0.099f},
        LimitCase{"SineJustBelowTheCeiling", [](int f) { return Sine(f, 0.89); }, true, 0.889f},
        // Full scale from 100 to 300 ms, silence around it: held at the ceiling, not muted.
        LimitCase{"FullScaleBurst",
                  [](int f) { return f >= 2205 && f < 6615 ? (f % 50 < 25 ? 1.0f : -1.0f) : 0; },
                  false, 0.88f},
        // Twice full scale, as two loud sources summed with the mix's headroom can be.
        LimitCase{"TwiceFullScaleSine", [](int f) { return Sine(f, 2.0, 440); }, false, 0.88f},
        // A quiet tone that jumps to 1.5 at 200 ms.
        LimitCase{"Step", [](int f) { return Sine(f, f < 4410 ? 0.1 : 1.5, 440); }, false, 0.88f},
        // One sample at four times full scale, no time to bend the gain but the look-ahead.
        LimitCase{"SingleSpike", [](int f) { return f == 3000 ? 4.0f : 0.0f; }, false, 0.89f}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PeakLimiter, LowersTheGainBeforeAStepArrivesAndRestoresItAfter) {
    // 0.1 until 200 ms, 1.5 until 400 ms, 0.1 after: a full second of the quiet tone to recover.
    const std::vector<float> in =
        Make(kRate * 3 / 2, [](int f) { return Sine(f, f >= 4410 && f < 8820 ? 1.5 : 0.1, 440); });
    const std::vector<float> out = Limit(in);
    const size_t latency = 65;
    // The last of the quiet tone before the step reaches the output is already turned down.
    float loudest = 0;
    size_t at = 0;
    for (size_t f = 4410 - 12; f < 4410; ++f) {
        if (std::fabs(in[f]) > loudest) {
            loudest = std::fabs(in[f]);
            at = f;
        }
    }
    EXPECT_LT(out[at + latency] / in[at], 0.75f);
    // Long before the step: untouched.
    EXPECT_NEAR(PeakOf(out, 2000, 4000), 0.1f, 0.001f);
    // During the loud part the output sits just under the ceiling.
    EXPECT_GT(PeakOf(out, 6000, 8000), 0.88f);
    // Half a second after the loud part (five release times): back to within 1 %.
    EXPECT_NEAR(PeakOf(out, 8820 + latency + 11025, 8820 + latency + 13230), 0.1f, 0.001f);
}

TEST(PeakLimiter, GivesBothChannelsTheSameGain) {
    platform::PeakLimiter limiter(kRate, 2, kCeiling, 3.0f, 100.0f);
    std::vector<float> frames(2 * 4410);
    for (int f = 0; f < 4410; ++f) {
        frames[2 * f] = Sine(f, 2.0, 440);      // left: far too loud
        frames[2 * f + 1] = Sine(f, 0.2, 440);  // right: quiet, the same tone
    }
    limiter.Process(frames.data(), 4410);
    for (int f = 2205; f < 4410; ++f) {
        if (std::fabs(frames[2 * f]) > 0.1f) {
            ASSERT_NEAR(frames[2 * f + 1] / frames[2 * f], 0.1f, 1e-4f) << "frame " << f;
        }
    }
}

// Sums as a device makes them: each source enters at 42/128 of its level.
std::vector<int16_t> Summed(int frames, const std::function<float(int)>& music,
                            const std::function<float(int)>& effect) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    for (int f = 0; f < frames; ++f) {
        // SDL_mixer's channel volume of 42 scales the effect's 16-bit samples.
        const int effectSample = static_cast<int>(std::lround(effect(f) * 32767)) * 42 / 128;
        const int sum = platform::ToMixSum(music(f)) + effectSample;
        EXPECT_LE(std::abs(sum), 32767) << "the sum overflows at frame " << f;
        out[2 * f] = out[2 * f + 1] = static_cast<int16_t>(sum);
    }
    return out;
}

int PeakOf(const std::vector<int16_t>& s, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

TEST(MixBus, FullScaleMusicAndEffectTogetherStayBelowFullScale) {
    // The music twice full scale, as the loudest a song may enter the sum.
    std::vector<int16_t> mix = Summed(
        kRate, [](int f) { return f % 40 < 20 ? 2.0f : -2.0f; },
        [](int f) { return Sine(f, 1.0, 440); });
    platform::MixBus bus(kRate, 2);
    bus.Process(mix.data(), kRate);
    const int peak = PeakOf(mix, 0, mix.size());
    EXPECT_LE(peak, 29205) << "-1 dBFS";
    EXPECT_GE(peak, 28800) << "limited, not silenced";
}

TEST(MixBus, ASourceBelowTheLimiterComesOutThreeDecibelsDown) {
    // An effect peaking at -1 dBFS alone: out at -4 dBFS, the limiter at rest.
    std::vector<int16_t> mix = Summed(
        kRate, [](int) { return 0.0f; }, [](int f) { return Sine(f, 0.8913, 1000); });
    platform::MixBus bus(kRate, 2);
    bus.Process(mix.data(), kRate);
    EXPECT_NEAR(PeakOf(mix, 2000, mix.size()), 0.8913 * 0.7079 * 32767, 40);
    // Music at -10 dBFS alone, the same.
    mix = Summed(
        kRate, [](int f) { return Sine(f, 0.3162, 300); }, [](int) { return 0.0f; });
    platform::MixBus musicBus(kRate, 2);
    musicBus.Process(mix.data(), kRate);
    EXPECT_NEAR(PeakOf(mix, 2000, mix.size()), 0.3162 * 0.7079 * 32767, 40);
}

}  // namespace
