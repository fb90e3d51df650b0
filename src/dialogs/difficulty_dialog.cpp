// The difficulty dialog and RunDifficultyDialog: the level of the next game.
#include "dialogs/dialog_placement.h"
#include "dialogs/dialogs.h"
#include "platform/platform.h"
#include "playfield/playfield.h"
#include "window/main_window.h"
#include "window/screen_state.h"

DifficultyDialog::DifficultyDialog(TWindow* parent)
    : TDialog(parent, DifficultyDialogId),
      group_(this, DifficultyGroupId),
      easy_(this, EasyButtonId, &group_),
      medium_(this, MediumButtonId, &group_),
      hard_(this, HardButtonId, &group_) {}

void DifficultyDialog::SetupWindow() {
    TDialog::SetupWindow();
    CentreOnScreen(*this);
    easy_.SetCheck(BF_UNCHECKED);
    medium_.SetCheck(BF_UNCHECKED);
    hard_.SetCheck(BF_UNCHECKED);
    // The level chosen last (Easy in the first game of a run).
    switch (currentDifficulty) {
        case Easy:
            easy_.SetCheck(BF_CHECKED);
            break;
        case Medium:
            medium_.SetCheck(BF_CHECKED);
            break;
        case Hard:
            hard_.SetCheck(BF_CHECKED);
            break;
    }
}

bool DifficultyDialog::CanClose() {
    if (easy_.GetCheck() == BF_CHECKED) {
        currentDifficulty = Easy;
    } else if (medium_.GetCheck() == BF_CHECKED) {
        currentDifficulty = Medium;
    } else if (hard_.GetCheck() == BF_CHECKED) {
        currentDifficulty = Hard;
    } else {
        currentDifficulty = Medium;
    }
    return true;
}

bool TMyWindow::RunDifficultyDialog() {
    ArmInputGuard();
    // A repaint of the difficulty screen while the dialog is up pops instead of opening a second
    // dialog.
    ReentryMark open(difficultyDialogOpen);
    int result;
    {
        DifficultyDialog dialog(this);
        result = dialog.Execute();
    }
    if (result == IDCANCEL) {
        // Quit: the game closes, and a repaint of this screen meanwhile still asks nothing.
        open.Keep();
    }
    return result != IDCANCEL;
}
