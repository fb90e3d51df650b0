// The real audio device: one SDL_mixer output, effects on mixer channel 0, MIDI on the music
// stream.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/audio_output.h"
#include "platform/multimedia/multimedia.h"
#include "platform/multimedia/wav_image.h"

namespace platform::sdl {

// The sound output the SDL device hands to the core.
AudioOutput& SdlAudio();

// Opens the audio device on first use; false when the machine has no usable audio output (the
// answer is kept until CloseAudio, so a machine without sound is asked only once).
bool AudioReady();
// Stops everything and closes the device and SDL's audio subsystem.
void CloseAudio();

// Effects: converts the image to the device format and plays it on channel 0, cutting off what
// played there. False when it could not be played.
bool PlayEffect(const WavImage& wav);
bool EffectPlaying();
void StopEffect();

// The output's frames per second and channels (16-bit samples), once the device is open.
int OutputRate();
int OutputChannels();

// Music (midi_synth.cpp): FluidSynth with a General MIDI sound font, rendering into SDL_mixer's
// music stream. LoadMusic takes a Standard MIDI File already checked by the sequencer and checks at
// once what fails cheaply (the audio device, a whole sound font, reading the song); the
// synthesizer, the font and the song are then loaded on a thread of their own. 0 or an MCI error
// code.
MCIERROR LoadMusic(const std::string& path);
// Starts the song, or has it start as soon as it is loaded; returns at once. The code of a failed
// load when the load has already ended.
MCIERROR StartMusic();
// True from StartMusic while the song is being loaded or plays.
bool MusicPlaying();
// Stops the song and frees its player; a load under way stops at its next step and is waited for.
// 0, or the code of a failure the load met after LoadMusic succeeded that StartMusic did not give.
MCIERROR UnloadMusic();
// Unloads the music, the synthesizer and its sound font (before the device closes).
void ReleaseSynth();
// Waits until a load started by LoadMusic has ended (at once when none is under way); its code.
MCIERROR WaitForMusicLoaded();
// While held, a load started by LoadMusic waits before it begins, so that tests can act while a
// song is still loading; closing the song still ends it at once.
void HoldMusicLoading(bool hold);

}  // namespace platform::sdl
