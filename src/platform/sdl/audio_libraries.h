// SDL_mixer and FluidSynth, opened the first time sound needs them rather than when the program
// starts: neither library (nor the dozens each pulls in) is mapped before the first painted
// frame, and a game that never sounds never maps them. Their headers give the types only; every
// call goes through the functions resolved here.
#pragma once

#include <SDL_mixer.h>
#include <fluidsynth.h>

namespace platform::sdl {

struct MixerLibrary {
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_ChannelFinished) ChannelFinished;
    decltype(&::Mix_QuerySpec) QuerySpec;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW;
    decltype(&::Mix_PlayChannel) PlayChannel;
    decltype(&::Mix_Playing) Playing;
    decltype(&::Mix_SetPostMix) SetPostMix;
    decltype(&::Mix_Volume) Volume;
    decltype(&::Mix_HookMusic) HookMusic;
};

struct SynthLibrary {
    decltype(&::new_fluid_settings) new_settings;
    decltype(&::delete_fluid_settings) delete_settings;
    decltype(&::fluid_settings_setnum) settings_setnum;
    decltype(&::fluid_settings_setint) settings_setint;
    decltype(&::new_fluid_synth) new_synth;
    decltype(&::delete_fluid_synth) delete_synth;
    decltype(&::fluid_synth_sfload) synth_sfload;
    decltype(&::new_fluid_defsfloader) new_defsfloader;
    decltype(&::fluid_sfloader_set_callbacks) sfloader_set_callbacks;
    decltype(&::fluid_synth_add_sfloader) synth_add_sfloader;
    decltype(&::fluid_synth_program_change) synth_program_change;
    decltype(&::fluid_synth_set_gain) synth_set_gain;
    decltype(&::fluid_synth_write_float) synth_write_float;
    decltype(&::new_fluid_player) new_player;
    decltype(&::delete_fluid_player) delete_player;
    decltype(&::fluid_player_add_mem) player_add_mem;
    decltype(&::fluid_player_play) player_play;
    decltype(&::fluid_player_stop) player_stop;
    decltype(&::fluid_player_get_status) player_get_status;
};

// The mixer's functions, the library opened on the first call (from any thread); null when it
// cannot be opened or lacks one of them, on that and every later call.
const MixerLibrary* Mixer();
// The same for the synthesizer.
const SynthLibrary* Synthesizer();
// Opens both libraries on a thread of their own and returns at once, so that the program's own
// start-up goes on meanwhile; Mixer() and Synthesizer() then wait for that opening when it has
// not ended yet. Opening them costs a few milliseconds (the mixer brings FluidSynth and some
// thirty libraries with it), and every game sounds within its first frames.
void OpenAudioLibrariesInBackground();

}  // namespace platform::sdl
