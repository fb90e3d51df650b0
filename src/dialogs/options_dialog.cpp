// The sound options dialog and RunOptionsDialog: voices, effects and music on or off. "Music on"
// shows and sets whether music is playing; switching it on starts the rotation from the first song.
#include "dialogs/dialog_placement.h"
#include "dialogs/dialogs.h"
#include "platform/platform.h"
#include "sound/sound.h"
#include "window/main_window.h"
#include "window/screen_state.h"

GameOptionsDialog::GameOptionsDialog(TWindow* parent)
    : TDialog(parent, OptionsDialogId),
      group_(this, OptionsGroupId),
      voices_(this, VoicesBoxId, &group_),
      sounds_(this, SoundsBoxId, &group_),
      music_(this, MusicBoxId, &group_) {}

void GameOptionsDialog::SetupWindow() {
    TDialog::SetupWindow();
    CentreOnScreen(*this);
    voices_.SetCheck(BF_UNCHECKED);
    sounds_.SetCheck(BF_UNCHECKED);
    music_.SetCheck(BF_UNCHECKED);
    if (voicesOn == 1) {
        voices_.SetCheck(BF_CHECKED);
    }
    if (soundsOn == 1) {
        sounds_.SetCheck(BF_CHECKED);
    }
    if (musicPlaying == 1) {
        music_.SetCheck(BF_CHECKED);
    }
}

bool GameOptionsDialog::CanClose() {
    HWND self = GetHandle();
    // The two switches take effect even when the music below cannot start.
    voicesOn = voices_.GetCheck() == BF_CHECKED ? 1 : 0;
    soundsOn = sounds_.GetCheck() == BF_CHECKED ? 1 : 0;
    if (music_.GetCheck() == BF_CHECKED) {
        if (musicPlaying == 1) {
            // The song, its clock and the rotation go on as they are.
            return true;
        }
        rotateSongs = 1;
        currentSong = 0;
        if (!PlaySong(self, songFiles[0])) {
            return false;
        }
        songStartTick = GetTickCount();
        return true;
    }
    rotateSongs = 0;
    if (musicPlaying == 1 && !StopMusic(self)) {
        return false;
    }
    return true;
}

void TMyWindow::RunOptionsDialog() {
    ArmInputGuard();
    {
        GameOptionsDialog dialog(this);
        dialog.Execute();
    }
    ArmInputGuard();
}
