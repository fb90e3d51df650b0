// The real audio device: one SDL_mixer output, effects on mixer channel 0, MIDI on the music
// stream.
#pragma once

#include <cstdint>
#include <string>

#include "platform/multimedia.h"
#include "platform/wav_image.h"

namespace platform::sdl {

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
// music stream. LoadMusic takes a Standard MIDI File already checked by the sequencer; 0 or an MCI
// error code.
MCIERROR LoadMusic(const std::string& path);
MCIERROR StartMusic();
bool MusicPlaying();
void UnloadMusic();
// Unloads the music and the synthesizer with its sound font (before the device closes).
void ReleaseSynth();

}  // namespace platform::sdl
