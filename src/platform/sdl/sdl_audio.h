// The real audio device: one SDL_mixer output, effects on mixer channel 0, MIDI on the music
// stream.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/multimedia/audio_output.h"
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

// The device rests (closes, and with it SDL's audio thread) once nothing has sounded for this long:
// no effect since the end of the last one, no song loaded. The next sound opens it again.
inline constexpr uint32_t kAudioRestMs = 3000;
// Milliseconds from `now` until the device may rest; UINT32_MAX while it is closed or in use.
uint32_t MsUntilAudioRest(uint32_t now);
// Closes the device when it has been quiet for kAudioRestMs at `now`; whether it did.
bool RestAudioIfQuiet(uint32_t now);
// Whether the device is open now.
bool AudioOpen();
// Something sounds until `tick`: the rest comes no earlier than kAudioRestMs after it.
void NoteAudioQuietFrom(uint32_t tick);

// Effects: converts the image to the device format and plays it on channel 0, cutting off what
// played there. False when it could not be played.
bool PlayEffect(const WavImage& wav);
bool EffectPlaying();
// Sleeps until the effect playing now has ended, at most `ms`.
void AwaitEffectEnd(uint32_t ms);
void StopEffect();

// The output's frames per second and channels (16-bit samples), once the device is open.
int OutputRate();
int OutputChannels();

// The final mix (final_mix.cpp): the effect channel and the music enter it at the mix headroom,
// and the limiting mix bus takes their sum. Started once the device is open, stopped before it
// closes.
void StartFinalMix(int effectChannel);
void StopFinalMix();

// Music (midi_synth.cpp): FluidSynth with a General MIDI sound font, rendering into SDL_mixer's
// music stream. LoadMusic takes a Standard MIDI File already checked by the sequencer and the gain
// its level asks for, and checks at once what fails cheaply (the audio device, a whole sound font,
// reading the song); the synthesizer, the font and the song are then loaded on a thread of their
// own. 0 or an MCI error code.
MCIERROR LoadMusic(const std::string& path, double gain);
// Starts the song, or has it start as soon as it is loaded; returns at once. The code of a failed
// load when the load has already ended.
MCIERROR StartMusic();
// True from StartMusic while the song is being loaded or plays.
bool MusicPlaying();
// The error of a background load that failed, given once; 0 otherwise.
MCIERROR TakeMusicFailure();
// Stops the song and frees its player; a load under way stops at its next step and is waited for.
// 0, or the code of a failure the load met after LoadMusic succeeded that StartMusic did not give.
MCIERROR UnloadMusic();
// Unloads the music, the synthesizer and its sound font (before the device closes).
void ReleaseSynth();
// Renders the song's first `seconds` as the player hears it alone (the same synthesizer, the gain
// of the song's level, the final mix) into interleaved stereo samples at `rate`, without the audio
// device. 0 or an MCI error code.
MCIERROR RenderSong(const std::string& font, const std::string& path, int rate, int seconds,
                    std::vector<int16_t>* stereo);
// Whether a song is loaded or loading (the device is in use for it).
bool MusicLoaded();
// Waits until a load started by LoadMusic has ended (at once when none is under way); its code.
MCIERROR WaitForMusicLoaded();
// While held, a load started by LoadMusic waits before it begins, so that tests can act while a
// song is still loading; closing the song still ends it at once.
void HoldMusicLoading(bool hold);

}  // namespace platform::sdl
