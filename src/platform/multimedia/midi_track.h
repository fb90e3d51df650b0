// The events of one track of a Standard MIDI File, read in order: delta times, running status,
// meta events, system-exclusive messages and channel messages, up to the end-of-track event.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace platform {

struct MidiEvent {
    uint8_t status = 0;    // 0xFF a meta event, 0xF0 or 0xF7 a system-exclusive message, else a
                           // channel message's status byte
    uint8_t metaType = 0;  // a meta event's type
    const uint8_t* data = nullptr;  // the event's data: one or two bytes for a channel message
    size_t length = 0;
};

enum class TrackRead {
    Whole,    // the end-of-track event or the track's last byte was reached
    Stopped,  // the visitor asked to stop
    Damaged,  // an event runs past the track's end, or data comes without a status
};

// Hands each event of `track` (the body of an "MTrk" chunk) to `visit`, which returns false to
// stop.
TrackRead ReadTrackEvents(const uint8_t* track, size_t size,
                          const std::function<bool(const MidiEvent&)>& visit);

}  // namespace platform
