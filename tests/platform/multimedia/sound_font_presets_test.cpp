// Which presets a song can select, and the preset data of a small font rebuilt with only those:
// the kept presets and the instruments they use, renumbered, every list ending with its terminal
// record, the sample headers as they were; damaged preset data is refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/multimedia/sound_font_presets.h"
#include "support/sound_files.h"

namespace {

using Bytes = std::vector<uint8_t>;
using platform::SongPresets;

// The song goes in as plain bytes with their count, so the tests can pass damaged input as easily
// as a real file.
SongPresets Read(const Bytes& song) {
    return platform::PresetsSongCanSelect(song.data(), song.size());
}

// A named program is kept by its number alone: 48 is asked for in bank 0 only by the song, yet
// bank 8 must keep it, and 71 must stay in bank 128 too. Program 0 is kept though no event names
// it, since a channel without a program change plays it. Program 5 in bank 128 must go, because no
// note here reaches the percussion channel.
TEST(SongPresets, KeepTheNamedProgramsInEveryBankAndTheDefault) {
    // Program 48 on channel 0 and 71 on channel 5, notes on both.
    const SongPresets p = Read(support::MidiFile(
        96, {0x00, 0xC0, 48, 0x00, 0xC5, 71, 0x00, 0x90, 60, 64, 0x00, 0x95, 60, 64}));
    ASSERT_FALSE(p.everything);
    struct Case {
        int bank, program;
        bool kept;
    } cases[] = {{0, 48, true},  {0, 71, true},  {8, 48, true}, {128, 71, true}, {0, 0, true},
                 {128, 0, true}, {0, 49, false}, {0, 1, false}, {128, 5, false}, {0, 127, false}};
    for (const Case& c : cases)
        EXPECT_EQ(p.Keeps(c.bank, c.program), c.kept) << c.bank << ":" << c.program;
}

// Three outcomes are told apart. Plain notes need only the named programs. Notes on channel index
// 9 (status 0x99) or a bank select (controller 0) add all percussion kits. Input whose effect
// can't be followed, such as a system-exclusive message or a data byte with no status before it,
// must give up selecting and keep everything.
TEST(SongPresets, KeepEveryPercussionKitOrEverythingWhenTheSongCouldReachThem) {
    struct Case {
        const char* what;
        Bytes song;
        bool percussion, everything;
    } cases[] = {
        {"melodic notes only", support::MidiFile(96, {0x00, 0x90, 60, 64}), false, false},
        {"notes on the percussion channel", support::MidiFile(96, {0x00, 0x99, 36, 64}), true,
         false},
        {"a bank select", support::MidiFile(96, {0x00, 0xB0, 0, 1, 0x00, 0x90, 60, 64}), true,
         false},
        {"a system-exclusive message",
         support::MidiFile(96, {0x00, 0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}), false, true},
        {"data without a status", support::MidiFile(96, {0x00, 0x40, 0x40}), false, true},
        {"not a song", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0}, false, true},
    };
    for (const Case& c : cases) {
        const SongPresets p = Read(c.song);
        EXPECT_EQ(p.everything, c.everything) << c.what;
        // The percussion flag is compared only for songs that were followed to the end; in the
        // rows that expect everything, its column carries no meaning.
        if (!c.everything) {
            EXPECT_EQ(p.percussion, c.percussion) << c.what;
        }
    }
    // The bytes before the cut are valid and name program 48, but the lost rest could name others,
    // so a partial answer is not accepted.
    Bytes cut = support::MidiFile(96, {0x00, 0xC0, 48, 0x00, 0x90, 60, 64});
    cut.resize(cut.size() - 6);  // the track's length now runs past the file
    EXPECT_TRUE(Read(cut).everything);
}

// A small font's preset data, list by list.
struct Font {
    // Each vector holds the raw records of one list, and the helpers below append one record each.
    // Record sizes are 38 bytes for phdr, 4 for the bag and generator lists, 10 for the modulator
    // lists, 22 for inst and 46 for shdr. The damage cases further down index into these bytes
    // directly.
    Bytes phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr;

    // Names fill a fixed field of 20 bytes padded with zeros, so a name must not be longer than
    // that.
    static void Name(Bytes* out, const std::string& name) {
        Bytes field(20, 0);
        std::memcpy(field.data(), name.data(), name.size());
        out->insert(out->end(), field.begin(), field.end());
    }
    static void U16(Bytes* out, unsigned v) {
        out->push_back(static_cast<uint8_t>(v));
        out->push_back(static_cast<uint8_t>(v >> 8));
    }
    // The bag argument is the index of the preset's first zone in pbag. Its zones end where the
    // next record's begin, which is why a terminal record must follow the last preset.
    void Preset(const std::string& name, unsigned program, unsigned bank, unsigned bag) {
        Name(&phdr, name);
        U16(&phdr, program);
        U16(&phdr, bank);
        U16(&phdr, bag);
        phdr.insert(phdr.end(), 12, 0);
    }
    void Instrument(const std::string& name, unsigned bag) {
        Name(&inst, name);
        U16(&inst, bag);
    }
    // A zone likewise stores only where its generators and modulators start; the following bag
    // record marks their end.
    static void Bag(Bytes* out, unsigned gen, unsigned mod) {
        U16(out, gen);
        U16(out, mod);
    }
    static void Gen(Bytes* out, unsigned oper, unsigned amount) {
        U16(out, oper);
        U16(out, amount);
    }
    // Only the first two bytes differ from zero, enough to recognise each modulator after a
    // rebuild.
    static void Mod(Bytes* out, unsigned tag) {
        U16(out, tag);
        out->insert(out->end(), 8, 0);
    }

    // Each list becomes a chunk: four letters, a little-endian 32-bit size, then the records.
    // There is no LIST header in front, as the rebuild takes the bare body but returns it with
    // that header.
    Bytes Body() const {
        Bytes out;
        const std::pair<const char*, const Bytes*> lists[] = {
            {"phdr", &phdr}, {"pbag", &pbag}, {"pmod", &pmod}, {"pgen", &pgen}, {"inst", &inst},
            {"ibag", &ibag}, {"imod", &imod}, {"igen", &igen}, {"shdr", &shdr}};
        for (const auto& [name, list] : lists) {
            out.insert(out.end(), name, name + 4);
            const auto size = static_cast<uint32_t>(list->size());
            for (int i = 0; i < 4; ++i)
                out.push_back(static_cast<uint8_t>(size >> (8 * i)));
            out.insert(out.end(), list->begin(), list->end());
        }
        return out;
    }
};

// The instrument generator links a preset zone to an instrument, and the sample generator links an
// instrument zone to a sample. A zone without such a link is global.
constexpr unsigned kPan = 17, kKeyRange = 43, kInstrument = 41, kSample = 53;

// Three presets: "Piano" 0:0 (a global zone, then a zone on instrument 2), "Clav" 0:5 (instrument
// 0, with a modulator) and "Kit" 128:3 (instrument 1); each instrument one zone on its own sample.
Font ThreePresets() {
    Font f;
    f.Preset("Piano", 0, 0, 0);
    f.Preset("Clav", 5, 0, 2);
    f.Preset("Kit", 3, 128, 3);
    f.Preset("EOP", 0, 0, 4);
    // Zone n starts at generator n. The modulator index steps from 0 to 1 between zones 2 and 3,
    // which gives the single real modulator to zone 2, the one of "Clav".
    Font::Bag(&f.pbag, 0, 0);
    Font::Bag(&f.pbag, 1, 0);
    Font::Bag(&f.pbag, 2, 0);
    Font::Bag(&f.pbag, 3, 1);
    Font::Bag(&f.pbag, 4, 1);
    Font::Mod(&f.pmod, 0x0502);
    Font::Mod(&f.pmod, 0);
    Font::Gen(&f.pgen, kPan, 100);
    Font::Gen(&f.pgen, kInstrument, 2);
    Font::Gen(&f.pgen, kInstrument, 0);
    Font::Gen(&f.pgen, kInstrument, 1);
    Font::Gen(&f.pgen, 0, 0);
    const char* names[] = {"Clavinet", "Drums", "Grand"};
    // Instrument i owns zone i, generators 2i and 2i + 1, and modulator i. For "Grand", i is 2:
    // generators 4 and 5, modulator tag 0x0102 and sample 12. The key range 0x7F00 runs from key 0
    // (low byte) to 127 (high byte).
    for (unsigned i = 0; i < 3; ++i) {
        f.Instrument(names[i], i);
        Font::Bag(&f.ibag, 2 * i, i);
        Font::Mod(&f.imod, 0x0100 + i);
        Font::Gen(&f.igen, kKeyRange, 0x7F00);
        Font::Gen(&f.igen, kSample, 10 + i);
    }
    f.Instrument("EOI", 3);
    Font::Bag(&f.ibag, 6, 3);
    Font::Mod(&f.imod, 0);
    Font::Gen(&f.igen, 0, 0);
    // A different filler byte in each header makes a swapped or altered one show up in the
    // comparison.
    for (unsigned i = 0; i < 4; ++i) {
        Font::Name(&f.shdr, "sample" + std::to_string(i));
        f.shdr.insert(f.shdr.end(), 26, static_cast<unsigned char>(i));
    }
    return f;
}

TEST(PresetData, KeepsTheSelectedPresetsWithTheirInstrumentsRenumbered) {
    SongPresets keep;
    keep.programs[5] = true;  // with the default 0: Piano and Clav, not the kit
    const Font font = ThreePresets();
    const Bytes body = font.Body();
    const std::optional<Bytes> list = platform::RebuildPresetData(body.data(), body.size(), keep);
    ASSERT_TRUE(list.has_value());

    Font want;
    want.Preset("Piano", 0, 0, 0);
    want.Preset("Clav", 5, 0, 2);
    // Dropping "Kit" removes one zone, so the terminal record now points at 3 instead of 4.
    want.Preset("EOP", 0, 0, 3);
    Font::Bag(&want.pbag, 0, 0);
    Font::Bag(&want.pbag, 1, 0);
    Font::Bag(&want.pbag, 2, 0);
    Font::Bag(&want.pbag, 3, 1);
    Font::Mod(&want.pmod, 0x0502);
    Font::Mod(&want.pmod, 0);
    Font::Gen(&want.pgen, kPan, 100);
    Font::Gen(&want.pgen, kInstrument, 1);  // "Grand", now the second instrument
    Font::Gen(&want.pgen, kInstrument, 0);  // "Clavinet" stays the first
    Font::Gen(&want.pgen, 0, 0);
    want.Instrument("Clavinet", 0);
    want.Instrument("Grand", 1);
    want.Instrument("EOI", 2);
    // With "Drums" gone, the start indices close up: two generators and one modulator for each
    // kept instrument, ending at 4 and 2.
    Font::Bag(&want.ibag, 0, 0);
    Font::Bag(&want.ibag, 2, 1);
    Font::Bag(&want.ibag, 4, 2);
    Font::Mod(&want.imod, 0x0100);
    Font::Mod(&want.imod, 0x0102);
    Font::Mod(&want.imod, 0);
    // Sample numbers stay 10 and 12, because the header list is kept whole and nothing in it
    // moves.
    for (unsigned sample : {10u, 12u}) {
        Font::Gen(&want.igen, kKeyRange, 0x7F00);
        Font::Gen(&want.igen, kSample, sample);
    }
    Font::Gen(&want.igen, 0, 0);
    want.shdr = font.shdr;
    Bytes expected = {'L', 'I', 'S', 'T', 0, 0, 0, 0, 'p', 'd', 't', 'a'};
    const Bytes wantBody = want.Body();
    expected.insert(expected.end(), wantBody.begin(), wantBody.end());
    // The LIST size counts the four letters "pdta" as well as the body, but not its own eight
    // header bytes.
    const auto size = static_cast<uint32_t>(wantBody.size() + 4);
    for (int i = 0; i < 4; ++i)
        expected[4 + i] = static_cast<uint8_t>(size >> (8 * i));
    EXPECT_EQ(*list, expected);
}

TEST(PresetData, RefusesDataNotLaidOutAsAFontsPresetData) {
    SongPresets keep;
    keep.programs[5] = true;
    struct Case {
        const char* what;
        void (*damage)(Font*);
    } cases[] = {
        {"nothing changed (the case that must succeed)", [](Font*) {}},
        {"a zone list out of order", [](Font* f) { f->phdr[38 + 24] = 4; }},
        {"an instrument beyond the list", [](Font* f) { f->pgen[4 + 2] = 9; }},
        {"a generator index beyond the list", [](Font* f) { f->pbag[16] = 40; }},
        {"a record cut short", [](Font* f) { f->inst.pop_back(); }},
        {"no sample headers", [](Font* f) { f->shdr.clear(); }},
    };
    for (const Case& c : cases) {
        Font font = ThreePresets();
        c.damage(&font);
        const Bytes body = font.Body();
        // Only the first row, told by its function pointer, may succeed. It shows that the
        // refusals come from the damage and not from the font itself.
        EXPECT_EQ(platform::RebuildPresetData(body.data(), body.size(), keep).has_value(),
                  c.damage == cases[0].damage)
            << c.what;
    }
    SongPresets none;
    none.percussion = false;
    Font noDefault = ThreePresets();
    noDefault.phdr[20] = 1;  // "Piano" becomes program 1: nothing the song selects is left
    const Bytes body = noDefault.Body();
    EXPECT_FALSE(platform::RebuildPresetData(body.data(), body.size(), none).has_value());
}

}  // namespace
