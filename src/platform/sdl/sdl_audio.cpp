// The real audio device through SDL_mixer: opened once, on the first sound or song; effects on
// mixer channel 0 and MIDI (FluidSynth) on the music stream, mixed into the same output.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <vector>

#include "platform/sound_font_finder.h"

namespace platform::sdl {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 2048;
constexpr int kEffectChannel = 0;

struct AudioState {
    bool attempted = false;
    bool ready = false;
    int rate = kRate;
    Uint16 format = AUDIO_S16SYS;
    int channels = kChannels;
    Mix_Chunk* effect = nullptr;
    std::vector<Uint8> effectSamples;  // the converted samples the chunk plays from
    Mix_Music* music = nullptr;
};
AudioState audio;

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
    Mix_Init(MIX_INIT_MID);
    Mix_AllocateChannels(1);
    Mix_QuerySpec(&audio.rate, &audio.format, &audio.channels);
    audio.ready = true;
    return true;
}

void CloseAudio() {
    if (audio.ready) {
        FreeEffect();
        UnloadMusic();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    if (Mix_PlayChannel(kEffectChannel, audio.effect, 0) < 0) {
        FreeEffect();
        return false;
    }
    return true;
}

bool EffectPlaying() {
    return audio.ready && Mix_Playing(kEffectChannel) != 0;
}

void StopEffect() {
    if (audio.ready)
        FreeEffect();
}

MCIERROR LoadMusic(const std::string& path) {
    if (!AudioReady())
        return MCIERR_HARDWARE;
    UnloadMusic();
    const bool fluidSynth = Mix_HasMusicDecoder("FLUIDSYNTH") == SDL_TRUE;
    if (fluidSynth) {
        const std::string font = FindSoundFont();
        if (font.empty())
            return MCIERR_NO_SOUND_FONT;
        Mix_SetSoundFonts(font.c_str());
    } else if (Mix_HasMusicDecoder("MIDI") != SDL_TRUE) {
        // Another MIDI decoder of SDL_mixer (TiMidity with its own configuration) will do; with
        // none there is no synthesizer at all.
        return MCIERR_SEQ_NOMIDIPRESENT;
    }
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr)
        return MCIERR_FILE_READ;
    audio.music = Mix_LoadMUSType_RW(file, MUS_MID, 1);
    if (audio.music == nullptr)
        return fluidSynth ? MCIERR_MIDI_DAMAGED : MCIERR_SEQ_NOMIDIPRESENT;
    return 0;
}

MCIERROR StartMusic() {
    if (audio.music == nullptr)
        return MCIERR_PLAY_FAILED;
    if (Mix_PlayingMusic() != 0)
        return 0;
    return Mix_PlayMusic(audio.music, 0) == 0 ? 0 : MCIERR_PLAY_FAILED;
}

bool MusicPlaying() {
    return audio.music != nullptr && Mix_PlayingMusic() != 0;
}

void UnloadMusic() {
    if (audio.music != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(audio.music);
        audio.music = nullptr;
    }
}

}  // namespace platform::sdl
