// Finding a General MIDI sound font for the FluidSynth synthesizer.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// The places Debian's sound-font packages put a General MIDI font, best first.
const std::vector<std::string>& DefaultSoundFontPlaces();

// The first usable font: each entry of `environmentList` (the value of SDL_SOUNDFONTS, entries
// separated by ':'; may be null), then each of `places`. Empty when none exists.
std::string FindSoundFont(const char* environmentList, const std::vector<std::string>& places,
                          const std::function<bool(const std::string&)>& usable);
// The same with SDL_SOUNDFONTS, the places set by SetSoundFontPlaces (the default places unless
// changed) and a check that the file can be read.
std::string FindSoundFont();
// True when the file is a whole SoundFont: a RIFF "sfbk" form whose INFO, sdta and pdta lists are
// all there and end within the file. A quick look at a few headers, so the sequencer can refuse a
// damaged font at once instead of when the synthesizer loads it.
bool SoundFontLooksWhole(const std::string& path);
// Replaces the places searched after SDL_SOUNDFONTS (a machine without a sound font, in tests).
void SetSoundFontPlaces(std::vector<std::string> places);

}  // namespace platform
