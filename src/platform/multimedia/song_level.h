// How loud a song plays. The song files carry their own level, measured over the whole song when
// they were made: a sequencer-specific meta event in the first track,
//
//   FF 7F 09  7D 'L' 'E' 'V' 'L'  rms  peak
//
// where 7D is the manufacturer ID set aside for non-commercial use, and rms and peak are signed
// 16-bit big-endian numbers in hundredths of a decibel against full scale (-2150 is -21.5 dBFS):
// the song's RMS over its whole length and its highest sample, as the synthesizer renders it at
// unit gain. Players that do not know the event
// skip it. The sequencer reads the level where it reads the file, and every device plays the song
// at the one gain that follows from it, so the song keeps its own dynamics.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct SongLevel {
    bool known = false;  // the file carries its level
    double rmsDb = 0;
    double peakDb = 0;
};

// The level a Standard MIDI File's bytes carry; not known when the event is missing, damaged or
// says what no song can be.
SongLevel ReadSongLevel(const uint8_t* bytes, size_t size);

// The synthesizer gain that brings a song of this level to the music's loudness (RMS -16 dBFS,
// as loud as the voices), lowered where its highest peak would pass +4 dBFS: at the mix's level
// (-3 dB) that is 2 dB over the limiter's ceiling, so music alone makes the limiter work only at
// the loudest moment of a song, by 2 dB at most. Never above FluidSynth's largest gain. A song
// without a level gets kUnknownSongGain, about what the game's own songs get.
double SongGain(const SongLevel& level);

inline constexpr double kMusicRmsDb = -16.0;
inline constexpr double kMusicPeakDb = 4.0;
inline constexpr double kLargestSongGain = 10.0;
inline constexpr double kUnknownSongGain = 2.0;

// The event's bytes for a level (FF 7F 09 ... as above), for writing and for tests.
std::vector<uint8_t> SongLevelEvent(double rmsDb, double peakDb);

}  // namespace platform
