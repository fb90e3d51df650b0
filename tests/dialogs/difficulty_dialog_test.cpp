// The difficulty dialog: the level shown, chosen and kept; Quit.
#include <string>

#include "dialog_fixture.h"
#include "dialogs/dialogs.h"
#include "platform/dialogs/dialogs.h"
#include "playfield/playfield.h"
#include "window/screen_state.h"

namespace {

// Runs the difficulty dialog on scripted keys and clicks, then checks the level it shows, stores
// and returns. The probe reads the check states once setup is done and finds each button by its
// place in the template, so a test can compare the button's state, its drawn mark and the global
// currentDifficulty. Steps are queued with Then before Execute or RunDifficultyDialog, because
// those calls return only when the dialog has closed. Some tests drive the dialog object directly,
// while others go through the window's runner, which also handles the input guard and the open
// flag.
class DifficultyProbe : public Probe<DifficultyDialog> {
  public:
    using Probe<DifficultyDialog>::Probe;
    // The three buttons as set up: Easy, Medium, Hard.
    uint shown[3] = {9, 9, 9};
    // The base runs first because the buttons have their state only after its setup. The 9s in
    // shown are neither BF_UNCHECKED nor BF_CHECKED, so a setup that never ran fails the
    // comparisons.
    void SetupWindow() override {
        Probe<DifficultyDialog>::SetupWindow();
        shown[0] = easy_.GetCheck();
        shown[1] = medium_.GetCheck();
        shown[2] = hard_.GetCheck();
    }
    TCheckBox& Button(Difficulty level) {
        return level == Easy ? easy_ : level == Medium ? medium_ : hard_;
    }
    // Clicks the button of a level where the template puts it.
    void Click(Difficulty level) const { ClickControl(*this, kSize, Place(level)); }
    int Mark(Difficulty level) const { return DarkPixelsInMark(*this, kSize, Place(level)); }
    static constexpr Units kSize{0, 0, 75, 95};
    // Rows are 15 units apart, so the level's value is also its row: Easy (0) at y 20, Medium (1)
    // at 35, Hard (2) at 50.
    static Units Place(Difficulty level) { return {17, 20 + 15 * level, 40, 10}; }
};

using DifficultyDialogTest = DialogFixture;

class DifficultyShownTest : public DialogFixture,
                            public ::testing::WithParamInterface<Difficulty> {};

TEST_P(DifficultyShownTest, ShowsTheCurrentLevelAndOkKeepsIt) {
    const Difficulty level = GetParam();
    Start();
    // Set before the dialog exists, so that the level is there when setup picks the button to
    // check.
    currentDifficulty = level;
    DifficultyProbe dialog(window_.get());
    int marks[3] = {};
    Then([&] {
        // The marks are measured while the dialog is still drawn, ahead of the key that closes it,
        // and compared after Execute returns.
        for (int i = 0; i < 3; ++i) {
            marks[i] = dialog.Mark(static_cast<Difficulty>(i));
        }
        headless::Key(VK_RETURN);
    });
    EXPECT_EQ(dialog.Execute(), IDOK);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dialog.shown[i], i == level ? BF_CHECKED : BF_UNCHECKED) << "button " << i;
        // Drawn so: the dot of the checked button darkens it beyond the other two.
        if (i != level) {
            EXPECT_GT(marks[level], marks[i] + 5) << "button " << i;
        }
    }
    EXPECT_EQ(currentDifficulty, level);
}

INSTANTIATE_TEST_SUITE_P(Levels, DifficultyShownTest, ::testing::Values(Easy, Medium, Hard),
                         [](const ::testing::TestParamInfo<Difficulty>& test) {
                             // GoogleTest builds the test's name from this, so each level needs
                             // its own plain word.
                             return std::string(test.param == Easy     ? "Easy"
                                                : test.param == Medium ? "Medium"
                                                                       : "Hard");
                         });

TEST_F(DifficultyDialogTest, FirstOpeningShowsEasy) {
    Start();
    EXPECT_EQ(currentDifficulty, Easy);
    headless::Key(VK_RETURN);
    EXPECT_TRUE(window_->RunDifficultyDialog());
    EXPECT_EQ(currentDifficulty, Easy);
}

TEST_F(DifficultyDialogTest, ChoosingHardIsKeptForTheNextOpening) {
    // The block destroys the first dialog before the second is made, so the second can know of
    // Hard only through currentDifficulty.
    Start();
    {
        DifficultyProbe dialog(window_.get());
        Then([&] {
            SavePicture("difficulty_dialog_easy");
            dialog.Click(Hard);
            headless::Key(VK_RETURN);
        });
        EXPECT_EQ(dialog.Execute(), IDOK);
    }
    EXPECT_EQ(currentDifficulty, Hard);

    DifficultyProbe again(window_.get());
    Then([&] {
        SavePicture("difficulty_dialog_hard");
        EXPECT_EQ(again.Button(Hard).GetCheck(), BF_CHECKED);
        EXPECT_EQ(again.Button(Easy).GetCheck(), BF_UNCHECKED);
        // Arrow keys move within the group: from Hard up to Medium.
        again.Click(Hard);
        headless::Key(VK_UP);
        headless::Key(VK_RETURN);
    });
    EXPECT_EQ(again.Execute(), IDOK);
    EXPECT_EQ(currentDifficulty, Medium);
    EXPECT_EQ(StepsLeft(), 0u);
}

TEST_F(DifficultyDialogTest, RunnerArmsTheGuardFirstAndMarksTheDialogOpenWhileItRuns) {
    Start();
    // Cleared so that the 1 seen inside the step can only come from the runner.
    inputGuardArmed = 0;
    const uint32_t opened = headless::Ticks();
    Then([&] {
        EXPECT_EQ(inputGuardArmed, 1);
        // The difference is unsigned: a stamp older than opened would wrap to a huge number and
        // fail as well.
        EXPECT_LE(inputGuardTick - opened, 50u);
        EXPECT_EQ(difficultyDialogOpen, 1);
        // OK comes 1000 ticks later, so a guard armed again on closing would be stamped far beyond
        // the 50 allowed below.
        headless::Key(VK_RETURN, headless::Ticks() + 1000);
    });
    EXPECT_TRUE(window_->RunDifficultyDialog());
    // Armed only before the dialog, so its stamp is from before the OK.
    EXPECT_LE(inputGuardTick - opened, 50u);
    EXPECT_EQ(difficultyDialogOpen, 0);
    EXPECT_EQ(StepsLeft(), 0u);
}

struct QuitCase {
    const char* name;
    // Run as a step while the dialog is up; it must end with a key that closes the dialog.
    std::function<void()> keys;
};

class DifficultyQuitTest : public DialogFixture, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(DifficultyQuitTest, QuitReturnsFalseAndKeepsTheLevel) {
    Start();
    currentDifficulty = Medium;
    Then([&] { GetParam().keys(); });
    EXPECT_FALSE(window_->RunDifficultyDialog());
    EXPECT_EQ(currentDifficulty, Medium);
    // Quitting leaves the open flag at 1, whereas OK puts it back to 0.
    EXPECT_EQ(difficultyDialogOpen, 1);
    EXPECT_FALSE(headless::ScriptRanDry());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DifficultyQuitTest,
    ::testing::Values(
        // Hard chosen on the way (Tab to the checked button, arrows), then Escape.
        QuitCase{"Escape",
                 [] {
                     // From OK the first Tab reaches Quit and the second the checked Medium; Down
                     // then selects Hard, so Escape has a changed choice to discard.
                     headless::Key(VK_TAB);
                     headless::Key(VK_TAB);
                     headless::Key(VK_DOWN);
                     headless::Key(VK_ESCAPE);
                 }},
        // From OK the focus moves to Quit, and Space presses it.
        QuitCase{"QuitButton",
                 [] {
                     headless::Key(VK_TAB);
                     headless::Key(VK_SPACE);
                 }}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
