// The MIDI sequencer on the headless device: open, play and close, the checks of the file, and the
// code of every failure.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fixtures.h"
#include "platform/core/core.h"
#include "platform/headless/headless.h"
#include "platform/multimedia/multimedia.h"
#include "platform/multimedia/sequencer.h"

namespace {

using fixtures::Bytes;

// Every test gets a newly installed headless device, a folder of its own and one playable song in
// it.
class Sequencer : public testing::Test {
  protected:
    void SetUp() override {
        headless::Options options;
        // A known start that isn't zero lets the tests compare recorded ticks exactly.
        options.startTick = 7000;
        headless::Install(options);
        dir = fixtures::TempDir();
        song = fixtures::WriteFile(dir, "A.MID", fixtures::ChordMidi());
    }
    // This also runs when an ASSERT ends the body early, so the folder is removed after a failed
    // test too.
    void TearDown() override { fixtures::RemoveDir(dir); }
    // The game's open: device 0, wait + element + type, device type "sequencer".
    MCIERROR Open(const std::string& file, MCI_OPEN_PARMS* params) {
        // The parameter block keeps pointers into the caller's string, which must therefore live
        // as long as the block is used.
        params->lpstrDeviceType = "sequencer";
        params->lpstrElementName = file.c_str();
        return mciSendCommand(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_ELEMENT | MCI_OPEN_TYPE, params);
    }
    std::string dir;
    std::string song;
};

// The clock is moved by hand: open at 7000, play 5 ticks later at 7005, close another 10 later at
// 7015.
TEST_F(Sequencer, OpenPlayCloseAreRecordedInOrder) {
    MCI_OPEN_PARMS open;
    ASSERT_EQ(Open(song, &open), 0u);
    EXPECT_NE(open.wDeviceID, 0);
    headless::AdvanceTicks(5);
    MCI_PLAY_PARMS play;
    play.dwCallback = 0x1234;
    ASSERT_EQ(mciSendCommand(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, &play), 0u);
    EXPECT_EQ(headless::Ticks(), 7005u) << "play returns at once";
    EXPECT_TRUE(platform::SequencerPlaying());
    headless::AdvanceTicks(10);
    ASSERT_EQ(mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, nullptr), 0u);
    EXPECT_FALSE(platform::SequencerPlaying());

    const auto& records = headless::MciCommands();
    // An ASSERT, because the loop below indexes three records.
    ASSERT_EQ(records.size(), 3u);
    const UINT messages[] = {MCI_OPEN, MCI_PLAY, MCI_CLOSE};
    const uint32_t ticks[] = {7000, 7005, 7015};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i].message, messages[i]);
        // Play and close name no file themselves, so their records must take the element from the
        // open device.
        EXPECT_EQ(records[i].element, song);
        EXPECT_EQ(records[i].result, 0u);
        EXPECT_EQ(records[i].tick, ticks[i]);
    }
}

// The broken files are made first, then a table pairs each one, and each wrong set of parameters,
// with the code its open must return.
TEST_F(Sequencer, OpenFailuresHaveTheirOwnCodes) {
    // A valid WAV image under a MIDI name shows that the content decides, not the extension.
    const std::string notMidi =
        fixtures::WriteFile(dir, "2.MID", fixtures::ToneWav(8000, 1, 8, 80));
    // The header declares 2 bytes of data and holds them, but a MIDI header needs 6.
    Bytes shortHeader = {'M', 'T', 'h', 'd', 0, 0, 0, 2, 0, 0};
    const std::string badHeader = fixtures::WriteFile(dir, "8.MID", shortHeader);
    const std::string cut = fixtures::WriteFile(dir, "1.MID", Bytes{'M', 'T', 'h'});
    const std::string empty = fixtures::WriteFile(dir, "5.MID", Bytes{});
    Bytes cutTrack = fixtures::ChordMidi();
    // The track still declares its full length, so it now runs past the end of the file.
    cutTrack.resize(cutTrack.size() - 3);
    const std::string damaged = fixtures::WriteFile(dir, "damaged.MID", cutTrack);
    const Bytes chord = fixtures::ChordMidi();
    // The first 14 bytes are the tag, the length field and the 6 bytes of header data, so the
    // header is whole and nothing follows it.
    const Bytes headerOnlyBytes(chord.begin(), chord.begin() + 14);
    const std::string headerOnly = fixtures::WriteFile(dir, "header.MID", headerOnlyBytes);
    // A FIFO would hold a plain open for ever, a link to /dev/zero read without end; a song
    // beyond 4 MiB is no song.
    const std::string fifo = dir + "/fifo.MID";
    EXPECT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string zero = dir + "/zero.MID";
    EXPECT_EQ(symlink("/dev/zero", zero.c_str()), 0);
    const std::string huge = fixtures::WriteFile(dir, "huge.MID", fixtures::ChordMidi());
    // Here truncate lengthens the file with zero bytes to 5 MiB, above the limit, while its start
    // remains a valid song.
    EXPECT_EQ(truncate(huge.c_str(), 5L * 1024 * 1024), 0);
    alarm(30);  // a watchdog: an open that blocks fails the test instead of hanging it
    struct Case {
        const char* what;
        std::string file;
        const char* type;
        DWORD flags;
        MCIERROR expected;
    };
    // The flags say which fields count. The last case sets an element name but leaves out its
    // flag, and is refused as if no name were given.
    const DWORD game = MCI_WAIT | MCI_OPEN_ELEMENT | MCI_OPEN_TYPE;
    const Case cases[] = {
        {"missing file", dir + "/BNEW.MID", "sequencer", game, MCIERR_FILE_NOT_FOUND},
        {"missing folder", dir + "/none/BNEW.MID", "sequencer", game, MCIERR_FILE_NOT_FOUND},
        {"a WAV file", notMidi, "sequencer", game, MCIERR_INVALID_FILE},
        {"a header too short", badHeader, "sequencer", game, MCIERR_INVALID_FILE},
        {"cut in the tag", cut, "sequencer", game, MCIERR_INVALID_FILE},
        {"an empty file", empty, "sequencer", game, MCIERR_INVALID_FILE},
        {"a track cut short", damaged, "sequencer", game, MCIERR_MIDI_DAMAGED},
        {"no track", headerOnly, "sequencer", game, MCIERR_MIDI_DAMAGED},
        {"a directory", dir, "sequencer", game, MCIERR_FILE_READ},
        {"a fifo", fifo, "sequencer", game, MCIERR_FILE_READ},
        {"a link to a device", zero, "sequencer", game, MCIERR_FILE_READ},
        {"larger than any song", huge, "sequencer", game, MCIERR_MIDI_DAMAGED},
        {"another device type", song, "waveaudio", game, MCIERR_INVALID_DEVICE_NAME},
        {"no device type", song, nullptr, game, MCIERR_INVALID_DEVICE_NAME},
        {"no element", "", "sequencer", game, MCIERR_MISSING_PARAMETER},
        {"element flag missing", song, "sequencer", MCI_WAIT | MCI_OPEN_TYPE,
         MCIERR_MISSING_PARAMETER},
    };
    for (const Case& c : cases) {
        // A new block for each case, so an id can't carry over from the one before.
        MCI_OPEN_PARMS open;
        open.lpstrDeviceType = c.type;
        open.lpstrElementName = c.file.c_str();
        EXPECT_EQ(mciSendCommand(0, MCI_OPEN, c.flags, &open), c.expected) << c.what;
        EXPECT_EQ(open.wDeviceID, 0) << c.what << ": no device id for a failed open";
        // A failed open is recorded as well, with its code, and the newest record is the last.
        EXPECT_EQ(headless::MciCommands().back().result, c.expected) << c.what;
    }
    // Cancels the watchdog; left running, its signal would end the process during a later test.
    alarm(0);
    EXPECT_EQ(mciSendCommand(0, MCI_OPEN, game, nullptr), MCIERR_NULL_PARAMETER_BLOCK);
    EXPECT_FALSE(platform::SequencerPlaying());
}

// The first open spells the type with a capital letter; the second gives no type and no type flag,
// leaving just the .MID in the file name to go by.
TEST_F(Sequencer, TypeIsMatchedWithoutCaseAndMayComeFromTheExtension) {
    MCI_OPEN_PARMS open;
    open.lpstrDeviceType = "Sequencer";
    open.lpstrElementName = song.c_str();
    ASSERT_EQ(mciSendCommand(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_OPEN_TYPE, &open), 0u);
    // The device has to be closed first, or the second open would fail with MCIERR_DEVICE_OPEN.
    ASSERT_EQ(mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, nullptr), 0u);
    MCI_OPEN_PARMS byExtension;
    byExtension.lpstrElementName = song.c_str();
    EXPECT_EQ(mciSendCommand(0, MCI_OPEN, MCI_OPEN_ELEMENT, &byExtension), 0u);
}

TEST_F(Sequencer, CommandsOnAClosedOrUnknownDeviceFail) {
    MCI_OPEN_PARMS open;
    ASSERT_EQ(Open(song, &open), 0u);
    const MCIDEVICEID id = open.wDeviceID;
    MCI_PLAY_PARMS play;
    // One device is open at a time, so the next number up belongs to none.
    EXPECT_EQ(mciSendCommand(static_cast<MCIDEVICEID>(id + 1), MCI_PLAY, MCI_NOTIFY, &play),
              MCIERR_INVALID_DEVICE_ID);
    // The id is valid here, so the error concerns the command alone, and the close that follows
    // shows that the device stays open after it.
    EXPECT_EQ(mciSendCommand(id, 0x0807 /* stop */, 0, nullptr), MCIERR_UNRECOGNIZED_COMMAND);
    ASSERT_EQ(mciSendCommand(id, MCI_CLOSE, 0, nullptr), 0u);
    EXPECT_EQ(mciSendCommand(id, MCI_PLAY, MCI_NOTIFY, &play), MCIERR_INVALID_DEVICE_ID);
    EXPECT_EQ(mciSendCommand(id, MCI_CLOSE, 0, nullptr), MCIERR_INVALID_DEVICE_ID);
    // Commands to an unknown device are recorded too.
    EXPECT_EQ(headless::MciCommands().back().element, "") << "no device, no element";
    EXPECT_EQ(headless::MciCommands().back().result, MCIERR_INVALID_DEVICE_ID);
}

TEST_F(Sequencer, OneDeviceAtATimeAndEachOpenGetsAFreshId) {
    MCI_OPEN_PARMS first;
    ASSERT_EQ(Open(song, &first), 0u);
    MCI_OPEN_PARMS second;
    // The refused open must leave the first device as it was, which the play and close after it
    // confirm.
    EXPECT_EQ(Open(song, &second), MCIERR_DEVICE_OPEN);
    MCI_PLAY_PARMS play;
    ASSERT_EQ(mciSendCommand(first.wDeviceID, MCI_PLAY, MCI_NOTIFY, &play), 0u);
    ASSERT_EQ(mciSendCommand(first.wDeviceID, MCI_CLOSE, 0, nullptr), 0u);
    // The parameter block of the refused open is used again; this time the device is free and the
    // block receives an id.
    ASSERT_EQ(Open(song, &second), 0u);
    EXPECT_NE(second.wDeviceID, first.wDeviceID) << "a stale id never reaches the new device";
    EXPECT_FALSE(platform::SequencerPlaying()) << "a new device waits for its play";
}

TEST_F(Sequencer, ResetClosesTheDeviceAndForgetsTheRecords) {
    MCI_OPEN_PARMS open;
    ASSERT_EQ(Open(song, &open), 0u);
    MCI_PLAY_PARMS play;
    ASSERT_EQ(mciSendCommand(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, &play), 0u);
    platform::ResetSound();
    // Checked before any further command is sent, since even a failed one adds a record.
    EXPECT_TRUE(headless::MciCommands().empty());
    EXPECT_FALSE(platform::SequencerPlaying());
    // The reset has closed the device, so the old id is refused just as it is after a normal
    // close.
    EXPECT_EQ(mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, nullptr), MCIERR_INVALID_DEVICE_ID);
    MCI_OPEN_PARMS again;
    EXPECT_EQ(Open(song, &again), 0u) << "the sequencer is free again";
}

TEST_F(Sequencer, CloseOfAllDevices) {
    MCI_OPEN_PARMS open;
    ASSERT_EQ(Open(song, &open), 0u);
    // Closes the device without naming its id; the second close, by id, must then fail, which
    // proves that the device is really gone.
    EXPECT_EQ(mciSendCommand(MCI_ALL_DEVICE_ID, MCI_CLOSE, 0, nullptr), 0u);
    EXPECT_EQ(mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, nullptr), MCIERR_INVALID_DEVICE_ID);
}

}  // namespace
