// How late an effect starts: from the play request (what sndPlaySound asks of the real device) to
// the moment its first sample leaves the program, i.e. the audio thread has mixed the period that
// holds it and hands it to the output. A post-mix effect of SDL_mixer's timestamps every period
// as it is mixed. The effects, a short loud burst each, come at random moments over silence, so
// that they fall anywhere in the audio thread's period. The audio driver is SDL's dummy driver
// (the one the wake-up figures use) unless SDL_AUDIODRIVER names another.
//
//   effect_latency [EFFECTS, default 40]
//     prints the period and the latency's median, 90th percentile and largest value
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>
#include <vector>

#include "platform/multimedia/wav_image.h"
#include "platform/sdl/sdl_audio.h"

namespace {

using Clock = std::chrono::steady_clock;

// Written by the audio thread only: when each burst's first period was mixed.
constexpr size_t kMostStarts = 1000;
Clock::time_point starts[kMostStarts];
std::atomic<size_t> startCount{0};
bool loudBefore = false;
std::atomic<int> periodFrames{0};

void TimestampPeriod(int, void* stream, int length, void*) {
    const auto* samples = static_cast<const int16_t*>(stream);
    const int count = length / static_cast<int>(sizeof(int16_t));
    periodFrames = count / platform::sdl::OutputChannels();
    bool loud = false;
    for (int i = 0; i < count && !loud; ++i) {
        loud = std::abs(samples[i]) > 1000;
    }
    if (loud && !loudBefore && startCount < kMostStarts) {
        starts[startCount] = Clock::now();
        ++startCount;
    }
    loudBefore = loud;
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t i = std::min(values.size() - 1,
                              static_cast<size_t>(p * static_cast<double>(values.size() - 1)));
    return values[i];
}

}  // namespace

int main(int argc, char** argv) {
    const int effects = std::clamp(argc > 1 ? std::atoi(argv[1]) : 40, 1, 500);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(0) != 0 || !platform::sdl::AudioReady()) {
        std::fprintf(stderr, "effect_latency: no audio device: %s\n", SDL_GetError());
        return 2;
    }
    Mix_RegisterEffect(MIX_CHANNEL_POST, TimestampPeriod, nullptr, nullptr);

    // 20 ms of a full-scale square wave at 22 050 Hz, mono.
    std::vector<int16_t> burst(441);
    for (size_t i = 0; i < burst.size(); ++i) {
        burst[i] = (i / 25) % 2 == 0 ? 30000 : -30000;
    }
    const std::vector<uint8_t> image = platform::MakeWavImage(22050, 1, burst);
    platform::WavImage wav;
    platform::ParseWavImage(image.data(), image.size(), &wav);

    std::mt19937 random(12345);
    std::uniform_int_distribution<int> gap(250, 360);
    std::vector<Clock::time_point> asked;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (int i = 0; i < effects; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(gap(random)));
        asked.push_back(Clock::now());
        platform::sdl::PlayEffect(wav);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
    const size_t found = startCount;
    const int frames = periodFrames;
    const int rate = platform::sdl::OutputRate();
    platform::sdl::CloseAudio();
    SDL_Quit();

    if (found != asked.size()) {
        std::fprintf(stderr, "effect_latency: %zu effects asked for, %zu heard\n", asked.size(),
                     found);
        return 1;
    }
    std::vector<double> late;
    for (size_t i = 0; i < found; ++i) {
        late.push_back(std::chrono::duration<double, std::milli>(starts[i] - asked[i]).count());
    }
    std::printf(
        "effect start, request to its first sample leaving the program (%d effects, %d-frame "
        "periods at %d Hz, %s driver): median %.1f ms, 90th percentile %.1f ms, largest %.1f ms\n",
        effects, frames, rate, std::getenv("SDL_AUDIODRIVER"), Percentile(late, 0.5),
        Percentile(late, 0.9), Percentile(late, 1.0));
    return 0;
}
