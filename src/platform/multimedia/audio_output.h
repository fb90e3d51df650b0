// What the platform core asks of a device's sound output: one effect channel and one song at a
// time. The SDL device plays through SDL_mixer and FluidSynth; the headless device plays nothing,
// keeps each sound's length on its virtual clock and records every request.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/multimedia/multimedia.h"
#include "platform/multimedia/wav_image.h"
#include "platform/types.h"

namespace platform {

// One sndPlaySound request after the core has read and checked its sound.
struct EffectRequest {
    std::string name;           // the file name, "<memory>" for an image in memory
    UINT flags = 0;             // as given to sndPlaySound
    bool defaultSound = false;  // the default sound stands in for an unreadable file
    bool valid = false;         // `wav` holds a sound to play
    WavImage wav;
};

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    // Plays the request's sound on the effect channel, cutting off what played there. False when
    // nothing could be played (an invalid sound, no audio output).
    virtual bool PlayEffect(const EffectRequest& request) = 0;
    // Returns when the effect started last has ended, at the latest after `limitMs`; `breathe`
    // keeps the window responsive meanwhile.
    virtual void AwaitEffect(uint32_t limitMs, const std::function<void()>& breathe) = 0;
    virtual bool EffectPlaying() = 0;
    virtual void StopEffect() = 0;

    // A song: a Standard MIDI File the sequencer has checked, and the synthesizer gain its level
    // asks for (song_level.h). LoadSong checks at once what fails cheaply; StartSong has it play
    // as soon as it is loaded; UnloadSong stops it and gives the code of a load failure nobody has
    // been told of. 0 or an MCI error code.
    virtual MCIERROR LoadSong(const std::string& path, double gain) = 0;
    virtual MCIERROR StartSong() = 0;
    virtual bool SongPlaying() = 0;
    virtual MCIERROR UnloadSong() = 0;
    // The code of a load that failed in the background after LoadSong succeeded, given once
    // (UnloadSong then gives 0 for it); 0 while the load goes on or when it succeeded.
    virtual MCIERROR TakeSongFailure() { return 0; }
    // When a started song is first heard. An output that may hold a started song silent for a
    // while (a page may sound only from the player's first key or click) says so while it waits,
    // ends the device's wait for input when the song is heard, and then gives the tick at which
    // it was first heard, once. An output that sounds as soon as a song starts has nothing to
    // tell.
    virtual bool SongWaitsToBeHeard() { return false; }
    virtual std::optional<uint32_t> TakeSongHeardTick() { return std::nullopt; }

    // The device's own text for a failure whose cause and remedy depend on it (the synthesizer
    // or the sound font it lacks and how to get them), in one sentence of at most 99 characters;
    // nullptr for the platform's own text.
    virtual const char* ErrorText(MCIERROR code) {
        (void)code;
        return nullptr;
    }

    // Forgets the effect, the song and any records (a new run of the platform).
    virtual void Reset() {}
    // Stops everything and closes the output (the program ends).
    virtual void Close() {}
};

}  // namespace platform
