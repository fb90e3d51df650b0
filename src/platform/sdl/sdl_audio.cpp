// The real audio device through SDL_mixer: opened once, on the first sound or song; effects on
// mixer channel 0, the MIDI synthesizer on the music stream, mixed into the same output.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::sdl {

namespace {

// 22050 Hz is plenty for the game's sounds and halves what the synthesizer costs.
constexpr int kRate = 22050;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;
constexpr int kEffectChannel = 0;

struct AudioState {
    bool attempted = false;
    bool ready = false;
    int rate = kRate;
    Uint16 format = AUDIO_S16SYS;
    int channels = kChannels;
    // When the device became, or will become, quiet: the end of the last effect, the close of the
    // last song, the opening.
    uint32_t quietFrom = 0;
    Mix_Chunk* effect = nullptr;
    std::vector<Uint8> effectSamples;  // the converted samples the chunk plays from
};
AudioState audio;
// Posted by the mixer when the effect channel stops, so that a synchronous play sleeps until then.
SDL_sem* effectEnded = nullptr;

void NoteEffectEnded(int channel) {
    if (channel == kEffectChannel && effectEnded != nullptr) {
        SDL_SemPost(effectEnded);
    }
}

void FreeEffect() {
    if (audio.effect != nullptr) {
        Mix_HaltChannel(kEffectChannel);
        Mix_FreeChunk(audio.effect);
        audio.effect = nullptr;
    }
    audio.effectSamples.clear();
}

}  // namespace

bool AudioReady() {
    if (audio.attempted)
        return audio.ready;
    audio.attempted = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, kChannels, kChunkFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(1);
    if (effectEnded == nullptr) {
        effectEnded = SDL_CreateSemaphore(0);
    }
    Mix_ChannelFinished(NoteEffectEnded);
    Mix_QuerySpec(&audio.rate, &audio.format, &audio.channels);
    StartFinalMix(kEffectChannel);
    audio.ready = true;
    audio.quietFrom = SDL_GetTicks();
    return true;
}

bool AudioOpen() {
    return audio.ready;
}

void NoteAudioQuietFrom(uint32_t tick) {
    if (static_cast<int32_t>(tick - audio.quietFrom) > 0)
        audio.quietFrom = tick;
}

uint32_t MsUntilAudioRest(uint32_t now) {
    if (!audio.ready || MusicLoaded())
        return UINT32_MAX;
    const int32_t left = static_cast<int32_t>(audio.quietFrom + kAudioRestMs - now);
    return left > 0 ? static_cast<uint32_t>(left) : 0;
}

bool RestAudioIfQuiet(uint32_t now) {
    if (MsUntilAudioRest(now) != 0)
        return false;
    if (EffectPlaying()) {
        NoteAudioQuietFrom(now);  // longer than its header said: look again later
        return false;
    }
    CloseAudio();
    return true;
}

void CloseAudio() {
    if (audio.ready) {
        FreeEffect();
        ReleaseSynth();
        StopFinalMix();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // The synthesizer's sound font and voices were megabytes of heap: the pages go back to
        // the system instead of staying with the game while nothing sounds.
        malloc_trim(0);
    }
    audio = AudioState{};
}

bool PlayEffect(const WavImage& wav) {
    if (!audio.ready)
        return false;
    FreeEffect();
    if (wav.sampleBytes == 0)
        return true;  // an empty sound ends as it starts
    SDL_AudioCVT cvt;
    const SDL_AudioFormat source = wav.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    if (SDL_BuildAudioCVT(&cvt, source, static_cast<Uint8>(wav.channels),
                          static_cast<int>(wav.rate), audio.format,
                          static_cast<Uint8>(audio.channels), audio.rate) < 0) {
        return false;
    }
    if (wav.sampleBytes > static_cast<size_t>(INT32_MAX / (cvt.len_mult > 0 ? cvt.len_mult : 1))) {
        return false;
    }
    cvt.len = static_cast<int>(wav.sampleBytes);
    audio.effectSamples.assign(static_cast<size_t>(cvt.len) * cvt.len_mult, 0);
    std::memcpy(audio.effectSamples.data(), wav.samples, wav.sampleBytes);
    if (cvt.needed) {
        cvt.buf = audio.effectSamples.data();
        if (SDL_ConvertAudio(&cvt) != 0) {
            audio.effectSamples.clear();
            return false;
        }
        audio.effectSamples.resize(static_cast<size_t>(cvt.len_cvt));
    }
    audio.effect = Mix_QuickLoad_RAW(audio.effectSamples.data(),
                                     static_cast<Uint32>(audio.effectSamples.size()));
    if (audio.effect == nullptr)
        return false;
    // Ends told of before this play are no longer news.
    while (effectEnded != nullptr && SDL_SemTryWait(effectEnded) == 0) {
    }
    if (Mix_PlayChannel(kEffectChannel, audio.effect, 0) < 0) {
        FreeEffect();
        return false;
    }
    const uint64_t frameBytes =
        static_cast<uint64_t>(audio.channels) * (SDL_AUDIO_BITSIZE(audio.format) / 8);
    const uint64_t ms = frameBytes > 0 && audio.rate > 0
                            ? audio.effectSamples.size() * 1000u / frameBytes / audio.rate
                            : 0;
    NoteAudioQuietFrom(SDL_GetTicks() + static_cast<uint32_t>(std::min<uint64_t>(ms, 0x7FFFFFFF)));
    return true;
}

int OutputRate() {
    return audio.rate;
}
int OutputChannels() {
    return audio.channels;
}

bool EffectPlaying() {
    return audio.ready && Mix_Playing(kEffectChannel) != 0;
}

void AwaitEffectEnd(uint32_t ms) {
    if (!EffectPlaying()) {
        return;
    }
    if (effectEnded == nullptr) {
        SDL_Delay(std::min<uint32_t>(ms, 1));
        return;
    }
    SDL_SemWaitTimeout(effectEnded, ms);
}

void StopEffect() {
    if (audio.ready)
        FreeEffect();
}

}  // namespace platform::sdl
