// Starting and stopping songs on the sequencer, and the error boxes of failed commands.
#include <memory>
#include <string>

#include "platform/headless/headless.h"
#include "sound/sound.h"
#include "tests/sound/sound_fixture.h"
#include "window/main_window.h"

namespace {

// The boxes are owned by the window the operations are given: here the main window.
class MusicPlayerTest : public SoundWindowTest {
  protected:
    // Tests read the handle through this each time, so the box owner they expect is the handle
    // PlaySong was given.
    HWND SomeWindow() const { return window_->GetHandle(); }
};

// Compared word for word with the box of a song whose file is absent. Other failures take their
// text from mciGetErrorString instead.
const char* const kMissingText =
    "A midi music file could not be found on your hard drive, so the music is being turned off.";

TEST_F(MusicPlayerTest, PlaySongOpensTheSequencerOnTheFileAndPlays) {
    WriteMidi("1.MID");

    ASSERT_TRUE(PlaySong(SomeWindow(), "1.MID"));

    EXPECT_EQ(musicPlaying, 1);
    // openParams is shared sound state, so the test can read back what PlaySong asked the
    // sequencer for once the call has returned.
    EXPECT_STREQ(openParams.lpstrDeviceType, "sequencer");
    EXPECT_STREQ(openParams.lpstrElementName, "1.MID");
    const auto& commands = headless::MciCommands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].message, MCI_OPEN);
    EXPECT_EQ(commands[0].element, "1.MID");
    EXPECT_EQ(commands[0].result, 0u);
    EXPECT_EQ(commands[1].message, MCI_PLAY);
    EXPECT_EQ(commands[1].result, 0u);
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(MusicPlayerTest, AMissingSongShowsTheFileBoxOnceAndLeavesTheMusicOff) {
    musicPlaying = 1;  // PlaySong starts by turning the flag off

    EXPECT_FALSE(PlaySong(SomeWindow(), "A.MID"));

    EXPECT_EQ(musicPlaying, 0);
    const auto& commands = headless::MciCommands();
    // A failed open ends the attempt: no MCI_PLAY follows, so the open is the sole command
    // recorded.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].message, MCI_OPEN);
    EXPECT_EQ(commands[0].result, MCIERR_FILE_NOT_FOUND);
    const auto& boxes = headless::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kMissingText);
    EXPECT_EQ(boxes[0].caption, "MCI FILE ERROR");
    EXPECT_EQ(boxes[0].style, MB_ICONEXCLAMATION);
    EXPECT_EQ(boxes[0].owner, SomeWindow());
}

// ReportMciError is called directly here, with no song or device involved, so the choice of text
// and caption is tested apart from playing.
TEST_F(MusicPlayerTest, OtherErrorsShowThePlatformText) {
    // Other codes of the sequencer, and 275 with a high word set, which is not a missing file.
    const MCIERROR codes[] = {MCIERR_INVALID_DEVICE_ID, MCIERR_INVALID_FILE, 0x10113};
    // 0x10113 has 0x0113, which is 275, in its low word and 1 in its high word. It must get the
    // platform's text, so the missing-file case has to match the whole code and not just its low
    // 16 bits.
    for (MCIERROR code : codes) {
        char expected[100] = {};
        mciGetErrorString(code, expected, sizeof expected);
        // Boxes pile up over the loop, so each round counts from the number already there and
        // looks at the last one.
        const size_t before = headless::MessageBoxes().size();

        ReportMciError(SomeWindow(), code);

        const auto& boxes = headless::MessageBoxes();
        ASSERT_EQ(boxes.size(), before + 1) << code;
        EXPECT_EQ(boxes.back().text, expected) << code;
        // Without this, a code the platform has no text for would pass, since two empty strings
        // compare equal.
        EXPECT_FALSE(boxes.back().text.empty()) << code;
        EXPECT_EQ(boxes.back().caption, "MCI ERROR") << code;
        EXPECT_EQ(boxes.back().style, MB_ICONEXCLAMATION) << code;
    }
}

TEST_F(MusicPlayerTest, StopMusicClosesTheSongsDevice) {
    WriteMidi("8.MID");
    ASSERT_TRUE(PlaySong(SomeWindow(), "8.MID"));

    EXPECT_TRUE(StopMusic(SomeWindow()));

    EXPECT_EQ(musicPlaying, 0);
    const auto& commands = headless::MciCommands();
    // The open and the play come first, so the close is at index 2.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[2].message, MCI_CLOSE);
    EXPECT_EQ(commands[2].result, 0u);
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST_F(MusicPlayerTest, AFailedCloseIsReportedAndStillTurnsTheMusicOff) {
    WriteMidi("8.MID");
    ASSERT_TRUE(PlaySong(SomeWindow(), "8.MID"));
    ASSERT_TRUE(StopMusic(SomeWindow()));
    // The first StopMusic left the flag at 0. Setting it again is what lets the check below show
    // that a failing close clears it too.
    musicPlaying = 1;  // as if the device were still open

    EXPECT_FALSE(StopMusic(SomeWindow()));  // the device is closed already

    EXPECT_EQ(musicPlaying, 0);
    // Open, play, the close that worked, then the one that failed. Just the last raised a box.
    ASSERT_EQ(headless::MciCommands().size(), 4u);
    EXPECT_NE(headless::MciCommands().back().result, 0u);
    const auto& boxes = headless::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "MCI ERROR");
}

}  // namespace
