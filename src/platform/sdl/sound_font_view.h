// A song's view of the sound font: FluidSynth reads the font through file functions of ours that
// present the file with only the presets the song can select. The font's header and sample data
// are read from the file itself at their own places (so every sample stays where the preset data
// says it is); only the preset data is rebuilt. FluidSynth then imports a handful of presets
// instead of every one the font holds, and the song sounds exactly as with the whole font.
#pragma once

#include <fluidsynth.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::sdl {

// Gives `synth` (with no font loaded yet) a loader that reads `font` as the view for `song`, to be
// loaded by its path as before. The result keeps the view and must outlive the synthesizer. Null
// when the font is to be loaded whole, as it is then: its layout is not the usual one, the song
// may select anything, or another synthesizer is using a view of the same font. Should the view
// fail to load, FluidSynth's own loader reads the whole file by the same path.
std::shared_ptr<void> OfferSoundFontView(fluid_synth_t* synth, fluid_settings_t* settings,
                                         const std::string& font, const std::vector<char>& song);

// Tests: whether views are offered at all (by default they are), and how many times the
// synthesizer opened one.
void UseSoundFontViews(bool use);
int SoundFontViewsOpened();

}  // namespace platform::sdl
