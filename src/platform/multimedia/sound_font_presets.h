// Which presets of a General MIDI sound font a song can select, and a SoundFont's preset data
// ("pdta") rebuilt with only those presets and the instruments they use. Pure data handling: the
// device that loads the font decides where the bytes come from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// The presets a song can reach, counted generously: every program any program change names, on
// any channel and in every bank, and program 0 (a channel's default); every percussion preset
// (bank 128) when the percussion channel plays notes or a bank is selected. `everything` when the
// song holds what could select more (system-exclusive messages) or cannot be read to its end.
struct SongPresets {
    std::array<bool, 128> programs{};
    bool percussion = false;
    bool everything = false;

    bool Keeps(int bank, int program) const;
};
SongPresets PresetsSongCanSelect(const uint8_t* song, size_t size);

// `pdta` is the body of a font's "pdta" list (after the list's type). The result is a whole
// "LIST" chunk of type "pdta" holding the presets `keep` accepts (in their order), the
// instruments they use (renumbered, in their order) and every sample header unchanged, so that
// the font's sample data can stay where it is. Empty when the data is not laid out as a
// SoundFont's preset data must be, or when no preset would be kept.
std::optional<std::vector<uint8_t>> RebuildPresetData(const uint8_t* pdta, size_t size,
                                                      const SongPresets& keep);

}  // namespace platform
