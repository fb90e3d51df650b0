// The music dialog and RunMusicDialog: one of the six songs, rotation through all of them, or no
// music. OK restarts the music at once; the dialog owns the error boxes of a song that cannot start
// and stays open after one.
#include "dialogs/dialog_placement.h"
#include "dialogs/dialogs.h"
#include "platform/platform.h"
#include "sound/sound.h"
#include "window/main_window.h"
#include "window/screen_state.h"

MusicDialog::MusicDialog(TWindow* parent)
    : TDialog(parent, MusicDialogId),
      group_(this, MusicGroupId),
      songs_{{this, FirstSongButtonId + 0, &group_}, {this, FirstSongButtonId + 1, &group_},
             {this, FirstSongButtonId + 2, &group_}, {this, FirstSongButtonId + 3, &group_},
             {this, FirstSongButtonId + 4, &group_}, {this, FirstSongButtonId + 5, &group_}},
      rotate_(this, RotateBoxId),
      musicOff_(this, MusicOffButtonId, &group_) {}

void MusicDialog::SetupWindow() {
    TDialog::SetupWindow();
    CentreOnScreen(*this);
    for (TCheckBox& song : songs_) {
        song.SetCheck(BF_UNCHECKED);
    }
    rotate_.SetCheck(BF_UNCHECKED);
    musicOff_.SetCheck(BF_UNCHECKED);
    if (musicPlaying == 1) {
        if (rotateSongs == 1) {
            rotate_.SetCheck(BF_CHECKED);
        }
        if (currentSong >= 0 && currentSong < 6) {
            songs_[currentSong].SetCheck(BF_CHECKED);
        }
    } else {
        // With the music off, rotation shows unchecked whatever it holds.
        musicOff_.SetCheck(BF_CHECKED);
    }
}

bool MusicDialog::CanClose() {
    HWND self = GetHandle();
    if (musicOff_.GetCheck() == BF_CHECKED) {
        rotateSongs = 0;
        if (musicPlaying == 1 && !StopMusic(self)) {
            return false;
        }
        return true;
    }
    if (rotate_.GetCheck() == BF_CHECKED) {
        // Rotation restarts from the first song; the chosen song then replaces it at once and
        // becomes the starting point of the rotation.
        rotateSongs = 1;
        currentSong = 0;
        if (musicPlaying == 1 && !StopMusic(self)) {
            return false;
        }
        if (!PlaySong(self, songFiles[0])) {
            return false;
        }
        songStartTick = GetTickCount();
    } else {
        rotateSongs = 0;
    }
    if (musicPlaying == 1 && !StopMusic(self)) {
        return false;
    }
    for (int16_t song = 0; song < 6; ++song) {
        if (songs_[song].GetCheck() == BF_CHECKED) {
            currentSong = song;
            break;
        }
    }
    if (!PlaySong(self, songFiles[currentSong])) {
        return false;
    }
    songStartTick = GetTickCount();
    return true;
}

void TMyWindow::RunMusicDialog() {
    ArmInputGuard();
    {
        MusicDialog dialog(this);
        dialog.Execute();
    }
    // Keys of the first moment after the dialog are ignored.
    ArmInputGuard();
}
