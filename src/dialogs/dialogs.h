// The four modal dialogs of the game and the values they own: the player's name (name dialog), the
// level (difficulty dialog), the song and rotation (music dialog) and the three sound switches
// (sound options dialog). The runners that open them are TMyWindow members (window/main_window.h):
// AskPlayerName, RunDifficultyDialog, RunMusicDialog and RunOptionsDialog.
#pragma once

#include <cstdint>

#include "platform/platform.h"

struct DialogState {
    // The player's name: "KID1" until a name is entered, then 1 to 8 ASCII letters and digits.
    char playerName[16] = "KID1";
    // The name dialog's transfer buffer: emptied by every NameDialog, filled by OK.
    char nameTransferBuffer[16] = "";
    // 1 while the name dialog or the difficulty dialog is up, so that a repaint of their screen
    // does not open a second one (their runners hold them, window/screen_state.h).
    int16_t nameDialogOpen = 0;
    int16_t difficultyDialogOpen = 0;
};
extern DialogState dialogState;
inline char (&playerName)[16] = dialogState.playerName;
inline char (&nameTransferBuffer)[16] = dialogState.nameTransferBuffer;
inline int16_t& nameDialogOpen = dialogState.nameDialogOpen;
inline int16_t& difficultyDialogOpen = dialogState.difficultyDialogOpen;

// Template and control ids.
inline constexpr int NameDialogId = 2;
inline constexpr int NameEditId = 101;

inline constexpr int DifficultyDialogId = 3;
inline constexpr int DifficultyGroupId = 105;
inline constexpr int EasyButtonId = 102;
inline constexpr int MediumButtonId = 103;
inline constexpr int HardButtonId = 104;

inline constexpr int MusicDialogId = 30;
inline constexpr int MusicGroupId = 129;
inline constexpr int FirstSongButtonId = 130;  // 130 ... 135: songs 0 ... 5
inline constexpr int RotateBoxId = 136;
inline constexpr int MusicOffButtonId = 137;

inline constexpr int OptionsDialogId = 7;
inline constexpr int OptionsGroupId = 140;
inline constexpr int VoicesBoxId = 141;
inline constexpr int SoundsBoxId = 142;
inline constexpr int MusicBoxId = 143;

// The caption-less box over the name picture with one edit box of 15 characters.
class NameDialog : public TDialog {
  public:
    explicit NameDialog(TWindow* parent);
    ~NameDialog() override;
    void SetupWindow() override;

  protected:
    TEdit nameEdit_;
};

// "HOW HARD": Easy, Medium or Hard, OK or Quit.
class DifficultyDialog : public TDialog {
  public:
    explicit DifficultyDialog(TWindow* parent);
    void SetupWindow() override;
    bool CanClose() override;

  protected:
    TGroupBox group_;
    TCheckBox easy_;
    TCheckBox medium_;
    TCheckBox hard_;
};

// "CHOOSE THE MUSIC": one of the six songs, rotation, or music off.
class MusicDialog : public TDialog {
  public:
    explicit MusicDialog(TWindow* parent);
    void SetupWindow() override;
    bool CanClose() override;

  protected:
    TGroupBox group_;
    TCheckBox songs_[6];
    TCheckBox rotate_;
    TCheckBox musicOff_;
};

// "SOUND OPTIONS": voices, sound effects and music on or off.
class GameOptionsDialog : public TDialog {
  public:
    explicit GameOptionsDialog(TWindow* parent);
    void SetupWindow() override;
    bool CanClose() override;

  protected:
    TGroupBox group_;
    TCheckBox voices_;
    TCheckBox sounds_;
    TCheckBox music_;
};
