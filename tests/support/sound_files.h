// Small sound and music files made in the test: WAV images around given samples and one-track
// Standard MIDI Files, and reading and writing whole files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace support {

using Bytes = std::vector<uint8_t>;

// Appends `value` as `size` bytes, least significant first.
inline void PutLittle(Bytes& out, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// Appends `value` as four bytes, most significant first.
inline void PutBig32(Bytes& out, uint32_t value) {
    for (int i = 3; i >= 0; --i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

inline void PutTag(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(tag[i]));
    }
}

// A PCM WAV image holding `samples` (already in the format's byte order).
inline Bytes WavImage(uint32_t rate, uint16_t channels, uint16_t bits, const Bytes& samples) {
    const uint32_t frameBytes = channels * (bits / 8u);
    const auto dataBytes = static_cast<uint32_t>(samples.size());
    Bytes out;
    PutTag(out, "RIFF");
    PutLittle(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittle(out, 16, 4);
    PutLittle(out, 1, 2);  // PCM
    PutLittle(out, channels, 2);
    PutLittle(out, rate, 4);
    PutLittle(out, rate * frameBytes, 4);  // bytes per second
    PutLittle(out, frameBytes, 2);         // block align
    PutLittle(out, bits, 2);
    PutTag(out, "data");
    PutLittle(out, dataBytes, 4);
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}

// `ms` milliseconds of 8-bit mono silence.
inline Bytes SilentWav(uint32_t rate, uint32_t ms) {
    return WavImage(rate, 1, 8, Bytes(rate * ms / 1000, 0x80));
}

// A format-0 Standard MIDI File with one track of `events` (delta times included), ended by the
// end-of-track event; `division` ticks a quarter note.
inline Bytes MidiFile(uint16_t division, const Bytes& events) {
    const Bytes endOfTrack = {0x00, 0xFF, 0x2F, 0x00};
    Bytes out;
    PutTag(out, "MThd");
    PutBig32(out, 6);
    PutBig32(out, 1);  // format 0, one track
    out.push_back(static_cast<uint8_t>(division >> 8));
    out.push_back(static_cast<uint8_t>(division));
    PutTag(out, "MTrk");
    PutBig32(out, static_cast<uint32_t>(events.size() + endOfTrack.size()));
    out.insert(out.end(), events.begin(), events.end());
    out.insert(out.end(), endOfTrack.begin(), endOfTrack.end());
    return out;
}

// One middle C a quarter note long, 96 ticks a quarter.
inline Bytes OneNoteMidi() {
    return MidiFile(96, {0x00, 0x90, 60, 64, 96, 0x80, 60, 0});
}

// Whether the whole file was written.
inline bool WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return out.good();
}

// The whole file; empty when it cannot be read.
inline Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace support
