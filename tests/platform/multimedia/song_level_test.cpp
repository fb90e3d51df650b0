// The level a song file carries: read from the first track's sequencer-specific event, the gain
// that follows from it, and what a file without it, or with a damaged one, gets. The sequencer
// hands the device that gain at open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"
#include "platform/multimedia/multimedia.h"
#include "platform/multimedia/song_level.h"
#include "support/sound_files.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Delta 0, then the event's bytes.
Bytes AtStart(const Bytes& event) {
    Bytes out = {0x00};
    out.insert(out.end(), event.begin(), event.end());
    return out;
}

const Bytes kNote = {0x00, 0xC0, 0x00, 0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0};

// A format-0 file whose track starts with `first` and then plays a note.
Bytes SongWith(const Bytes& first) {
    Bytes track = first;
    track.insert(track.end(), kNote.begin(), kNote.end());
    return support::MidiFile(480, track);
}

// The same with a second track appended (the header then says two tracks, format 1).
Bytes WithSecondTrack(Bytes file, const Bytes& events) {
    file[9] = 1;
    file[11] = 2;
    Bytes chunk = {'M', 'T', 'r', 'k', 0, 0, 0, 0};
    Bytes body = events;
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
    const auto length = static_cast<uint32_t>(body.size());
    for (int i = 0; i < 4; ++i)
        chunk[4 + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
    file.insert(file.end(), chunk.begin(), chunk.end());
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// FF 7F 09 7D "LEVL" rms peak, the numbers in hundredths of a dB.
Bytes Event(int rms, int peak) {
    const auto r = static_cast<uint16_t>(static_cast<int16_t>(rms));
    const auto p = static_cast<uint16_t>(static_cast<int16_t>(peak));
    return {0xFF,
            0x7F,
            0x09,
            0x7D,
            'L',
            'E',
            'V',
            'L',
            static_cast<uint8_t>(r >> 8),
            static_cast<uint8_t>(r),
            static_cast<uint8_t>(p >> 8),
            static_cast<uint8_t>(p)};
}

// The title "Fugue" as a track name.
Bytes Title() {
    return {0x00, 0xFF, 0x03, 5, 'F', 'u', 'g', 'u', 'e'};
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct LevelCase {
    const char* name;
    Bytes file;
    bool known;
    double rmsDb;
    double peakDb;
    double gain;
};

class SongLevelCases : public testing::TestWithParam<LevelCase> {};

TEST_P(SongLevelCases, IsReadAndGivesItsGain) {
    const LevelCase& c = GetParam();
    const platform::SongLevel level = platform::ReadSongLevel(c.file.data(), c.file.size());
    EXPECT_EQ(level.known, c.known);
    if (c.known) {
        EXPECT_DOUBLE_EQ(level.rmsDb, c.rmsDb);
        EXPECT_DOUBLE_EQ(level.peakDb, c.peakDb);
    }
    EXPECT_NEAR(platform::SongGain(level), c.gain, 0.001);
}

// The gains: RMS to -16 dBFS unless the peak would pass +4 dBFS, at most 10; 2 when unknown.
INSTANTIATE_TEST_SUITE_P(
    Files, SongLevelCases,
    testing::Values(
        // -30 / -3: +14 dB for the RMS, but the peak allows only +7 dB.
        LevelCase{"PeakLimited", SongWith(AtStart(Event(-3000, -300))), true, -30, -3, 2.2387},
        // -28.5 / -20: +12.5 dB (the peak would allow +24).
        LevelCase{"RmsSetsIt", SongWith(AtStart(Event(-2850, -2000))), true, -28.5, -20, 4.2170},
        // Louder than the music: turned down by 6 dB.
        LevelCase{"TurnedDown", SongWith(AtStart(Event(-1000, -100))), true, -10, -1, 0.5012},
        // -50 / -40 would need +34 dB; FluidSynth gives at most 10 (+20 dB).
        LevelCase{"AtMostTen", SongWith(AtStart(Event(-5000, -4000))), true, -50, -40, 10.0},
        // After the title, in running order with other meta events.
        LevelCase{"AfterOtherEvents", SongWith(Concat({Title(), AtStart(Event(-2200, -900))})),
                  true, -22, -9, 1.9953},
        // Format 1: in the first track (the tempo track), the second holding the notes.
        LevelCase{"FirstOfTwoTracks",
                  WithSecondTrack(support::MidiFile(480, AtStart(Event(-2600, -1500))), kNote),
                  true, -26, -15, 3.1623},
        LevelCase{"NoLevel", SongWith({}), false, 0, 0, 2.0},
        // Only the first track is looked at.
        LevelCase{"OnlyInTheSecondTrack",
                  WithSecondTrack(SongWith({}), AtStart(Event(-2600, -1500))), false, 0, 0, 2.0},
        // Another program's sequencer-specific event of the same length.
        LevelCase{
            "OtherManufacturer",
            SongWith(AtStart({0xFF, 0x7F, 0x09, 0x41, 'L', 'E', 'V', 'L', 0xF5, 0xD4, 0xFA, 0xEC})),
            false, 0, 0, 2.0},
        // The event one byte short: not a level.
        LevelCase{"ShortEvent",
                  SongWith(AtStart({0xFF, 0x7F, 0x08, 0x7D, 'L', 'E', 'V', 'L', 0xF5, 0xD4, 0xFA})),
                  false, 0, 0, 2.0},
        // Numbers no song can have: an RMS above full scale, a peak below the RMS.
        LevelCase{"RmsAboveFullScale", SongWith(AtStart(Event(500, 900))), false, 0, 0, 2.0},
        LevelCase{"PeakBelowRms", SongWith(AtStart(Event(-2000, -3000))), false, 0, 0, 2.0},
        // A meta event whose length runs past the track: nothing is read beyond it.
        LevelCase{"LengthPastTheTrack", SongWith({0x00, 0xFF, 0x01, 0x7F, 'a'}), false, 0, 0, 2.0},
        LevelCase{"NotMidi", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 0, 0}, false,
                  0, 0, 2.0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SongLevel, EventIsWrittenAsItIsRead) {
    EXPECT_EQ(platform::SongLevelEvent(-21.5, -7.25), Event(-2150, -725));
    const Bytes file = SongWith(AtStart(platform::SongLevelEvent(-33.33, -12.01)));
    const platform::SongLevel level = platform::ReadSongLevel(file.data(), file.size());
    ASSERT_TRUE(level.known);
    EXPECT_DOUBLE_EQ(level.rmsDb, -33.33);
    EXPECT_DOUBLE_EQ(level.peakDb, -12.01);
}

// The sequencer reads the level where it checks the file and hands the device its gain.
TEST(SongLevel, SequencerLoadsTheSongAtTheGainOfItsLevel) {
    headless::Install(headless::Options{});
    const std::string dir = fixtures::TempDir();
    const struct {
        const char* name;
        Bytes file;
        double gain;
    } songs[] = {{"A.MID", SongWith(AtStart(Event(-2850, -2000))), 4.2170},
                 {"2.MID", SongWith({}), 2.0}};
    for (const auto& song : songs) {
        const std::string path = fixtures::WriteFile(dir, song.name, song.file);
        MCI_OPEN_PARMS open;
        open.lpstrDeviceType = "sequencer";
        open.lpstrElementName = path.c_str();
        ASSERT_EQ(mciSendCommand(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_ELEMENT | MCI_OPEN_TYPE, &open),
                  0u);
        EXPECT_NEAR(headless::LastSongGain(), song.gain, 0.001) << song.name;
        ASSERT_EQ(mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, nullptr), 0u);
    }
    fixtures::RemoveDir(dir);
}

}  // namespace
