// The sound options dialog: the three switches as shown and as set, the music on and off, a song
// that cannot start, and Cancel.
#include "dialog_fixture.h"
#include "dialogs/dialogs.h"
#include "platform/dialogs/dialogs.h"
#include "sound/sound.h"
#include "window/screen_state.h"

namespace {

using Commands = std::vector<std::string>;

// Drives the sound options dialog with scripted clicks and keys, and checks the voice and sound
// switches, the music state and the MCI commands sent. The probe notes the boxes as setup leaves
// them and can click them or count their dark pixels where the template puts them. A test usually
// sets the globals or starts a song, takes a mark in the MCI log, queues its steps and then calls
// Execute, which returns when the dialog closes. Comparing the log since that mark shows whether
// the music was touched. Where OK fails, an error box comes up over the dialog, and further steps
// close first the box and then the dialog.
class OptionsProbe : public Probe<GameOptionsDialog> {
  public:
    using Probe<GameOptionsDialog>::Probe;
    TCheckBox& Voices() { return voices_; }
    TCheckBox& Sounds() { return sounds_; }
    TCheckBox& Music() { return music_; }
    void ClickVoices() const { Click({24, 47, 46, 12}); }
    void ClickSounds() const { Click({24, 62, 45, 12}); }
    void ClickMusic() const { Click({24, 78, 52, 12}); }
    void Click(Units control) const { ClickControl(*this, {0, 0, 96, 121}, control); }
    // The dark pixels of the three boxes as drawn: voices, sounds, music.
    std::vector<int> Marks() const {
        // The rectangles are those of the Click methods and must change with them. The order
        // matches shown, so one index means the same box in both.
        return {DarkPixelsInMark(*this, {0, 0, 96, 121}, {24, 47, 46, 12}),
                DarkPixelsInMark(*this, {0, 0, 96, 121}, {24, 62, 45, 12}),
                DarkPixelsInMark(*this, {0, 0, 96, 121}, {24, 78, 52, 12})};
    }
    // 9 is no check state, so a box that setup never recorded cannot pass for checked or
    // unchecked.
    uint shown[3] = {9, 9, 9};  // voices, sounds, music as set up
    void SetupWindow() override {
        // The states are read after the base setup, which is what gives the boxes their checks.
        Probe<GameOptionsDialog>::SetupWindow();
        shown[0] = voices_.GetCheck();
        shown[1] = sounds_.GetCheck();
        shown[2] = music_.GetCheck();
    }
};

using OptionsDialogTest = DialogFixture;

// ---- the switches -------------------------------------------------------------------------------

struct SwitchCase {
    const char* name;
    // Put into voicesOn and soundsOn before the dialog is made.
    int16_t voices, sounds;
    bool music;  // a song playing when the dialog opens
    // A click flips its box, so a switch's value afterwards is its value before, inverted if it
    // was clicked.
    bool clickVoices, clickSounds;
    int16_t voicesAfter, soundsAfter;
};

class OptionsSwitchTest : public OptionsDialogTest,
                          public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(OptionsSwitchTest, ShowsAndSetsTheSwitches) {
    const SwitchCase& c = GetParam();
    Start();
    voicesOn = c.voices;
    soundsOn = c.sounds;
    if (c.music) {
        PlayAtStart(4, 0);
    }
    // Both are taken after PlayAtStart, so that its own commands and start time do not count as
    // the dialog's doing.
    const uint32_t started = songStartTick;
    const size_t mark = MciMark();
    OptionsProbe dialog(window_.get());
    std::vector<int> marks;
    Then([&] {
        SavePicture(std::string("options_dialog_") + c.name);
        // Measured before any click, so the marks belong to the state the dialog opened with, as
        // shown does.
        marks = dialog.Marks();
        if (c.clickVoices) {
            dialog.ClickVoices();
        }
        if (c.clickSounds) {
            dialog.ClickSounds();
        }
        headless::Key(VK_RETURN);
    });
    EXPECT_EQ(dialog.Execute(), IDOK);
    // Built from the values before the clicks; the values afterwards are compared with the globals
    // further down.
    const uint expected[3] = {c.voices == 1 ? BF_CHECKED : BF_UNCHECKED,
                              c.sounds == 1 ? BF_CHECKED : BF_UNCHECKED,
                              c.music ? BF_CHECKED : BF_UNCHECKED};
    EXPECT_EQ(dialog.shown[0], expected[0]);
    EXPECT_EQ(dialog.shown[1], expected[1]);
    EXPECT_EQ(dialog.shown[2], expected[2]);
    // The screen shows the same: a checked box holds more dark pixels (its tick) than an empty
    // one, and boxes in the same state look the same.
    ASSERT_EQ(marks.size(), 3u);
    // Each pair is met in both orders, so an unchecked i against a checked j needs no branch: the
    // swapped pair covers it. For "SoundsBackOn" the states are 1, 0, 1, so marks 0 and 2 must be
    // equal and each exceed mark 1 by more than 5.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (expected[i] == expected[j]) {
                EXPECT_EQ(marks[i], marks[j]) << i << " " << j;
            } else if (expected[i] == BF_CHECKED) {
                EXPECT_GT(marks[i], marks[j] + 5) << i << " " << j;
            }
        }
    }
    EXPECT_EQ(voicesOn, c.voicesAfter);
    EXPECT_EQ(soundsOn, c.soundsAfter);
    // "Music on" left as it was changes nothing about the music, even with rotation off.
    EXPECT_EQ(MciSince(mark), Commands{});
    EXPECT_EQ(musicPlaying, c.music ? 1 : 0);
    // An unchanged start time shows that the song was not restarted, which would also reset its
    // clock.
    EXPECT_EQ(songStartTick, started);
    EXPECT_EQ(rotateSongs, 0);
}

// "BothBackOn" is the one case without a song, so it alone expects the music box to open unchecked
// and to stay off after OK.
INSTANTIATE_TEST_SUITE_P(Switches, OptionsSwitchTest,
                         ::testing::Values(SwitchCase{"AllOn", 1, 1, true, false, false, 1, 1},
                                           SwitchCase{"SoundsOff", 1, 1, true, false, true, 1, 0},
                                           SwitchCase{"VoicesOff", 1, 1, true, true, false, 0, 1},
                                           SwitchCase{"BothBackOn", 0, 0, false, true, true, 1, 1},
                                           SwitchCase{"SoundsBackOn", 1, 0, true, false, true, 1,
                                                      1}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- the music ----------------------------------------------------------------------------------

TEST_F(OptionsDialogTest, MusicOffStopsItAndOnAgainStartsTheFirstSongInRotation) {
    Start();
    // Song 4 in rotation, so that the later return to song 0 cannot be mistaken for resuming the
    // old song.
    PlayAtStart(4, 1);
    size_t mark = MciMark();
    {
        OptionsProbe dialog(window_.get());
        Then([&] {
            dialog.ClickMusic();
            headless::Key(VK_RETURN);
        });
        EXPECT_EQ(dialog.Execute(), IDOK);
    }
    EXPECT_EQ(MciSince(mark), Commands{"close"});
    EXPECT_EQ(musicPlaying, 0);
    EXPECT_EQ(rotateSongs, 0);

    // A fresh mark leaves the "close" of the first dialog out of the second comparison.
    mark = MciMark();
    OptionsProbe again(window_.get());
    Then([&] {
        EXPECT_EQ(again.Music().GetCheck(), BF_UNCHECKED);
        again.ClickMusic();
        // OK is delayed by 700 ticks, so a start time taken when the dialog opened would fail the
        // limit of 50 below.
        headless::Key(VK_RETURN, headless::Ticks() + 700);
    });
    EXPECT_EQ(again.Execute(), IDOK);
    // Not a random song, nor the one before: "A.MID", with rotation on.
    EXPECT_EQ(MciSince(mark), (Commands{"open A.MID", "play"}));
    EXPECT_EQ(currentSong, 0);
    EXPECT_EQ(rotateSongs, 1);
    EXPECT_EQ(musicPlaying, 1);
    EXPECT_LE(headless::Ticks() - songStartTick, 50u);
}

TEST_F(OptionsDialogTest, CancelAfterChangingTheBoxesChangesNothing) {
    Start();
    PlayAtStart(3, 1);
    const size_t mark = MciMark();
    OptionsProbe dialog(window_.get());
    Then([&] {
        dialog.ClickVoices();
        dialog.ClickSounds();
        dialog.ClickMusic();
    });
    // The boxes are read in a step of their own, once the clicks have taken effect. All three were
    // on, so each must now be off while the globals still hold their old values.
    Then([&] {
        EXPECT_EQ(dialog.Voices().GetCheck(), BF_UNCHECKED);
        EXPECT_EQ(dialog.Sounds().GetCheck(), BF_UNCHECKED);
        EXPECT_EQ(dialog.Music().GetCheck(), BF_UNCHECKED);
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_EQ(voicesOn, 1);
    EXPECT_EQ(soundsOn, 1);
    EXPECT_EQ(MciSince(mark), Commands{});
    EXPECT_EQ(musicPlaying, 1);
    EXPECT_EQ(currentSong, 3);
    EXPECT_EQ(rotateSongs, 1);
}

TEST_F(OptionsDialogTest, FirstSongMissingReportsInTheDialogAndKeepsTheSwitches) {
    Start();
    // With no song playing, the only command OK can cause is the failed open of the first song.
    RemoveFile("A.MID");
    const size_t mark = MciMark();
    OptionsProbe dialog(window_.get());
    Then([&] {
        dialog.ClickVoices();
        dialog.ClickMusic();
        headless::Key(VK_RETURN);
    });
    // This step runs with the error box up, so its Enter goes to the box and not to the dialog's
    // OK.
    Then([&] {
        SavePicture("options_error");
        headless::Key(VK_RETURN);  // the error box
    });
    Then([&] {
        // Still open, with "Music on" still checked; the voices are already off.
        EXPECT_EQ(dialog.Music().GetCheck(), BF_CHECKED);
        EXPECT_EQ(voicesOn, 0);
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(headless::MessageBoxes()[0].caption, "MCI FILE ERROR");
    EXPECT_EQ(headless::MessageBoxes()[0].owner, dialog.GetHandle());
    EXPECT_EQ(MciSince(mark), Commands{"open A.MID !275"});
    EXPECT_EQ(musicPlaying, 0);
    // Rotation is on although the song failed to start; Cancel does not undo that either.
    EXPECT_EQ(rotateSongs, 1);
    // Cancel does not take back what OK had already set.
    EXPECT_EQ(voicesOn, 0);
    EXPECT_EQ(soundsOn, 1);
    EXPECT_EQ(StepsLeft(), 0u);
}

TEST_F(OptionsDialogTest, AFailedCloseIsReportedAndKeepsTheDialogOpen) {
    Start();
    PlayAtStart(1, 1);
    const MCIDEVICEID device = openParams.wDeviceID;
    // An id other than the one the player opened makes the close fail, which brings up the error
    // box.
    openParams.wDeviceID = static_cast<MCIDEVICEID>(device + 0x4000);
    OptionsProbe dialog(window_.get());
    Then([&] {
        dialog.ClickMusic();
        headless::Key(VK_RETURN);
        // Sent in the same step: the first Enter presses OK and raises the box, the second is
        // taken by the box.
        headless::Key(VK_RETURN);  // the error box
    });
    Then([&] {
        // The music counts as off and rotation is cleared even though the close failed; only the
        // dialog's staying open tells this from a successful OK.
        EXPECT_EQ(musicPlaying, 0);
        EXPECT_EQ(rotateSongs, 0);
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(headless::MessageBoxes()[0].caption, "MCI ERROR");
    EXPECT_EQ(headless::MessageBoxes()[0].owner, dialog.GetHandle());
    EXPECT_EQ(StepsLeft(), 0u);
    // The player's global gets its real device id back, since it outlives this dialog.
    openParams.wDeviceID = device;
}

TEST_F(OptionsDialogTest, RunnerArmsTheGuardBeforeAndAfter) {
    Start();
    inputGuardArmed = 0;
    const uint32_t opened = headless::Ticks();
    uint32_t closed = 0;
    Then([&] {
        EXPECT_EQ(inputGuardArmed, 1);
        EXPECT_LE(inputGuardTick - opened, 50u);
        // Closing is put 3000 ticks ahead to tell the two armings apart: the first stamp lies
        // within 50 of opened, the second at 3000 or more.
        closed = headless::Ticks() + 3000;
        headless::Key(VK_RETURN, closed);
    });
    window_->RunOptionsDialog();
    EXPECT_EQ(inputGuardArmed, 1);
    // Both sides are distances from opened, so the comparison holds even if the tick counter wraps
    // in between.
    EXPECT_GE(inputGuardTick - opened, closed - opened);
    EXPECT_EQ(StepsLeft(), 0u);
}

}  // namespace
