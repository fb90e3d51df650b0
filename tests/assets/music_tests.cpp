// The six songs: Standard MIDI Files that parse chunk by chunk and event by event, with notes
// in them, and that last close to their time in the song table (the player changes songs by
// that clock alone, so a short file leaves silence and a long one is cut off).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>

#include "assets/asset_file.h"

namespace {

using asset_file::Be;
using asset_file::Bytes;
using asset_file::Tag;

// `tableSeconds` is the length the test holds the file to, within a tenth either way.
struct Song {
    const char* file;
    int tableSeconds;
};

// When `ok` is false the counts cover just the part read before the error, so check `ok` before
// using them.
struct Parsed {
    bool ok = true;
    std::string error;
    int format = -1, tracks = 0, division = 0, noteOns = 0, tracksWithNotes = 0;
    // Where the longest track ends, in ticks from the start.
    std::uint64_t endTick = 0;
    std::map<std::uint64_t, std::uint32_t> tempos;  // tick -> microseconds per quarter

    // Adds up the stretches between tempo changes, each at the tempo in force before the change;
    // the map hands them over in tick order. With 480 ticks per quarter, 960 ticks at 500000 give
    // 960 * 500000 / 480 / 1e6 = 1 s. Needs a nonzero `division`, which a successful Parse
    // ensures.
    double Seconds() const {
        double seconds = 0;
        std::uint64_t tick = 0;
        std::uint32_t usPerQuarter = 500000;  // the default tempo of 120
        for (auto [at, value] : tempos) {
            // A change at or after the end adds no time, and taking it would let `tick` pass
            // `endTick`, so the unsigned subtraction below would wrap.
            if (at >= endTick)
                break;
            seconds += static_cast<double>(at - tick) * usPerQuarter / division / 1e6;
            tick = at;
            usPerQuarter = value;
        }
        return seconds + static_cast<double>(endTick - tick) * usPerQuarter / division / 1e6;
    }
};

// Each byte gives seven bits, highest first, and its high bit says that another follows: 0x87 0x40
// is 7 * 128 + 64 = 960. `at` moves on even when the read fails.
bool ReadVarLen(const Bytes& b, std::size_t& at, std::size_t end, std::uint32_t& value) {
    value = 0;
    // Four bytes hold 28 bits, so `value` cannot overflow; a fourth byte that still asks for
    // another is refused.
    for (int i = 0; i < 4; ++i) {
        if (at >= end)
            return false;
        std::uint8_t byte = b[at++];
        value = (value << 7) | (byte & 0x7F);
        if (!(byte & 0x80))
            return true;
    }
    return false;
}

// Stops at the first error. Each track is walked event by event, and both its declared length and
// its end-of-track event must agree on where it ends.
Parsed Parse(const Bytes& b) {
    Parsed p;
    // Returns a copy of `p`, so one `return fail(...)` both records the reason and leaves Parse.
    auto fail = [&p](std::string why) {
        p.ok = false;
        p.error = std::move(why);
        return p;
    };
    // An empty or short file fails here, since the readers give short tags and zeros past the end.
    if (Tag(b, 0) != "MThd" || Be(b, 4, 4) != 6)
        return fail("no MThd header of length 6");
    p.format = static_cast<int>(Be(b, 8, 2));
    p.tracks = static_cast<int>(Be(b, 10, 2));
    p.division = static_cast<int>(Be(b, 12, 2));
    // A set high bit means time-code timing, which Seconds cannot reckon with; refusing zero keeps
    // its division valid.
    if (p.division <= 0 || p.division & 0x8000)
        return fail("division is not ticks per quarter");
    std::size_t at = 14;
    for (int t = 0; t < p.tracks; ++t) {
        if (Tag(b, at) != "MTrk")
            return fail("track " + std::to_string(t) + " has no MTrk");
        // The length leaves out the chunk's own eight bytes of tag and size. Once `end` is known
        // to lie within the file, it bounds the direct reads of `b` below.
        std::size_t end = at + 8 + Be(b, at + 4, 4);
        if (end > b.size())
            return fail("track " + std::to_string(t) + " runs past the end");
        at += 8;
        std::uint64_t tick = 0;
        // Running status does not carry over from one track to the next.
        std::uint8_t status = 0;
        int notes = 0;
        bool ended = false;
        while (at < end && !ended) {
            std::uint32_t delta;
            if (!ReadVarLen(b, at, end, delta))
                return fail("bad delta time");
            tick += delta;
            if (at >= end)
                return fail("event cut off");
            // A byte with the high bit clear is already data for a repeat of the last channel
            // event, so `at` stays on it.
            if (b[at] & 0x80)
                status = b[at++];
            else if (!status)
                return fail("running status with no status");
            if (status == 0xFF) {
                if (at >= end)
                    return fail("meta event cut off");
                std::uint8_t type = b[at++];
                std::uint32_t length;
                if (!ReadVarLen(b, at, end, length) || at + length > end)
                    return fail("bad meta length");
                // Ticks are absolute, so the changes of all tracks share one map; a later one at
                // the same tick replaces the earlier.
                if (type == 0x51 && length == 3)
                    p.tempos[tick] = Be(b, at, 3);
                // The length is still skipped below, so `at` lands just behind the event for the
                // check against `end`.
                if (type == 0x2F)
                    ended = true;
                at += length;
                // Meta and sysex events cancel running status: the next event must bring its own
                // status byte.
                status = 0;
            } else if (status == 0xF0 || status == 0xF7) {
                std::uint32_t length;
                if (!ReadVarLen(b, at, end, length) || at + length > end)
                    return fail("bad sysex length");
                at += length;
                status = 0;
            } else {
                int kind = status & 0xF0;
                // Program change and channel pressure carry one data byte, the other channel
                // messages two.
                int dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
                if (at + dataBytes > end)
                    return fail("channel event cut off");
                for (int i = 0; i < dataBytes; ++i)
                    if (b[at + i] & 0x80)
                        return fail("data byte with the high bit set");
                // A note-on with velocity 0 is a note-off by the MIDI standard, so it is not
                // counted.
                if (kind == 0x90 && b[at + 1] > 0)
                    ++notes;
                at += dataBytes;
            }
        }
        // Fails both when the bytes run out before the end event and when bytes follow it.
        if (!ended || at != end)
            return fail("track " + std::to_string(t) + " does not end with its end-of-track event");
        // Tracks sound together, so the longest one sets the end; their lengths are not added.
        p.endTick = std::max(p.endTick, tick);
        p.noteOns += notes;
        p.tracksWithNotes += notes ? 1 : 0;
    }
    if (at != b.size())
        return fail("bytes after the last track");
    return p;
}

// GoogleTest finds this by argument type and names the file in its messages.
void PrintTo(const Song& s, std::ostream* os) {
    *os << s.file;
}

class SongFile : public testing::TestWithParam<Song> {};

TEST_P(SongFile, ParsesHasNotesAndLastsCloseToItsTableTime) {
    const Song& s = GetParam();
    Bytes b = asset_file::Read(std::string("assets/") + s.file);
    ASSERT_FALSE(b.empty()) << s.file;
    Parsed p = Parse(b);
    ASSERT_TRUE(p.ok) << s.file << ": " << p.error;
    EXPECT_TRUE(p.format == 0 || p.format == 1);
    if (p.format == 0) {
        EXPECT_EQ(p.tracks, 1);
    }
    EXPECT_GE(p.tracksWithNotes, 1);
    EXPECT_GT(p.noteOns, 500) << "a piece of several minutes has many notes";
    EXPECT_FALSE(p.tempos.empty());
    // For a table time of 365 s the tolerance is 36.5 s, so 328.5 s to 401.5 s passes.
    EXPECT_NEAR(p.Seconds(), s.tableSeconds, 0.1 * s.tableSeconds) << s.file;
}

INSTANTIATE_TEST_SUITE_P(Assets, SongFile,
                         testing::Values(Song{"A.MID", 365}, Song{"2.MID", 530},
                                         Song{"BNEW.MID", 215}, Song{"8.MID", 928},
                                         Song{"1.MID", 180}, Song{"5.MID", 475}),
                         [](const testing::TestParamInfo<Song>& test) {
                             // Test names take letters, digits and underscores, so the extension
                             // goes: "A.MID" becomes "song_A".
                             std::string n = test.param.file;
                             return "song_" + n.substr(0, n.find('.'));
                         });

// The duration reckoning itself, on a small file built here: 960 ticks at 120 bpm (1 s), a
// tempo change to 60 bpm, 480 more ticks (1 s).
TEST(SongDuration, FollowsTheTempoChanges) {
    // Format 0, one track, 0x01E0 = 480 ticks per quarter.
    Bytes b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0};
    Bytes track = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,        // 120 bpm
                   0x00, 0x90, 60,   100,                           // note on
                   0x87, 0x40, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,  // at 960: 60 bpm
                   0x83, 0x60, 0x80, 60,   0,                       // at 1440: note off
                   0x00, 0xFF, 0x2F, 0x00};
    // The length is written into the last byte alone, so the track must stay under 256 bytes.
    Bytes header = {'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(track.size())};
    b.insert(b.end(), header.begin(), header.end());
    b.insert(b.end(), track.begin(), track.end());
    Parsed p = Parse(b);
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.noteOns, 1);
    EXPECT_EQ(p.endTick, 1440u);
    EXPECT_DOUBLE_EQ(p.Seconds(), 2.0);
    b.pop_back();  // a cut-off track is refused
    EXPECT_FALSE(Parse(b).ok);
}

}  // namespace
