/*
 * Finds out from a MIDI file which presets it may select, and cuts a SoundFont's preset data down
 * to those. PresetsSongCanSelect walks the song's chunks and gathers program changes, percussion
 * use and bank selects in a SongPresets; whatever it cannot follow sets `everything`, so doubt
 * keeps more presets, not fewer. RebuildPresetData then checks the nine lists, marks the
 * instruments the kept presets name, and copies presets and instruments with new indices. The
 * order matters: the copying relies on index ranges checked before it, and the instrument numbers
 * must be settled before the presets are written.
 */
#include "platform/multimedia/sound_font_presets.h"

#include <cstring>

#include "platform/multimedia/midi_track.h"

namespace platform {

namespace {

// MIDI channel 10, counted from zero as in the low four bits of a status byte: 0x99 is a note-on
// for percussion.
constexpr int kPercussionChannel = 9;
constexpr int kPercussionBank = 128;

// MIDI chunk lengths are big-endian, while the SoundFont fields read below are little-endian, so
// the two readers must not be swapped.
uint32_t Big32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint16_t Little16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t Little32(const uint8_t* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
void PutLittle16(uint8_t* p, uint32_t value) {
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}
void PutLittle32(std::vector<uint8_t>* out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Reads one track's events into `presets`; false when the track cannot be read to its end.
bool ReadTrack(const uint8_t* d, size_t at, size_t end, SongPresets* presets) {
    // Returning false from the callback ends the reading early. That happens only once
    // `everything` is set, which also ends the chunk loop in PresetsSongCanSelect.
    const TrackRead read = ReadTrackEvents(d + at, end - at, [&](const MidiEvent& event) {
        if (event.status == 0xF0 || event.status == 0xF7) {
            presets->everything = true;  // a system-exclusive message can change what selects
            return false;
        }
        const unsigned kind = event.status & 0xF0u;
        const int channel = static_cast<int>(event.status & 0x0Fu);
        if (kind == 0xC0)
            presets->programs[event.data[0] & 0x7Fu] = true;
        if (kind == 0x90 && channel == kPercussionChannel)
            presets->percussion = true;
        // Controllers 0 and 32 are the two halves of a bank select. The bank number itself is not
        // followed; Keeps accepts a named program in every bank instead.
        if (kind == 0xB0 && (event.data[0] == 0 || event.data[0] == 32))
            presets->percussion = true;  // a bank select
        return true;
    });
    return read != TrackRead::Damaged;
}

// One list of fixed-size records inside the preset data.
struct Records {
    const uint8_t* data = nullptr;
    size_t count = 0;  // with the terminal record
    size_t size = 0;   // of one record

    // Unchecked: callers keep i below count, and the pointer leads into the caller's bytes, so
    // those must outlive the Records.
    const uint8_t* At(size_t i) const { return data + i * size; }
};

struct PresetData {
    Records phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr;
};

constexpr const char* kListNames[] = {"phdr", "pbag", "pmod", "pgen", "inst",
                                      "ibag", "imod", "igen", "shdr"};
// In the order of kListNames and of `lists` in ReadPresetData, which are walked with one index.
// All sizes are even, so no list needs a RIFF pad byte after it.
constexpr size_t kRecordSizes[] = {38, 4, 10, 4, 22, 4, 10, 4, 46};

// Splits the data into its nine lists, which must follow each other in exactly this order. Each
// must hold whole records and at least the terminal one; a phdr list of 114 bytes gives 3 records
// of 38, that is two presets and the terminal.
std::optional<PresetData> ReadPresetData(const uint8_t* pdta, size_t size) {
    PresetData data;
    Records* lists[] = {&data.phdr, &data.pbag, &data.pmod, &data.pgen, &data.inst,
                        &data.ibag, &data.imod, &data.igen, &data.shdr};
    size_t at = 0;
    for (size_t i = 0; i < 9; ++i) {
        // `at` never passes `size`, because each length is checked against what is left, so the
        // subtractions here cannot wrap.
        if (size - at < 8 || std::memcmp(pdta + at, kListNames[i], 4) != 0)
            return std::nullopt;
        const uint32_t length = Little32(pdta + at + 4);
        if (length > size - at - 8 || length % kRecordSizes[i] != 0 || length < kRecordSizes[i])
            return std::nullopt;
        *lists[i] = {pdta + at + 8, length / kRecordSizes[i], kRecordSizes[i]};
        at += 8 + length;
    }
    return data;
}

// The index a record's 16-bit field at `offset` holds.
size_t Index(const Records& r, size_t i, size_t offset) {
    return Little16(r.At(i) + offset);
}

// Each zone's [first, last) indices into the generators and modulators must rise and stay
// within their lists; the zones of each preset or instrument likewise.
bool Ordered(const Records& owners, size_t bagOffset, const Records& bags, const Records& gens,
             const Records& mods) {
    for (size_t i = 0; i + 1 < owners.count; ++i) {
        if (Index(owners, i, bagOffset) > Index(owners, i + 1, bagOffset))
            return false;
    }
    // The terminal owner's index must name an existing zone record. As the indices rise, every
    // zone of an owner then lies below the last record, and reading zone b + 1 for its end stays
    // inside the list.
    if (Index(owners, owners.count - 1, bagOffset) >= bags.count)
        return false;
    for (size_t b = 0; b + 1 < bags.count; ++b) {
        if (Index(bags, b, 0) > Index(bags, b + 1, 0) || Index(bags, b, 2) > Index(bags, b + 1, 2))
            return false;
    }
    // Strictly below the counts, so that the zones' ranges stop before the terminal generator and
    // modulator, which Keep copies separately.
    return Index(bags, bags.count - 1, 0) < gens.count &&
           Index(bags, bags.count - 1, 2) < mods.count;
}

// Appends a list chunk of `records`.
void PutList(std::vector<uint8_t>* out, const char* name, const std::vector<uint8_t>& records) {
    out->insert(out->end(), name, name + 4);
    PutLittle32(out, static_cast<uint32_t>(records.size()));
    out->insert(out->end(), records.begin(), records.end());
}
void Append(std::vector<uint8_t>* out, const uint8_t* record, size_t size) {
    out->insert(out->end(), record, record + size);
}

// The kept owners (presets or instruments) with their zones, generators and modulators, each list
// ending with its terminal record. `fixGenerator` renumbers one generator record in place.
struct Rebuilt {
    std::vector<uint8_t> owners, bags, mods, gens;
};
// Copies the kept owners and counts zones, generators and modulators anew, since dropped owners
// leave gaps. With zone indices 0, 2, 5 and terminal 6, keeping owners 0 and 2 writes 0, 2 and
// terminal 3. The lists must have passed Ordered first.
template <typename FixGenerator>
Rebuilt Keep(const std::vector<size_t>& kept, const Records& owners, size_t bagOffset,
             const Records& bags, const Records& gens, const Records& mods,
             FixGenerator fixGenerator) {
    Rebuilt out;
    size_t bagCount = 0, genCount = 0, modCount = 0;
    for (size_t owner : kept) {
        const size_t at = out.owners.size();
        Append(&out.owners, owners.At(owner), owners.size);
        // The copied header still holds its old zone index; this replaces it. The place is kept as
        // an offset because appending can move the vector's storage.
        PutLittle16(out.owners.data() + at + bagOffset, static_cast<uint32_t>(bagCount));
        for (size_t b = Index(owners, owner, bagOffset); b < Index(owners, owner + 1, bagOffset);
             ++b) {
            uint8_t bag[4];
            PutLittle16(bag, static_cast<uint32_t>(genCount));
            PutLittle16(bag + 2, static_cast<uint32_t>(modCount));
            Append(&out.bags, bag, 4);
            ++bagCount;
            for (size_t g = Index(bags, b, 0); g < Index(bags, b + 1, 0); ++g) {
                const size_t gat = out.gens.size();
                Append(&out.gens, gens.At(g), gens.size);
                // Called on the copy, not on the font's own bytes, which stay unchanged.
                fixGenerator(out.gens.data() + gat);
                ++genCount;
            }
            for (size_t m = Index(bags, b, 2); m < Index(bags, b + 1, 2); ++m) {
                Append(&out.mods, mods.At(m), mods.size);
                ++modCount;
            }
        }
    }
    // The terminal records: the last owner names the end of the zones, the last zone the end of
    // the generators and modulators; the terminal generator and modulator are copied as they are.
    const size_t at = out.owners.size();
    Append(&out.owners, owners.At(owners.count - 1), owners.size);
    PutLittle16(out.owners.data() + at + bagOffset, static_cast<uint32_t>(bagCount));
    uint8_t bag[4];
    PutLittle16(bag, static_cast<uint32_t>(genCount));
    PutLittle16(bag + 2, static_cast<uint32_t>(modCount));
    Append(&out.bags, bag, 4);
    Append(&out.gens, gens.At(gens.count - 1), gens.size);
    Append(&out.mods, mods.At(mods.count - 1), mods.size);
    return out;
}

// The generator that ties a preset's zone to an instrument; its 16-bit amount, two bytes into the
// record, is the instrument's index.
constexpr uint16_t kInstrumentGenerator = 41;
constexpr size_t kPresetBagOffset = 24;      // in a preset header
constexpr size_t kInstrumentBagOffset = 20;  // in an instrument header
constexpr size_t kLargestList = 0xFFFF;      // zone and generator indices are 16 bits

}  // namespace

bool SongPresets::Keeps(int bank, int program) const {
    if (everything)
        return true;
    if (bank == kPercussionBank && percussion)
        return true;
    // Program 0 passes in every bank, 128 included, even without percussion. The range test must
    // come before the array is indexed, as the font's program field can hold any 16-bit value.
    return program == 0 || (program >= 0 && program < 128 && programs[program]);
}

// The first chunk must be MThd; later chunks other than MTrk are skipped. Fewer than 8 bytes left
// at the end are ignored.
SongPresets PresetsSongCanSelect(const uint8_t* d, size_t size) {
    SongPresets presets;
    size_t pos = 0;
    bool header = true;
    while (pos + 8 <= size && !presets.everything) {
        const size_t length = Big32(d + pos + 4);
        if (length > size - pos - 8) {
            presets.everything = true;  // a chunk runs past the file's end
            break;
        }
        if (header && std::memcmp(d + pos, "MThd", 4) != 0) {
            presets.everything = true;
            break;
        }
        if (!header && std::memcmp(d + pos, "MTrk", 4) == 0 &&
            !ReadTrack(d, pos + 8, pos + 8 + length, &presets))
            presets.everything = true;
        header = false;
        pos += 8 + length;
    }
    // Still true only when not even one chunk header fitted, as in an empty file.
    if (header)
        presets.everything = true;
    return presets;
}

std::optional<std::vector<uint8_t>> RebuildPresetData(const uint8_t* pdta, size_t size,
                                                      const SongPresets& keep) {
    const std::optional<PresetData> read = ReadPresetData(pdta, size);
    if (!read)
        return std::nullopt;
    const PresetData& d = *read;
    // A count below 2 means a list with nothing but its terminal record.
    if (d.phdr.count < 2 || d.inst.count < 2 || d.shdr.count < 2 ||
        !Ordered(d.phdr, kPresetBagOffset, d.pbag, d.pgen, d.pmod) ||
        !Ordered(d.inst, kInstrumentBagOffset, d.ibag, d.igen, d.imod))
        return std::nullopt;

    std::vector<size_t> presets;
    // One entry per real instrument; the terminal record is left out, so a preset that names it is
    // refused below like any other index out of range.
    std::vector<bool> used(d.inst.count - 1, false);
    for (size_t p = 0; p + 1 < d.phdr.count; ++p) {
        const int program = Little16(d.phdr.At(p) + 20);
        const int bank = Little16(d.phdr.At(p) + 22);
        if (!keep.Keeps(bank, program))
            continue;
        presets.push_back(p);
        for (size_t b = Index(d.phdr, p, kPresetBagOffset);
             b < Index(d.phdr, p + 1, kPresetBagOffset); ++b) {
            for (size_t g = Index(d.pbag, b, 0); g < Index(d.pbag, b + 1, 0); ++g) {
                if (Little16(d.pgen.At(g)) != kInstrumentGenerator)
                    continue;
                const size_t instrument = Little16(d.pgen.At(g) + 2);
                if (instrument >= used.size())
                    return std::nullopt;
                used[instrument] = true;
            }
        }
    }
    if (presets.empty())
        return std::nullopt;
    std::vector<size_t> instruments;
    std::vector<uint16_t> renumbered(used.size(), 0);
    for (size_t i = 0; i < used.size(); ++i) {
        if (!used[i])
            continue;
        // The new number is the count of used instruments before this one: if only 1 and 3 are
        // used, they become 0 and 1.
        renumbered[i] = static_cast<uint16_t>(instruments.size());
        instruments.push_back(i);
    }

    const Rebuilt p =
        Keep(presets, d.phdr, kPresetBagOffset, d.pbag, d.pgen, d.pmod, [&](uint8_t* gen) {
            // Each instrument named here was marked by the loop above, which went through the same
            // zones, so the lookup is in range and gives a real new number.
            if (Little16(gen) == kInstrumentGenerator)
                PutLittle16(gen + 2, renumbered[Little16(gen + 2)]);
        });
    const Rebuilt i =
        Keep(instruments, d.inst, kInstrumentBagOffset, d.ibag, d.igen, d.imod, [](uint8_t*) {});
    // Both kinds of record are 4 bytes long, and the counts include the terminal record.
    if (p.bags.size() / 4 > kLargestList || i.bags.size() / 4 > kLargestList ||
        p.gens.size() / 4 > kLargestList || i.gens.size() / 4 > kLargestList)
        return std::nullopt;

    std::vector<uint8_t> body;
    PutList(&body, "phdr", p.owners);
    PutList(&body, "pbag", p.bags);
    PutList(&body, "pmod", p.mods);
    PutList(&body, "pgen", p.gens);
    PutList(&body, "inst", i.owners);
    PutList(&body, "ibag", i.bags);
    PutList(&body, "imod", i.mods);
    PutList(&body, "igen", i.gens);
    // All sample headers stay because the instruments' generators refer to them by index and are
    // copied without renumbering.
    PutList(&body, "shdr", std::vector<uint8_t>(d.shdr.data, d.shdr.data + d.shdr.count * 46));
    std::vector<uint8_t> list = {'L', 'I', 'S', 'T'};
    // The length covers the four bytes of the list type and the body, but not the tag and length
    // themselves: a body of 1000 bytes gives 1004.
    PutLittle32(&list, static_cast<uint32_t>(body.size() + 4));
    list.insert(list.end(), {'p', 'd', 't', 'a'});
    list.insert(list.end(), body.begin(), body.end());
    return list;
}

}  // namespace platform
