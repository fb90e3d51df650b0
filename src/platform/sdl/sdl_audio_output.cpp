// The real device's sound output: effects and songs through SDL_mixer and FluidSynth.
#include <SDL.h>

#include <algorithm>

#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sound_font_finder.h"

namespace platform::sdl {

namespace {

// How often a synchronous play lets the window breathe: once a display frame.
constexpr uint32_t kBreathMs = 16;

class SdlAudioOutput : public AudioOutput {
  public:
    bool PlayEffect(const EffectRequest& request) override {
        // A machine without sound skips the request at once, synchronous or not: there is no
        // sound to wait for.
        return request.valid && AudioReady() && sdl::PlayEffect(request.wav);
    }
    void AwaitEffect(uint32_t limitMs, const std::function<void()>& breathe) override {
        // Asleep until the mixer tells of the end, waking once a display frame to breathe.
        const uint32_t start = SDL_GetTicks();
        for (;;) {
            breathe();
            const uint32_t spent = SDL_GetTicks() - start;
            if (!sdl::EffectPlaying() || spent >= limitMs) {
                return;
            }
            sdl::AwaitEffectEnd(std::min(limitMs - spent, kBreathMs));
        }
    }
    bool EffectPlaying() override { return sdl::EffectPlaying(); }
    void StopEffect() override { sdl::StopEffect(); }

    MCIERROR LoadSong(const std::string& path, double gain) override {
        return LoadMusic(path, gain);
    }
    MCIERROR StartSong() override { return StartMusic(); }
    bool SongPlaying() override { return MusicPlaying(); }
    MCIERROR UnloadSong() override { return UnloadMusic(); }
    MCIERROR TakeSongFailure() override { return TakeMusicFailure(); }
    // What the desktop lacks, and where to get it.
    const char* ErrorText(MCIERROR code) override {
        switch (code) {
            case MCIERR_SEQ_NOMIDIPRESENT:
                return "No MIDI synthesizer is available: SDL_mixer cannot play MIDI here.";
            case MCIERR_NO_SOUND_FONT:
                return "No General MIDI sound font found: install timgm6mb-soundfont or set "
                       "SDL_SOUNDFONTS.";
            case MCIERR_SOUND_FONT_DAMAGED:
                return "The General MIDI sound font is damaged: reinstall it or set "
                       "SDL_SOUNDFONTS.";
            default:
                return nullptr;
        }
    }

    // A new run loads its songs at once, even after a test that held the loading and ended
    // before it let go.
    void Reset() override {
        HoldMusicLoading(false);
        SetSoundFontPlaces(DefaultSoundFontPlaces());
    }
    void Close() override { CloseAudio(); }
};

}  // namespace

AudioOutput& SdlAudio() {
    static SdlAudioOutput output;
    return output;
}

}  // namespace platform::sdl
