/*
 * Walks the track once, front to back, checking that an event's data fits before the visitor sees
 * it. Delta times are decoded only to be skipped, so the visitor learns the order of events, not
 * their timing. Event data points into the caller's buffer and lives no longer than it.
 */
#include "platform/multimedia/midi_track.h"

namespace platform {

namespace {

// A variable-length quantity of at most four bytes; false when the track ends inside it.
bool ReadVariable(const uint8_t* track, size_t end, size_t* at, uint32_t* value) {
    *value = 0;
    for (int i = 0; i < 4; ++i) {
        if (*at >= end)
            return false;
        // Seven bits a byte, high part first: 0x81 0x48 gives 1 * 128 + 72 = 200.
        const uint8_t byte = track[(*at)++];
        *value = (*value << 7) | (byte & 0x7Fu);
        if ((byte & 0x80u) == 0)
            return true;
    }
    return false;
}

}  // namespace

TrackRead ReadTrackEvents(const uint8_t* track, size_t size,
                          const std::function<bool(const MidiEvent&)>& visit) {
    size_t at = 0;
    uint8_t status = 0;
    uint32_t value = 0;
    while (at < size) {
        if (!ReadVariable(track, size, &at, &value) || at >= size)
            return TrackRead::Damaged;
        if ((track[at] & 0x80u) != 0)
            status = track[at++];
        MidiEvent event;
        event.status = status;
        if (status == 0xFF) {
            if (at >= size)
                return TrackRead::Damaged;
            event.metaType = track[at++];
            // A meta event ends running status, so the next event must bring its own status byte.
            status = 0;
        } else if (status == 0xF0 || status == 0xF7) {
            status = 0;
        } else if (status < 0x80 || status > 0xF0) {
            return TrackRead::Damaged;  // data without a status, or no event a file may hold
        }
        if (event.status >= 0xF0) {
            // Comparing with the bytes left, rather than adding to `at`, cannot overflow.
            if (!ReadVariable(track, size, &at, &value) || value > size - at)
                return TrackRead::Damaged;
            event.length = value;
        } else {
            const unsigned kind = event.status & 0xF0u;
            event.length = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
            if (event.length > size - at)
                return TrackRead::Damaged;
        }
        event.data = track + at;
        at += event.length;
        if (!visit(event))
            return TrackRead::Stopped;
        // Tested after the visit, so the visitor gets this event too.
        if (event.status == 0xFF && event.metaType == 0x2F)
            return TrackRead::Whole;  // the end of the track
    }
    return TrackRead::Whole;
}

}  // namespace platform
