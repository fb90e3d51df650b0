#include "platform/multimedia/song_level.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

// A variable-length quantity of at most four bytes; false when the track ends inside it.
bool ReadLength(const uint8_t* track, size_t end, size_t* at, uint32_t* value) {
    *value = 0;
    for (int i = 0; i < 4; ++i) {
        if (*at >= end)
            return false;
        const uint8_t byte = track[(*at)++];
        *value = (*value << 7) | (byte & 0x7Fu);
        if ((byte & 0x80u) == 0)
            return true;
    }
    return false;
}

// Looks through one track's events for the level; stops at anything it cannot follow.
SongLevel FindInTrack(const uint8_t* track, size_t end) {
    size_t at = 0;
    uint8_t status = 0;
    uint32_t value = 0;
    while (at < end) {
        if (!ReadLength(track, end, &at, &value) || at >= end)
            break;
        if (track[at] & 0x80u)
            status = track[at++];
        if (status == 0xFF) {
            if (at >= end)
                break;
            const uint8_t type = track[at++];
            if (!ReadLength(track, end, &at, &value) || value > end - at)
                break;
            if (type == 0x7F && value == kEventData &&
                std::memcmp(track + at, kTag, sizeof kTag) == 0) {
                const uint8_t* numbers = track + at + sizeof kTag;
                const double rms = HundredthsDb(numbers);
                const double peak = HundredthsDb(numbers + 2);
                // A level no song can have is taken for damage.
                if (rms < kQuietestSongDb || rms > 0 || peak < rms || peak > kLoudestPeakDb)
                    return SongLevel{};
                return SongLevel{true, rms, peak};
            }
            if (type == 0x2F)
                break;  // end of track
            at += value;
            status = 0;
        } else if (status == 0xF0 || status == 0xF7) {
            if (!ReadLength(track, end, &at, &value) || value > end - at)
                break;
            at += value;
            status = 0;
        } else if (status >= 0x80) {
            const auto kind = static_cast<uint8_t>(status & 0xF0u);
            at += kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        } else {
            break;  // data without a status
        }
    }
    return SongLevel{};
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
