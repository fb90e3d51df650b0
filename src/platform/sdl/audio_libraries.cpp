/*
 * Fills two tables of function pointers, one for SDL_mixer and one for FluidSynth, looking up each
 * entry by its symbol name. Each accessor runs its loader once under its own once_flag, keeps the
 * outcome in function statics and hands out either the filled table or null. The background opener
 * just calls both accessors early, so later callers share the same tables and the same outcome.
 */
#include "platform/sdl/audio_libraries.h"

#include <mutex>
#include <thread>

#include "platform/sdl/library_loader.h"

namespace platform::sdl {

namespace {

// Succeeds only if each lookup does: the && chain stops at the first false from Resolve, and the
// pointers after it stay null in the zero-initialised table. Mixer() never hands out such a partly
// filled table.
bool LoadMixer(MixerLibrary& m) {
    void* library = OpenLibrary("libSDL2_mixer-2.0.so.0");
    if (library == nullptr)
        return false;
    return Resolve(library, "Mix_OpenAudio", &m.OpenAudio) &&
           Resolve(library, "Mix_CloseAudio", &m.CloseAudio) &&
           Resolve(library, "Mix_AllocateChannels", &m.AllocateChannels) &&
           Resolve(library, "Mix_ChannelFinished", &m.ChannelFinished) &&
           Resolve(library, "Mix_QuerySpec", &m.QuerySpec) &&
           Resolve(library, "Mix_HaltChannel", &m.HaltChannel) &&
           Resolve(library, "Mix_FreeChunk", &m.FreeChunk) &&
           Resolve(library, "Mix_QuickLoad_RAW", &m.QuickLoad_RAW) &&
           Resolve(library, "Mix_PlayChannel", &m.PlayChannel) &&
           Resolve(library, "Mix_Playing", &m.Playing) &&
           Resolve(library, "Mix_SetPostMix", &m.SetPostMix) &&
           Resolve(library, "Mix_Volume", &m.Volume) &&
           Resolve(library, "Mix_HookMusic", &m.HookMusic);
}

// A new entry needs both a member in SynthLibrary and a line here; without the line its pointer
// stays null although loading succeeds.
bool LoadSynth(SynthLibrary& f) {
    void* library = OpenLibrary("libfluidsynth.so.3");
    if (library == nullptr)
        return false;
    return Resolve(library, "new_fluid_settings", &f.new_settings) &&
           Resolve(library, "delete_fluid_settings", &f.delete_settings) &&
           Resolve(library, "fluid_settings_setnum", &f.settings_setnum) &&
           Resolve(library, "fluid_settings_setint", &f.settings_setint) &&
           Resolve(library, "new_fluid_synth", &f.new_synth) &&
           Resolve(library, "delete_fluid_synth", &f.delete_synth) &&
           Resolve(library, "fluid_synth_sfload", &f.synth_sfload) &&
           Resolve(library, "new_fluid_defsfloader", &f.new_defsfloader) &&
           Resolve(library, "fluid_sfloader_set_callbacks", &f.sfloader_set_callbacks) &&
           Resolve(library, "fluid_synth_add_sfloader", &f.synth_add_sfloader) &&
           Resolve(library, "fluid_synth_program_change", &f.synth_program_change) &&
           Resolve(library, "fluid_synth_set_gain", &f.synth_set_gain) &&
           Resolve(library, "fluid_synth_write_float", &f.synth_write_float) &&
           Resolve(library, "new_fluid_player", &f.new_player) &&
           Resolve(library, "delete_fluid_player", &f.delete_player) &&
           Resolve(library, "fluid_player_add_mem", &f.player_add_mem) &&
           Resolve(library, "fluid_player_play", &f.player_play) &&
           Resolve(library, "fluid_player_stop", &f.player_stop) &&
           Resolve(library, "fluid_player_get_status", &f.player_get_status);
}

}  // namespace

const MixerLibrary* Mixer() {
    static std::once_flag once;
    static MixerLibrary mixer{};
    static bool loaded = false;
    // A second thread waits in call_once until the load has ended, so `loaded` and the table are
    // complete when read below. A false result uses up the flag too, hence no second try.
    std::call_once(once, [] { loaded = LoadMixer(mixer); });
    return loaded ? &mixer : nullptr;
}

const SynthLibrary* Synthesizer() {
    static std::once_flag once;
    static SynthLibrary synth{};
    static bool loaded = false;
    std::call_once(once, [] { loaded = LoadSynth(synth); });
    return loaded ? &synth : nullptr;
}

void OpenAudioLibrariesInBackground() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Detached: a program that ends meanwhile waits for the loader, which holds its lock.
        std::thread([] {
            // The returned pointers are dropped: the calls matter for the statics they fill.
            Mixer();
            Synthesizer();
        }).detach();
    });
}

}  // namespace platform::sdl
