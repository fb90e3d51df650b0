// MIDI music: a FluidSynth synthesizer with a General MIDI sound font, rendering straight into
// SDL_mixer's music stream, so that music and effects share the one audio device. The synthesizer
// and its font are made on the first song and kept; each song gets a player of its own. The voice
// limit keeps long release tails from piling up: a busy piece then costs a small share of one core.
#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <cstdio>
#include <vector>

#include "platform/sdl/sdl_audio.h"
#include "platform/sound_font_finder.h"

namespace platform::sdl {

namespace {

constexpr int kPolyphony = 64;

struct Synth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    int fontId = -1;
    std::string font;
    fluid_player_t* player = nullptr;
    int channels = 2;
    std::vector<int16_t> stereo;  // render buffer when the device is not stereo
};
Synth state;

// Runs on the audio thread, only while the hook is attached.
void Render(void* data, Uint8* stream, int length) {
    auto* s = static_cast<Synth*>(data);
    auto* out = reinterpret_cast<int16_t*>(stream);
    const int frames = length / static_cast<int>(sizeof(int16_t)) / s->channels;
    if (s->channels == 2) {
        fluid_synth_write_s16(s->synth, frames, out, 0, 2, out, 1, 2);
        return;
    }
    if (s->stereo.size() < static_cast<size_t>(frames) * 2) {
        SDL_memset(stream, 0, static_cast<size_t>(length));
        return;
    }
    int16_t* lr = s->stereo.data();
    fluid_synth_write_s16(s->synth, frames, lr, 0, 2, lr, 1, 2);
    for (int f = 0; f < frames; ++f) {
        int16_t* frame = out + static_cast<ptrdiff_t>(f) * s->channels;
        if (s->channels == 1) {
            frame[0] = static_cast<int16_t>((lr[2 * f] + lr[2 * f + 1]) / 2);
        } else {
            frame[0] = lr[2 * f];
            frame[1] = lr[2 * f + 1];
            for (int c = 2; c < s->channels; ++c)
                frame[c] = 0;
        }
    }
}

void Detach() {
    Mix_HookMusic(nullptr, nullptr);
}
void Attach() {
    Mix_HookMusic(Render, &state);
}

bool MakeSynth() {
    if (state.synth != nullptr)
        return true;
    state.settings = new_fluid_settings();
    if (state.settings == nullptr)
        return false;
    fluid_settings_setnum(state.settings, "synth.sample-rate", OutputRate());
    fluid_settings_setint(state.settings, "synth.polyphony", kPolyphony);
    state.synth = new_fluid_synth(state.settings);
    if (state.synth == nullptr) {
        delete_fluid_settings(state.settings);
        state.settings = nullptr;
        return false;
    }
    state.channels = OutputChannels();
    // Larger than any buffer SDL asks for at our chunk size.
    state.stereo.assign(static_cast<size_t>(1) << 16, 0);
    return true;
}

bool ReadFile(const std::string& path, std::vector<char>* bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes->insert(bytes->end(), buffer, buffer + got);
    }
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

}  // namespace

MCIERROR LoadMusic(const std::string& path) {
    if (!AudioReady())
        return MCIERR_HARDWARE;
    UnloadMusic();
    const std::string font = FindSoundFont();
    if (font.empty())
        return MCIERR_NO_SOUND_FONT;
    if (!MakeSynth())
        return MCIERR_SEQ_NOMIDIPRESENT;
    if (font != state.font) {
        if (state.fontId >= 0)
            fluid_synth_sfunload(state.synth, state.fontId, 1);
        state.font.clear();
        state.fontId = fluid_synth_sfload(state.synth, font.c_str(), 1);
        if (state.fontId < 0)
            return MCIERR_NO_SOUND_FONT;
        state.font = font;
    }
    std::vector<char> bytes;
    if (!ReadFile(path, &bytes))
        return MCIERR_FILE_READ;
    fluid_player_t* player = new_fluid_player(state.synth);
    if (player == nullptr)
        return MCIERR_SEQ_NOMIDIPRESENT;
    if (fluid_player_add_mem(player, bytes.data(), bytes.size()) != FLUID_OK) {
        delete_fluid_player(player);
        return MCIERR_MIDI_DAMAGED;
    }
    state.player = player;
    return 0;
}

MCIERROR StartMusic() {
    if (state.player == nullptr)
        return MCIERR_PLAY_FAILED;
    if (fluid_player_get_status(state.player) == FLUID_PLAYER_PLAYING)
        return 0;
    Detach();
    const bool started = fluid_player_play(state.player) == FLUID_OK;
    Attach();
    return started ? 0 : MCIERR_PLAY_FAILED;
}

bool MusicPlaying() {
    return state.player != nullptr && fluid_player_get_status(state.player) == FLUID_PLAYER_PLAYING;
}

void UnloadMusic() {
    if (state.player == nullptr)
        return;
    Detach();  // after this the audio thread no longer renders
    fluid_player_stop(state.player);
    delete_fluid_player(state.player);
    state.player = nullptr;
    fluid_synth_system_reset(state.synth);  // silence, and the next song starts from GM defaults
}

void ReleaseSynth() {
    UnloadMusic();
    Detach();
    if (state.synth != nullptr)
        delete_fluid_synth(state.synth);
    if (state.settings != nullptr)
        delete_fluid_settings(state.settings);
    state = Synth{};
}

}  // namespace platform::sdl
