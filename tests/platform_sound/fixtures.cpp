/*
 * Builds small WAV and MIDI files in memory, byte by byte, and hands them on as files or global
 * memory blocks. Numbers are appended low byte first for WAV and high byte first for MIDI,
 * whatever the byte order of the machine. Put16 and Put32 overwrite bytes in a finished image, so
 * a test can alter single header fields.
 */
#include "fixtures.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fixtures {

namespace {

// The tag needs at least four characters; its terminator is not written.
void Append(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}
void Append32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Append16(Bytes& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void AppendBig32(Bytes& out, uint32_t v) {
    for (int i = 3; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// MIDI's variable-length number: seven bits a byte, highest group first, with the top bit set on
// all but the last byte. 480 splits into 0x60 and 0x03 and is written as 0x83 0x60. Five groups
// hold any 32-bit value, and zero still gives one byte.
void AppendVarLen(Bytes& out, uint32_t v) {
    uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = v & 0x7F;
        v >>= 7;
    } while (v != 0);
    // The test lowers n before the body runs, so n is the index of the current group and reaches 0
    // at the last byte.
    while (n-- > 0)
        out.push_back(static_cast<uint8_t>(groups[n] | (n > 0 ? 0x80 : 0)));
}

struct Event {
    uint32_t delta;
    std::vector<uint8_t> bytes;
};

Bytes Midi(const std::vector<Event>& events) {
    Bytes track;
    for (const Event& e : events) {
        AppendVarLen(track, e.delta);
        track.insert(track.end(), e.bytes.begin(), e.bytes.end());
    }
    // The end-of-track event needs a delta time like any other. The track is built before the
    // header because its chunk states the length, this event included.
    AppendVarLen(track, 0);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});
    Bytes out;
    Append(out, "MThd");
    AppendBig32(out, 6);
    out.insert(out.end(), {0, 0, 0, 1, 0x01, 0xE0});  // format 0, one track, 480 per quarter
    Append(out, "MTrk");
    AppendBig32(out, static_cast<uint32_t>(track.size()));
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

}  // namespace

Bytes ToneWav(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t frames, double hz,
              double amplitude) {
    const uint32_t frameBytes = channels * (bits / 8u);
    const uint32_t dataBytes = frames * frameBytes;
    Bytes out;
    Append(out, "RIFF");
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data chunk's header, then the samples.
    Append32(out, 36 + dataBytes);
    Append(out, "WAVE");
    Append(out, "fmt ");
    Append32(out, 16);
    Append16(out, 1);
    Append16(out, channels);
    Append32(out, rate);
    Append32(out, rate * frameBytes);
    Append16(out, static_cast<uint16_t>(frameBytes));
    Append16(out, bits);
    Append(out, "data");
    Append32(out, dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        const double v = amplitude * std::sin(2 * 3.14159265358979 * hz * i / rate);
        for (uint16_t c = 0; c < channels; ++c) {
            if (bits == 8) {
                // Eight-bit samples are unsigned around 128, so an amplitude of 1 spans 1 to 255;
                // sixteen-bit ones are signed around 0. Keep the amplitude within 1, or the casts
                // wrap.
                out.push_back(static_cast<uint8_t>(128 + std::lround(v * 127)));
            } else {
                Append16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767))));
            }
        }
    }
    return out;
}

Bytes ChordMidi(int quarters) {
    const uint32_t length = 480u * static_cast<uint32_t>(quarters);
    // Times are relative to the previous event, so only the first note-off carries the length and
    // the other two follow at the same moment.
    return Midi({{0, {0xC0, 0x00}},
                 {0, {0x90, 60, 110}},
                 {0, {0x90, 64, 110}},
                 {0, {0x90, 67, 110}},
                 {length, {0x80, 60, 0}},
                 {0, {0x80, 64, 0}},
                 {0, {0x80, 67, 0}}});
}

Bytes BusyMidi(int seconds) {
    std::vector<Event> events = {{0, {0xC0, 0x00}}, {0, {0xC1, 48}}};
    const int notes[] = {60, 62, 64, 65, 67, 69, 71, 72};
    // Eighth notes (240 ticks at 120 bpm: four a second) with a three-note chord under each.
    for (int i = 0; i < seconds * 4; ++i) {
        // The melody moves on with each eighth note, the chord once in four. For i = 5 the melody
        // is 69 + 12 = 81 and the chord starts at 62 - 12 = 50.
        const uint8_t melody = static_cast<uint8_t>(notes[i % 8] + 12);
        const uint8_t bass = static_cast<uint8_t>(notes[(i / 4) % 8] - 12);
        events.push_back({0, {0x90, melody, 100}});
        events.push_back({0, {0x91, bass, 80}});
        events.push_back({0, {0x91, static_cast<uint8_t>(bass + 4), 80}});
        events.push_back({0, {0x91, static_cast<uint8_t>(bass + 7), 80}});
        events.push_back({240, {0x80, melody, 0}});
        events.push_back({0, {0x81, bass, 0}});
        events.push_back({0, {0x81, static_cast<uint8_t>(bass + 4), 0}});
        events.push_back({0, {0x81, static_cast<uint8_t>(bass + 7), 0}});
    }
    return Midi(events);
}

// The bytes must exist already: nothing is grown, and the index is not checked.
void Put16(Bytes& out, size_t at, uint16_t value) {
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}
void Put32(Bytes& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

std::string TempDir() {
    // mkdtemp writes the final name into this array, so it cannot be a string literal.
    char pattern[] = "/tmp/kelvane-sound-XXXXXX";
    const char* dir = mkdtemp(pattern);
    return dir != nullptr ? dir : "/tmp";
}

void RemoveDir(const std::string& dir) {
    std::error_code ignored;
    // The prefix test keeps TempDir's fallback, plain /tmp, from being deleted.
    if (dir.rfind("/tmp/kelvane-sound-", 0) == 0)
        std::filesystem::remove_all(dir, ignored);
}

std::string WriteFile(const std::string& dir, const std::string& name, const Bytes& bytes) {
    const std::string path = dir + "/" + name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The block is not freed here; the handle passes to the caller. A moveable block has to be locked
// to get an address for the copy.
HGLOBAL ToGlobal(const Bytes& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
    if (block == nullptr)
        return nullptr;
    void* address = GlobalLock(block);
    std::memcpy(address, bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

}  // namespace fixtures
