#include "platform/multimedia/song_level.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/multimedia/midi_track.h"

namespace platform {

namespace {

constexpr uint8_t kTag[] = {0x7D, 'L', 'E', 'V', 'L'};
constexpr size_t kEventData = sizeof kTag + 4;
// What a level may say: an RMS from near silence to full scale, a peak no lower than the RMS and
// at most this far over full scale (the synthesizer's output is not bounded at unit gain).
constexpr double kQuietestSongDb = -90;
constexpr double kLoudestPeakDb = 20;

uint32_t Big32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

double HundredthsDb(const uint8_t* p) {
    return static_cast<int16_t>(static_cast<uint16_t>((p[0] << 8) | p[1])) / 100.0;
}

// Looks through one track's events for the level; stops at anything it cannot follow.
SongLevel FindInTrack(const uint8_t* track, size_t end) {
    SongLevel found;
    ReadTrackEvents(track, end, [&](const MidiEvent& event) {
        if (event.status != 0xFF || event.metaType != 0x7F || event.length != kEventData ||
            std::memcmp(event.data, kTag, sizeof kTag) != 0)
            return true;
        const uint8_t* numbers = event.data + sizeof kTag;
        const double rms = HundredthsDb(numbers);
        const double peak = HundredthsDb(numbers + 2);
        // A level no song can have is taken for damage.
        if (rms >= kQuietestSongDb && rms <= 0 && peak >= rms && peak <= kLoudestPeakDb)
            found = SongLevel{true, rms, peak};
        return false;
    });
    return found;
}

}  // namespace

SongLevel ReadSongLevel(const uint8_t* bytes, size_t size) {
    if (size < 14 || std::memcmp(bytes, "MThd", 4) != 0)
        return SongLevel{};
    // The first track after the header, wherever other chunks put it.
    size_t pos = 0;
    while (size - pos >= 8) {
        const uint64_t length = Big32(bytes + pos + 4);
        if (length > size - pos - 8)
            break;
        if (pos > 0 && std::memcmp(bytes + pos, "MTrk", 4) == 0)
            return FindInTrack(bytes + pos + 8, static_cast<size_t>(length));
        pos += 8 + static_cast<size_t>(length);
    }
    return SongLevel{};
}

double SongGain(const SongLevel& level) {
    if (!level.known)
        return kUnknownSongGain;
    const double db = std::min(kMusicRmsDb - level.rmsDb, kMusicPeakDb - level.peakDb);
    return std::clamp(std::pow(10.0, db / 20.0), 0.0, kLargestSongGain);
}

std::vector<uint8_t> SongLevelEvent(double rmsDb, double peakDb) {
    std::vector<uint8_t> event;
    event.reserve(3 + kEventData);
    for (uint8_t byte : {uint8_t{0xFF}, uint8_t{0x7F}, static_cast<uint8_t>(kEventData)})
        event.push_back(byte);
    for (uint8_t byte : kTag)
        event.push_back(byte);
    for (double db : {rmsDb, peakDb}) {
        const long hundredths = std::clamp(std::lround(db * 100), -32768L, 32767L);
        const auto bits = static_cast<uint16_t>(static_cast<int16_t>(hundredths));
        event.push_back(static_cast<uint8_t>(bits >> 8));
        event.push_back(static_cast<uint8_t>(bits & 0xFF));
    }
    return event;
}

}  // namespace platform
