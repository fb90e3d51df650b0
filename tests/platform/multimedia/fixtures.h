// Small generated sound and music files for the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/multimedia/multimedia.h"

namespace fixtures {

using Bytes = std::vector<uint8_t>;

// A sine tone as a PCM WAV image.
Bytes ToneWav(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t frames, double hz = 440.0,
              double amplitude = 0.3);
// A format-0 Standard MIDI File: a C major chord on the piano held for `quarters` beats at 120 bpm.
Bytes ChordMidi(int quarters = 2);
// The same chord, held for `quarters` beats, in a file whose level says it is very quiet, so that
// it plays at the synthesizer's largest gain: far louder than full scale.
Bytes LoudChordMidi(int quarters);
// The same notes repeated as a busy four-voice piece of `seconds` (for the benchmark).
Bytes BusyMidi(int seconds);

// A SoundFont's outline: a RIFF "sfbk" form holding a LIST of each of `lists` ("INFO", "sdta",
// "pdta"), each with one empty chunk. It passes the sequencer's quick look but holds no presets.
Bytes SoundFontOutline(const std::vector<std::string>& lists = {"INFO", "sdta", "pdta"});

void Put16(Bytes& out, size_t at, uint16_t value);
void Put32(Bytes& out, size_t at, uint32_t value);

// A fresh directory for one test's files, and a file written into it.
std::string TempDir();
void RemoveDir(const std::string& dir);
std::string WriteFile(const std::string& dir, const std::string& name, const Bytes& bytes);

// A global memory block holding exactly these bytes (unlocked).
HGLOBAL ToGlobal(const Bytes& bytes);

}  // namespace fixtures
