// The main window's mouse and keyboard handlers: status-bar hot spots, swaps on the field, the
// keys of the play screen, the help screen and the hall of fame.
#include "dialogs/dialogs.h"
#include "halloffame/halloffame.h"
#include "platform/platform.h"
#include "playfield/playfield.h"
#include "sound/sound.h"
#include "window/main_window.h"
#include "window/play_screen.h"
#include "window/screens.h"

DEFINE_RESPONSE_TABLE1(TMyWindow, TFrameWindow)
EV_WM_LBUTTONDOWN, EV_WM_LBUTTONDBLCLK, EV_WM_LBUTTONUP, EV_WM_RBUTTONDOWN, EV_WM_CHAR,
    EV_WM_KEYDOWN, EV_WM_MOUSEMOVE, END_RESPONSE_TABLE;

namespace {

// Clicks above this row belong to the status bar.
constexpr int kStatusBarBottom = 20;
constexpr UINT kKeyD = 0x44;

// Strict on both sides: the pixel where a label starts, and the one a spot's width beyond it,
// belong to no spot.
bool InSpot(int x, int16_t spotX, int labelLength) {
    return spotX < x && x < spotX + labelLength * barCharWidth;
}

void ClickStatusBar(TMyWindow& window, int x) {
    if (InSpot(x, helpSpotX, 8)) {
        EnterHelp(Playing);
    } else if (InSpot(x, optionsSpotX, 9)) {
        window.RunOptionsDialog();
    } else if (InSpot(x, musicSpotX, 7)) {
        window.RunMusicDialog();
    } else if (InSpot(x, quitSpotX, 6)) {
        AskToQuit();
    }
}

void ClickField(TMyWindow& window) {
    switch (SwapAtCursor()) {
        case FieldCleared:
            // The box opens once the voice has been heard.
            PlayVoice("waytogo.wav", SND_SYNC);
            MessageBox(window, "You cleared the game field !", "WAY TO GO", MB_OK);
            window.FinishGame();
            break;
        case NoMoreMoves:
            PlayVoice("tryagain.wav", SND_SYNC);
            MessageBox(window, "NO MORE GOOD MOVES, YOU LOSE !", "TRY AGAIN", MB_OK);
            window.score = 0;
            window.FinishGame();
            break;
        case NoSwap:
        case Swapped:
            break;
    }
}

}  // namespace

void TMyWindow::EvLButtonDown(uint /*modKeys*/, TPoint& point) {
    switch (currentScreen) {
        case HallOfFame:
            GoToScreen(PlayAgain);
            break;
        case Playing:
            if (point.y < kStatusBarBottom) {
                ClickStatusBar(*this, point.x);
            } else {
                ClickField(*this);
            }
            break;
        case Help:
            LeaveHelp();
            break;
        default:
            break;
    }
}

void TMyWindow::EvLButtonDblClk(uint modKeys, TPoint& point) {
    EvLButtonDown(modKeys, point);
}

void TMyWindow::EvLButtonUp(uint /*modKeys*/, TPoint& /*point*/) {}

void TMyWindow::EvRButtonDown(uint /*modKeys*/, TPoint& /*point*/) {
    if (currentScreen == Help) {
        LeaveHelp();
    }
}

void TMyWindow::EvChar(uint key, uint /*repeatCount*/, uint /*flags*/) {
    if (!InputGuardPasses()) {
        return;
    }
    if (currentScreen == HallOfFame) {
        if (key == 'd' || key == 'D') {
            ClearBottomFive(currentDifficulty, playerName, static_cast<int32_t>(score));
            RequestRepaint();
        } else {
            GoToScreen(PlayAgain);
            ArmInputGuard();
        }
        return;
    }
    if (currentScreen != Playing) {
        return;
    }
    const uint upper = (key >= 'a' && key <= 'z') ? key - 'a' + 'A' : key;
    switch (upper) {
        case 'H':
            EvKeyDown(VK_F1, 1, 0);
            break;
        case 'M':
            RunMusicDialog();
            break;
        case 'O':
            RunOptionsDialog();
            break;
        case 'Q':
            AskToQuit();
            break;
        default:
            break;
    }
}

void TMyWindow::EvKeyDown(uint key, uint /*repeatCount*/, uint /*flags*/) {
    if (!InputGuardPasses()) {
        return;
    }
    if (key == VK_F1 && currentScreen != Help) {
        if (currentScreen != EnterName) {
            EnterHelp(currentScreen);
        }
        return;
    }
    if (currentScreen == Help) {
        LeaveHelp();
        ArmInputGuard();
        return;
    }
    // Any other key leaves the hall of fame, Shift among them; D is kept for clearing.
    if (currentScreen == HallOfFame && key != kKeyD) {
        GoToScreen(PlayAgain);
    }
}

void TMyWindow::EvMouseMove(uint /*modKeys*/, TPoint& point) {
    TrackCursor(static_cast<int16_t>(point.x), static_cast<int16_t>(point.y));
}
