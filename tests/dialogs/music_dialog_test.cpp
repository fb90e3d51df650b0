// The music dialog: what it shows, every way OK restarts or stops the music, the songs that cannot
// start, and Cancel.
#include "dialog_fixture.h"
#include "dialogs/dialogs.h"
#include "platform/dialogs/dialogs.h"
#include "sound/sound.h"
#include "window/screen_state.h"

namespace {

using Commands = std::vector<std::string>;

class MusicProbe : public Probe<MusicDialog> {
  public:
    using Probe<MusicDialog>::Probe;
    TCheckBox& Song(int index) { return songs_[index]; }
    // Clicks where the template puts the buttons.
    void ClickSong(int index) const { Click({11, 10 + 17 * index, 93, 12}); }
    void ClickRotate() const { Click({11, 134, 105, 12}); }
    void ClickMusicOff() const { Click({11, 112, 60, 12}); }
    void Click(Units control) const { ClickControl(*this, {0, 0, 146, 176}, control); }
    TCheckBox& Rotate() { return rotate_; }
    TCheckBox& MusicOff() { return musicOff_; }
    // Check states as set up: songs 0 ... 5, rotation, music off.
    std::vector<uint> shown;
    void SetupWindow() override {
        Probe<MusicDialog>::SetupWindow();
        for (TCheckBox& song : songs_) {
            shown.push_back(song.GetCheck());
        }
        shown.push_back(rotate_.GetCheck());
        shown.push_back(musicOff_.GetCheck());
    }
};

using MusicDialogTest = DialogFixture;

// ---- what OK does with the dialog as it opens --------------------------------------------------

struct StartCase {
    const char* name;
    int16_t playing;  // -1: music off, else the song playing
    int16_t rotate;
    uint shownChecks[8];
    Commands commands;  // after OK
    int16_t songAfter;
    int16_t rotateAfter;
    int16_t playingAfter;
};

class MusicStartTest : public MusicDialogTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(MusicStartTest, OkWithoutChangesRestartsWhatIsShown) {
    const StartCase& c = GetParam();
    Start();
    if (c.playing >= 0) {
        PlayAtStart(c.playing, c.rotate);
    } else {
        rotateSongs = c.rotate;
        currentSong = 4;
    }
    const size_t mark = MciMark();
    MusicProbe dialog(window_.get());
    headless::Key(VK_RETURN, headless::Ticks() + 2000);
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_EQ(dialog.shown, std::vector<uint>(c.shownChecks, c.shownChecks + 8));
    EXPECT_EQ(MciSince(mark), c.commands);
    EXPECT_EQ(currentSong, c.songAfter);
    EXPECT_EQ(rotateSongs, c.rotateAfter);
    EXPECT_EQ(musicPlaying, c.playingAfter);
    if (c.playingAfter == 1) {
        // The clock of the song starts with the OK.
        EXPECT_LE(headless::Ticks() - songStartTick, 50u);
    }
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    States, MusicStartTest,
    ::testing::Values(
        // In rotation: the song and the box checked; OK restarts the rotation at song 0 and at
        // once replaces it by the chosen song.
        StartCase{"RotatingSong3",
                  3,
                  1,
                  {0, 0, 0, 1, 0, 0, 1, 0},
                  {"close", "open A.MID", "play", "close", "open 8.MID", "play"},
                  3,
                  1,
                  1},
        // Without rotation: the song alone; OK plays it again from its beginning.
        StartCase{
            "Song2", 2, 0, {0, 0, 1, 0, 0, 0, 0, 0}, {"close", "open BNEW.MID", "play"}, 2, 0, 1},
        // Music off shows "Music off" and never the rotation, whatever rotateSongs holds; OK
        // leaves it off and rotation off.
        StartCase{"Off", -1, 1, {0, 0, 0, 0, 0, 0, 0, 1}, {}, 4, 0, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- choices made with the mouse ----------------------------------------------------------------

TEST_F(MusicDialogTest, SongThreeWithRotationPlaysThenRotatesToSongFour) {
    Start();
    const size_t mark = MciMark();
    MusicProbe dialog(window_.get());
    Then([&] {
        dialog.ClickSong(3);
        dialog.ClickRotate();
    });
    Then([&] {
        EXPECT_EQ(dialog.Song(3).GetCheck(), BF_CHECKED);
        EXPECT_EQ(dialog.MusicOff().GetCheck(), BF_UNCHECKED) << "one radio group";
        EXPECT_EQ(dialog.Rotate().GetCheck(), BF_CHECKED);
        SavePicture("music_dialog_song3_rotate");
        headless::Key(VK_RETURN);
    });
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_EQ(MciSince(mark), (Commands{"open A.MID", "play", "close", "open 8.MID", "play"}));
    EXPECT_EQ(currentSong, 3);
    EXPECT_EQ(rotateSongs, 1);
    EXPECT_EQ(musicPlaying, 1);

    // Its 928 seconds are counted from the OK; then song 4 follows.
    const size_t beforeChange = MciMark();
    headless::SetTicks(songStartTick + 928999);
    window_->IdleAction(0);
    EXPECT_EQ(MciSince(beforeChange), Commands{});
    headless::SetTicks(songStartTick + 929000);
    window_->IdleAction(0);
    EXPECT_EQ(MciSince(beforeChange), (Commands{"close", "open 1.MID", "play"}));
    EXPECT_EQ(currentSong, 4);
}

TEST_F(MusicDialogTest, MusicOffWithRotationStillCheckedStopsBoth) {
    Start();
    PlayAtStart(1, 1);
    const size_t mark = MciMark();
    MusicProbe dialog(window_.get());
    Then([&] {
        dialog.ClickMusicOff();
        headless::Key(VK_RETURN);
    });
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_EQ(dialog.shown[6], BF_CHECKED);
    EXPECT_EQ(MciSince(mark), Commands{"close"});
    EXPECT_EQ(musicPlaying, 0);
    EXPECT_EQ(rotateSongs, 0);
}

TEST_F(MusicDialogTest, CancelLeavesTheMusicAsItWas) {
    Start();
    PlayAtStart(5, 0);
    const uint32_t started = songStartTick;
    const size_t mark = MciMark();
    MusicProbe dialog(window_.get());
    Then([&] {
        dialog.ClickSong(0);
        dialog.ClickRotate();
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_EQ(MciSince(mark), Commands{});
    EXPECT_EQ(currentSong, 5);
    EXPECT_EQ(rotateSongs, 0);
    EXPECT_EQ(musicPlaying, 1);
    EXPECT_EQ(songStartTick, started);
}

// ---- songs that cannot start -------------------------------------------------------------------

struct MissingCase {
    const char* name;
    const char* missing;  // the file taken away
    int chosen;           // song clicked
    bool rotate;          // rotation clicked on
    Commands commands;    // for the failed OK
    int16_t songAfter;
};

class MusicMissingTest : public MusicDialogTest,
                         public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MusicMissingTest, ReportsInTheDialogAndStaysOpen) {
    const MissingCase& c = GetParam();
    Start();
    PlayAtStart(2, 0);
    RemoveFile(c.missing);
    const size_t mark = MciMark();
    MusicProbe dialog(window_.get());
    Then([&] {
        dialog.ClickSong(c.chosen);
        if (c.rotate) {
            dialog.ClickRotate();
        }
        headless::Key(VK_RETURN);
    });
    Then([&] {
        // The error box is up (a second OK in the dialog would raise a second one).
        SavePicture(std::string("music_error_") + c.name);
        headless::Key(VK_RETURN);
    });
    Then([&] {
        // Back in the dialog, which stayed open with the music off.
        EXPECT_EQ(musicPlaying, 0);
        EXPECT_EQ(MciSince(mark), c.commands);
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    const auto& box = headless::MessageBoxes()[0];
    EXPECT_EQ(box.caption, "MCI FILE ERROR");
    EXPECT_EQ(box.text,
              "A midi music file could not be found on your hard drive, so the music is being "
              "turned off.");
    EXPECT_EQ(box.style, MB_ICONEXCLAMATION);
    EXPECT_EQ(box.owner, dialog.GetHandle());
    EXPECT_NE(box.owner, window_->GetHandle());
    // Cancel then leaves the music off.
    EXPECT_EQ(MciSince(mark), c.commands);
    EXPECT_EQ(musicPlaying, 0);
    EXPECT_EQ(currentSong, c.songAfter);
    EXPECT_EQ(StepsLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, MusicMissingTest,
    ::testing::Values(
        MissingCase{"ChosenSong", "1.MID", 4, false, {"close", "open 1.MID !275"}, 4},
        // With rotation the first song is started first, whatever song is chosen.
        MissingCase{"FirstSongInRotation", "A.MID", 5, true, {"close", "open A.MID !275"}, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(MusicDialogTest, AnotherChoiceAfterAMissingSongCloses) {
    Start();
    RemoveFile("BNEW.MID");
    const size_t mark = MciMark();
    MusicProbe dialog(window_.get());
    Then([&] {
        dialog.ClickSong(2);
        headless::Key(VK_RETURN);  // the file is missing: the error box
        headless::Key(VK_RETURN);  // closes it
    });
    Then([&] {
        dialog.ClickSong(1);
        headless::Key(VK_RETURN);
    });
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_EQ(MciSince(mark), (Commands{"open BNEW.MID !275", "open 2.MID", "play"}));
    EXPECT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(currentSong, 1);
    EXPECT_EQ(musicPlaying, 1);
}

TEST_F(MusicDialogTest, AFailedCloseIsReportedAndKeepsTheDialogOpen) {
    Start();
    PlayAtStart(2, 1);
    // The device the player holds is gone: its close fails.
    const MCIDEVICEID device = openParams.wDeviceID;
    openParams.wDeviceID = static_cast<MCIDEVICEID>(device + 0x4000);
    MusicProbe dialog(window_.get());
    Then([&] {
        dialog.ClickMusicOff();
        headless::Key(VK_RETURN);
    });
    Then([&] {
        SavePicture("music_close_error");
        headless::Key(VK_RETURN);  // the error box
    });
    Then([&] {
        EXPECT_EQ(musicPlaying, 0);
        EXPECT_EQ(rotateSongs, 0);
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(headless::MessageBoxes()[0].caption, "MCI ERROR");
    EXPECT_FALSE(headless::MessageBoxes()[0].text.empty());
    EXPECT_EQ(headless::MessageBoxes()[0].owner, dialog.GetHandle());
    EXPECT_EQ(musicPlaying, 0);
    EXPECT_EQ(StepsLeft(), 0u);
    openParams.wDeviceID = device;
}

// ---- the runner -------------------------------------------------------------------------------

TEST_F(MusicDialogTest, RunnerArmsTheGuardBeforeAndAfter) {
    Start();
    PlayAtStart(0, 1);
    inputGuardArmed = 0;
    const uint32_t opened = headless::Ticks();
    uint32_t closed = 0;
    Then([&] {
        EXPECT_EQ(inputGuardArmed, 1);
        EXPECT_LE(inputGuardTick - opened, 50u);
        closed = headless::Ticks() + 3000;
        headless::Key(VK_ESCAPE, closed);
    });
    window_->RunMusicDialog();
    EXPECT_EQ(inputGuardArmed, 1);
    EXPECT_GE(inputGuardTick - opened, closed - opened);
    EXPECT_EQ(musicPlaying, 1);
    EXPECT_EQ(StepsLeft(), 0u);
}

}  // namespace
