// The device's final mix: SDL_mixer sums the effect channel and the music stream, each at the mix
// headroom, and its post-mix hook hands the sum to the limiting mix bus before it is played.
#include <SDL.h>
#include <SDL_mixer.h>

#include <optional>

#include "platform/multimedia/mix_bus.h"
#include "platform/sdl/sdl_audio.h"

namespace platform::sdl {

namespace {

// Made while the hook is off; used by the audio thread only while it is on.
std::optional<MixBus> bus;
int busChannels = 2;

void Mix(void*, Uint8* stream, int length) {
    const int frames = length / static_cast<int>(sizeof(int16_t)) / busChannels;
    bus->Process(reinterpret_cast<int16_t*>(stream), frames);
}

}  // namespace

void StartFinalMix(int effectChannel) {
    Mix_SetPostMix(nullptr, nullptr);
    bus.reset();
    int rate = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_Volume(effectChannel, kMixEffectVolume);
    if (format != AUDIO_S16SYS)
        return;  // SDL_mixer converts from the format it was asked for; never reached
    busChannels = channels;
    bus.emplace(rate, channels);
    Mix_SetPostMix(Mix, nullptr);
}

void StopFinalMix() {
    Mix_SetPostMix(nullptr, nullptr);
    bus.reset();
}

}  // namespace platform::sdl
