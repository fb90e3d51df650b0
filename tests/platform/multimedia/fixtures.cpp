/*
 * Builds small sound and music files as bytes in memory and hands them to tests as they are, as
 * files in a scratch folder, or as a global memory block. A song starts as a list of timed events,
 * which is flattened into one track and wrapped as a MIDI file at 480 ticks per quarter note; a
 * tone is sampled from a sine and wrapped as a WAV image. Put16 and Put32 overwrite bytes that are
 * already there, so the buffer has to be grown first.
 */
#include "fixtures.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

// Relative, so that the programs outside the test folders that build this file find them too.
#include "../../support/scratch_folder.h"
#include "../../support/sound_files.h"

namespace fixtures {

namespace {

// Seven bits go in each byte, the highest group first, with the top bit set on all but the last
// byte. A delta of 480 is 3 * 128 + 96, so it becomes 0x83 0x60.
void AppendVarLen(Bytes& out, uint32_t v) {
    // Five groups of seven bits hold 35 bits, enough for a 32-bit value.
    uint8_t groups[5];
    int n = 0;
    // The test comes last so that a delta of zero still yields one byte, 0x00.
    do {
        groups[n++] = v & 0x7F;
        v >>= 7;
    } while (v != 0);
    // The body sees n already lowered, so n is 0 at the last group and its top bit stays clear.
    while (n-- > 0)
        out.push_back(static_cast<uint8_t>(groups[n] | (n > 0 ? 0x80 : 0)));
}

struct Event {
    // Ticks since the previous event in the list; 0 means at the same moment.
    uint32_t delta;
    std::vector<uint8_t> bytes;
};

Bytes Midi(const std::vector<Event>& events) {
    Bytes track;
    for (const Event& e : events) {
        AppendVarLen(track, e.delta);
        track.insert(track.end(), e.bytes.begin(), e.bytes.end());
    }
    return support::MidiFile(480, track);
}

}  // namespace

Bytes ToneWav(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t frames, double hz,
              double amplitude) {
    Bytes samples;
    for (uint32_t i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2 * 3.14159265358979 * hz * i / rate);
        for (uint16_t c = 0; c < channels; ++c) {
            if (bits == 8) {
                // 8-bit WAV samples are unsigned around 128, so an amplitude of 1 spans 1 to 255.
                samples.push_back(static_cast<uint8_t>(128 + std::lround(v * 127)));
            } else {
                // Depths other than 8 are written as two signed bytes, low byte first; the default
                // amplitude of 0.3 peaks at 9830.
                support::PutLittle(
                    samples, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))),
                    2);
            }
        }
    }
    return support::WavImage(rate, channels, bits, samples);
}

Bytes SoundFontOutline(const std::vector<std::string>& lists) {
    Bytes out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 's', 'f', 'b', 'k'};
    for (const std::string& type : lists) {
        // The 12 counts the four-letter list type and the eight header bytes of its empty chunk,
        // so a type must have four characters.
        out.insert(out.end(), {'L', 'I', 'S', 'T', 12, 0, 0, 0});
        out.insert(out.end(), type.begin(), type.end());
        out.insert(out.end(), {'n', 'o', 'n', 'e', 0, 0, 0, 0});
    }
    // The RIFF size leaves out its own tag and size field: three lists make 12 + 3 * 20 = 72
    // bytes, stored as 64.
    Put32(out, 4, static_cast<uint32_t>(out.size() - 8));
    return out;
}

Bytes ChordMidi(int quarters) {
    const uint32_t length = 480u * static_cast<uint32_t>(quarters);
    // The first note-off carries the whole length and the others follow at delta 0, so the three
    // notes end together.
    return Midi({{0, {0xC0, 0x00}},
                 {0, {0x90, 60, 110}},
                 {0, {0x90, 64, 110}},
                 {0, {0x90, 67, 110}},
                 {length, {0x80, 60, 0}},
                 {0, {0x80, 64, 0}},
                 {0, {0x80, 67, 0}}});
}

Bytes LoudChordMidi(int quarters) {
    // The event's length byte of 9 covers 0x7D, the four letters and two levels; -5000 is stored
    // as 0xEC78 and -4000 as 0xF060.
    const uint32_t length = 480u * static_cast<uint32_t>(quarters);
    // The level event: RMS -50 dBFS, peak -40 dBFS (hundredths of a dB, 16-bit big-endian).
    return Midi({{0, {0xFF, 0x7F, 0x09, 0x7D, 'L', 'E', 'V', 'L', 0xEC, 0x78, 0xF0, 0x60}},
                 {0, {0xC0, 0x00}},
                 {0, {0x90, 48, 127}},
                 {0, {0x90, 60, 127}},
                 {0, {0x90, 64, 127}},
                 {0, {0x90, 67, 127}},
                 {length, {0x80, 48, 0}},
                 {0, {0x80, 60, 0}},
                 {0, {0x80, 64, 0}},
                 {0, {0x80, 67, 0}}});
}

Bytes BusyMidi(int seconds) {
    std::vector<Event> events = {{0, {0xC0, 0x00}}, {0, {0xC1, 48}}};
    const int notes[] = {60, 62, 64, 65, 67, 69, 71, 72};
    // Eighth notes (240 ticks at 120 bpm: four a second) with a three-note chord under each.
    for (int i = 0; i < seconds * 4; ++i) {
        // The melody moves with every eighth note, an octave above the table; the bass, an octave
        // below it, moves every fourth, which is once a second.
        const uint8_t melody = static_cast<uint8_t>(notes[i % 8] + 12);
        const uint8_t bass = static_cast<uint8_t>(notes[(i / 4) % 8] - 12);
        events.push_back({0, {0x90, melody, 100}});
        events.push_back({0, {0x91, bass, 80}});
        events.push_back({0, {0x91, static_cast<uint8_t>(bass + 4), 80}});
        events.push_back({0, {0x91, static_cast<uint8_t>(bass + 7), 80}});
        // This is the one delta in a step that isn't zero, so the step lasts 240 ticks and its
        // four notes stop before the next ones start.
        events.push_back({240, {0x80, melody, 0}});
        events.push_back({0, {0x81, bass, 0}});
        events.push_back({0, {0x81, static_cast<uint8_t>(bass + 4), 0}});
        events.push_back({0, {0x81, static_cast<uint8_t>(bass + 7), 0}});
    }
    return Midi(events);
}

void Put16(Bytes& out, size_t at, uint16_t value) {
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}
void Put32(Bytes& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::string TempDir() {
    const std::filesystem::path dir = support::MakeTempFolder("sound");
    // The fallback lacks the prefix that RemoveDir asks for, so /tmp itself is never deleted.
    return dir.empty() ? "/tmp" : dir.string();
}

void RemoveDir(const std::string& dir) {
    // With an error code remove_all reports a failure instead of throwing, so a folder that is
    // already gone does no harm.
    std::error_code ignored;
    if (dir.rfind("/tmp/kelvane-sound-", 0) == 0)
        std::filesystem::remove_all(dir, ignored);
}

std::string WriteFile(const std::string& dir, const std::string& name, const Bytes& bytes) {
    const std::string path = dir + "/" + name;
    support::WriteBytes(path, bytes);
    return path;
}

HGLOBAL ToGlobal(const Bytes& bytes) {
    // The caller owns the block and releases it with GlobalFree.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
    if (block == nullptr)
        return nullptr;
    void* address = GlobalLock(block);
    std::memcpy(address, bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

}  // namespace fixtures
