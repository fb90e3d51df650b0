// MIDI music: a FluidSynth synthesizer with a General MIDI sound font, rendering straight into
// SDL_mixer's music stream, so that music and effects share the one audio device. Each song gets a
// synthesizer, font and player of its own, freed when it closes. The voice limit keeps long release
// tails from piling up: a busy piece then costs a small share of one core.
//
// Opening a song must not hold up the game's first screen, so only what fails cheaply is checked
// at once (the audio device, a whole sound font, the song's bytes); the synthesizer, the font and
// the player are made on a loading thread, and a song that was asked to play starts as soon as they
// are ready. The font's samples are read only for the instruments the song selects (each channel
// the song plays on starts with its first program), so even a large font costs a few megabytes.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/files/files.h"
#include "platform/multimedia/midi_track.h"
#include "platform/multimedia/mix_bus.h"
#include "platform/multimedia/song_level.h"
#include "platform/sdl/audio_libraries.h"
#include "platform/sdl/audio_pace.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sound_font_finder.h"
#include "platform/sdl/sound_font_view.h"

namespace platform::sdl {

namespace {

constexpr int kPolyphony = 64;
// Each song plays at the gain its file's level asks for (song_level.h), set before it starts and
// held for the whole song, so its own dynamics stay; nothing is measured here.

// Made and changed only by the loading thread while it runs, and by the game's thread once it has
// been joined; the audio thread reads it while the hook is attached.
// FluidSynth's objects, each freed by its own handle. A player is stopped before it goes.
struct FreeSettings {
    void operator()(fluid_settings_t* settings) const { Synthesizer()->delete_settings(settings); }
};
struct FreeSynthesizer {
    // With its font and the samples read for the song.
    void operator()(fluid_synth_t* synth) const { Synthesizer()->delete_synth(synth); }
};
struct FreePlayer {
    void operator()(fluid_player_t* player) const {
        Synthesizer()->player_stop(player);
        Synthesizer()->delete_player(player);
    }
};
using SettingsHandle = std::unique_ptr<fluid_settings_t, FreeSettings>;
using SynthHandle = std::unique_ptr<fluid_synth_t, FreeSynthesizer>;
using PlayerHandle = std::unique_ptr<fluid_player_t, FreePlayer>;

struct Synth {
    // Declared in the order they are made, so that they go in the reverse order.
    SettingsHandle settings;
    std::shared_ptr<void> fontView;  // read by the synthesizer's loader while it lives
    SynthHandle synth;
    int fontId = -1;
    PlayerHandle player;
    int channels = 2;
    std::vector<float> left;  // render buffers
    std::vector<float> right;
};
Synth state;

// The load of one song, between the game's thread and the loading thread.
struct Loader {
    std::mutex mutex;
    std::condition_variable changed;
    std::thread thread;
    // Guarded by `mutex`.
    bool running = false;    // a load was started and its thread not joined yet
    bool done = false;       // the loading thread has finished its work
    bool cancelled = false;  // the song was closed: stop at the next step, start nothing
    bool playWanted = false;
    bool held = false;      // tests: the loading thread waits before it begins
    MCIERROR error = 0;     // what the load met; 0 when the song is ready
    bool reported = false;  // the error was already returned by StartMusic

    // A program that ends without closing the song (exit from anywhere) waits for the loading
    // thread instead of aborting on a thread still running.
    ~Loader() {
        if (!thread.joinable())
            return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            cancelled = true;
            changed.notify_all();
        }
        thread.join();
    }
};
Loader loader;

// Renders `frames` into `out`, `channels` interleaved (the first two the song's left and right).
void RenderFrames(Synth* s, int16_t* out, int frames, int channels) {
    while (frames > 0) {
        const int block = std::min(frames, static_cast<int>(s->left.size()));
        Synthesizer()->synth_write_float(s->synth.get(), block, s->left.data(), 0, 1,
                                         s->right.data(), 0, 1);
        for (int f = 0; f < block; ++f) {
            int16_t* frame = out + static_cast<ptrdiff_t>(f) * channels;
            if (channels == 1) {
                frame[0] = ToMixSum((s->left[f] + s->right[f]) * 0.5f);
                continue;
            }
            frame[0] = ToMixSum(s->left[f]);
            frame[1] = ToMixSum(s->right[f]);
            for (int c = 2; c < channels; ++c)
                frame[c] = 0;
        }
        out += static_cast<ptrdiff_t>(block) * channels;
        frames -= block;
    }
}

// Runs on the audio thread, only while the hook is attached.
void Render(void* data, Uint8* stream, int length) {
    auto* s = static_cast<Synth*>(data);
    const int frames = length / static_cast<int>(sizeof(int16_t)) / s->channels;
    PaceRenderedFrames(frames, OutputRate());
    RenderFrames(s, reinterpret_cast<int16_t*>(stream), frames, s->channels);
}

void Detach() {
    // Nothing is attached before the device is open (nor the mixer library loaded).
    if (AudioOpen())
        Mixer()->HookMusic(nullptr, nullptr);
}
void Attach() {
    Mixer()->HookMusic(Render, &state);
}

bool MakeSynth(Synth& s, int rate, int channels) {
    // Without the synthesizer's library there is no synthesizer.
    if (Synthesizer() == nullptr)
        return false;
    s.settings.reset(Synthesizer()->new_settings());
    if (s.settings == nullptr)
        return false;
    Synthesizer()->settings_setnum(s.settings.get(), "synth.sample-rate", rate);
    Synthesizer()->settings_setint(s.settings.get(), "synth.polyphony", kPolyphony);
    // Samples are read when a channel selects their instrument and dropped when none uses it.
    Synthesizer()->settings_setint(s.settings.get(), "synth.dynamic-sample-loading", 1);
    // A fresh synthesizer needs no reset, and a reset would select (and read) every default
    // instrument.
    Synthesizer()->settings_setint(s.settings.get(), "player.reset-synth", 0);
    s.synth.reset(Synthesizer()->new_synth(s.settings.get()));
    if (s.synth == nullptr) {
        s.settings.reset();
        return false;
    }
    s.channels = channels;
    s.left.assign(1024, 0.0f);
    s.right.assign(1024, 0.0f);
    return true;
}

// The sequencer refuses larger songs at open; the file may have changed since.
constexpr size_t kLargestSong = 4u * 1024 * 1024;

bool ReadFile(const std::string& path, std::vector<char>* bytes) {
    const BoundedRead read = ReadBoundedFile(path.c_str(), kLargestSong, true);
    if (read.status != BoundedRead::Read)
        return false;
    bytes->assign(read.bytes.begin(), read.bytes.end());
    return true;
}

// For each channel the song plays notes on, the program it starts with: its first program change,
// or the General MIDI default 0. -1 for a channel without notes. The file was checked at open.
std::array<int, 16> StartPrograms(const std::vector<char>& d) {
    std::array<int, 16> first;
    std::array<bool, 16> notes{};
    first.fill(-1);
    auto big32 = [&](size_t p) {
        return (static_cast<uint32_t>(static_cast<unsigned char>(d[p])) << 24) |
               (static_cast<uint32_t>(static_cast<unsigned char>(d[p + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<unsigned char>(d[p + 2])) << 8) |
               static_cast<unsigned char>(d[p + 3]);
    };
    size_t pos = 0;
    while (pos + 8 <= d.size()) {
        const size_t length = big32(pos + 4);
        const size_t end = std::min(d.size(), pos + 8 + length);
        if (pos > 0 && std::memcmp(d.data() + pos, "MTrk", 4) == 0) {
            const auto* track = reinterpret_cast<const uint8_t*>(d.data()) + pos + 8;
            ReadTrackEvents(track, end - pos - 8, [&](const MidiEvent& event) {
                const unsigned kind = event.status & 0xF0u;
                const unsigned channel = event.status & 0x0Fu;
                if (kind == 0xC0 && first[channel] < 0)
                    first[channel] = event.data[0] & 0x7F;
                if (kind == 0x90)
                    notes[channel] = true;
                return true;
            });
        }
        pos += 8 + length;
    }
    for (size_t c = 0; c < first.size(); ++c)
        first[c] = notes[c] ? std::max(first[c], 0) : -1;
    return first;
}

bool Cancelled() {
    std::lock_guard<std::mutex> lock(loader.mutex);
    return loader.cancelled;
}

// The synthesizer at the song's gain, the font and a player holding the song. Stops early
// (returning 0 with no player) once `cancelled` says so.
MCIERROR Prepare(Synth& s, int rate, int channels, const std::string& font,
                 const std::vector<char>& song, double gain,
                 const std::function<bool()>& cancelled) {
    if (!MakeSynth(s, rate, channels))
        return MCIERR_SEQ_NOMIDIPRESENT;
    if (cancelled())
        return 0;
    // The font as the song sees it: only the presets it can select are imported.
    s.fontView = OfferSoundFontView(s.synth.get(), s.settings.get(), font, song);
    // No channel takes a default instrument from the font; the song's own are selected below.
    s.fontId = Synthesizer()->synth_sfload(s.synth.get(), font.c_str(), 0);
    if (s.fontId < 0)
        return MCIERR_SOUND_FONT_DAMAGED;
    if (cancelled())
        return 0;
    const std::array<int, 16> programs = StartPrograms(song);
    for (int channel = 0; channel < 16; ++channel) {
        if (programs[channel] >= 0)
            Synthesizer()->synth_program_change(s.synth.get(), channel, programs[channel]);
    }
    Synthesizer()->synth_set_gain(s.synth.get(), static_cast<float>(gain));
    PlayerHandle player(Synthesizer()->new_player(s.synth.get()));
    if (player == nullptr)
        return MCIERR_SEQ_NOMIDIPRESENT;
    if (Synthesizer()->player_add_mem(player.get(), song.data(), song.size()) != FLUID_OK)
        return MCIERR_MIDI_DAMAGED;
    s.player = std::move(player);
    return 0;
}

void FreeSynth(Synth& s) {
    // The player, then the synthesizer, then its settings.
    s.player.reset();
    s.synth.reset();
    s.settings.reset();
    s = Synth{};
}

// Starts the loaded song; with the loader's mutex held.
MCIERROR Begin() {
    if (Synthesizer()->player_get_status(state.player.get()) == FLUID_PLAYER_PLAYING)
        return 0;
    Detach();
    const bool started = Synthesizer()->player_play(state.player.get()) == FLUID_OK;
    Attach();
    return started ? 0 : MCIERR_PLAY_FAILED;
}

void Load(std::string font, std::vector<char> song, double gain) {
    {
        std::unique_lock<std::mutex> lock(loader.mutex);
        loader.changed.wait(lock, [] { return !loader.held || loader.cancelled; });
        if (loader.cancelled) {
            loader.done = true;
            loader.changed.notify_all();
            return;
        }
    }
    const MCIERROR error = Prepare(state, OutputRate(), OutputChannels(), font, song, gain,
                                   [] { return Cancelled(); });
    std::lock_guard<std::mutex> lock(loader.mutex);
    loader.done = true;
    loader.error = error;
    if (error == 0 && state.player != nullptr && loader.playWanted && !loader.cancelled)
        loader.error = Begin();
    loader.changed.notify_all();
}

}  // namespace

MCIERROR LoadMusic(const std::string& path, double gain) {
    if (!AudioReady())
        return MCIERR_HARDWARE;
    UnloadMusic();
    const std::string font = FindSoundFont();
    if (font.empty())
        return MCIERR_NO_SOUND_FONT;
    if (!SoundFontLooksWhole(font))
        return MCIERR_SOUND_FONT_DAMAGED;
    std::vector<char> song;
    if (!ReadFile(path, &song))
        return MCIERR_FILE_READ;
    std::lock_guard<std::mutex> lock(loader.mutex);
    loader.running = true;
    loader.done = false;
    loader.cancelled = false;
    loader.playWanted = false;
    loader.error = 0;
    loader.reported = false;
    loader.thread = std::thread(Load, font, std::move(song), gain);
    return 0;
}

MCIERROR StartMusic() {
    std::lock_guard<std::mutex> lock(loader.mutex);
    if (!loader.running)
        return MCIERR_PLAY_FAILED;
    loader.playWanted = true;
    if (!loader.done)
        return 0;  // the loading thread starts it when it is ready
    if (loader.error != 0) {
        loader.reported = true;
        return loader.error;
    }
    return Begin();
}

bool MusicPlaying() {
    std::lock_guard<std::mutex> lock(loader.mutex);
    if (!loader.running || !loader.playWanted)
        return false;
    if (!loader.done)
        return true;
    return loader.error == 0 && state.player != nullptr &&
           Synthesizer()->player_get_status(state.player.get()) == FLUID_PLAYER_PLAYING;
}

MCIERROR TakeMusicFailure() {
    std::lock_guard<std::mutex> lock(loader.mutex);
    if (!loader.running || !loader.done || loader.error == 0 || loader.reported)
        return 0;
    loader.reported = true;
    return loader.error;
}

MCIERROR WaitForMusicLoaded() {
    std::unique_lock<std::mutex> lock(loader.mutex);
    if (!loader.running)
        return 0;
    loader.changed.wait(lock, [] { return loader.done; });
    return loader.error;
}

void HoldMusicLoading(bool hold) {
    std::lock_guard<std::mutex> lock(loader.mutex);
    loader.held = hold;
    loader.changed.notify_all();
}

MCIERROR UnloadMusic() {
    MCIERROR error = 0;
    bool running = false;
    {
        std::lock_guard<std::mutex> lock(loader.mutex);
        running = loader.running;
        loader.cancelled = true;
        loader.changed.notify_all();
    }
    if (running) {
        loader.thread.join();  // a font being read is finished first; nothing starts after this
        std::lock_guard<std::mutex> lock(loader.mutex);
        if (!loader.reported)
            error = loader.error;
        loader.running = false;
        loader.done = false;
        loader.playWanted = false;
        loader.error = 0;
        loader.reported = false;
    }
    Detach();  // after this the audio thread no longer renders
    if (running || state.synth != nullptr)
        NoteAudioQuietFrom(SDL_GetTicks());
    FreeSynth(state);
    return error;
}

MCIERROR RenderSong(const std::string& font, const std::string& path, int rate, int seconds,
                    std::vector<int16_t>* stereo) {
    std::vector<char> song;
    if (!ReadFile(path, &song))
        return MCIERR_FILE_READ;
    const double gain =
        SongGain(ReadSongLevel(reinterpret_cast<const uint8_t*>(song.data()), song.size()));
    Synth s;
    MCIERROR error = Prepare(s, rate, 2, font, song, gain, [] { return false; });
    if (error == 0 && Synthesizer()->player_play(s.player.get()) != FLUID_OK)
        error = MCIERR_PLAY_FAILED;
    if (error == 0) {
        const int frames = rate * seconds;
        stereo->assign(static_cast<size_t>(frames) * 2, 0);
        RenderFrames(&s, stereo->data(), frames, 2);
        MixBus bus(rate, 2);
        bus.Process(stereo->data(), frames);
    }
    FreeSynth(s);
    return error;
}

bool MusicLoaded() {
    std::lock_guard<std::mutex> lock(loader.mutex);
    return loader.running || state.synth != nullptr;
}

void ReleaseSynth() {
    UnloadMusic();
}

}  // namespace platform::sdl
