// The main window's Paint: one painter per screen, and the moves on to the next screen that a
// paint makes.
#include <ctime>

#include "dialogs/dialogs.h"
#include "playfield/playfield.h"
#include "sound/sound.h"
#include "window/main_window.h"
#include "window/screens.h"

namespace {

constexpr int16_t kBlack = 0;

// A repaint while a screen's dialog is open only redraws the screen, with the pop effect.
void PlayPop(TMyWindow& window) {
    window.PlayEffect(PopEffect, SND_ASYNC);
}

void PaintEnterName(TMyWindow& window, TDC& dc) {
    window.FillBox(0, 0, window.clientWidth, window.clientHeight, kBlack);
    window.SetCaption("Kelvane 1.1 - Enter your name.");
    // The name picture is never stretched; around it the client area stays black.
    window.CopyPicture(dc, "KIDNAME_1", window.clientHeight);

    if (nameDialogOpen != 0) {
        PlayPop(window);
        return;
    }
    window.AskPlayerName();
    GoToScreen(ChooseDifficulty);
}

void PaintChooseDifficulty(TMyWindow& window, TDC& dc) {
    window.SetCaption("Kelvane - Choose the difficulty level.");
    // Taller than the client area, so the rows below the picture's copy are covered too.
    window.DrawBackground(dc, static_cast<int16_t>(window.clientHeight + 24));
    if (difficultyDialogOpen != 0) {
        PlayPop(window);
        return;
    }
    if (!window.RunDifficultyDialog()) {
        GoToScreen(Closing, true);
        return;
    }
    SeedRandom(static_cast<uint32_t>(time(nullptr)));
    SetUpField(window.clientWidth, window.clientHeight);
    while (GenerateLevel() == 0) {
    }
    GoToScreen(Playing);
}

void PaintPlaying(TMyWindow& window, TDC& dc) {
    window.SetCaption("Kelvane");
    window.DrawBackground(dc, window.clientHeight);
    window.DrawBoard();
    // A new level may hold a line below its top rows; it goes before play begins, for free.
    SettleField();
    // The board was drawn over the cursor, which the field keeps: draw it again, so that a click
    // swaps the pair the player sees.
    RedrawCursor();
    window.DrawStatusBar();
    window.DrawScore();
}

void PaintHallOfFame(TMyWindow& window, TDC& dc) {
    window.SetCaption("How well did you do?    Hit the 'D' key to clear the bottom 5 scores");
    window.DrawBackground(dc, window.clientHeight);
    window.ShowHallOfFame(currentDifficulty, playerName, static_cast<int32_t>(window.score));
    ArmInputGuard();
}

void PaintPlayAgain(TMyWindow& window, TDC& dc) {
    window.SetCaption("Kelvane");
    window.DrawBackground(dc, window.clientHeight);
    if (playAgainOpen != 0) {
        return;
    }
    int answer;
    {
        const ReentryMark open(playAgainOpen);
        PlayVoice("plyagain.wav", SND_ASYNC);
        answer = window.AskPlayAgain();
    }
    if (answer == 1) {
        SetUpField(window.clientWidth, window.clientHeight);
        GoToScreen(ChooseDifficulty);
    } else {
        GoToScreen(Closing);
    }
}

void PaintHelp(TMyWindow& window) {
    window.SetCaption("Help is always one key stroke away - the F1 key.");
    window.DrawHelp();
}

}  // namespace

void TMyWindow::Paint(TDC& dc, bool /*erase*/, TRect& /*rect*/) {
    switch (currentScreen) {
        case EnterName:
            PaintEnterName(*this, dc);
            break;
        case ChooseDifficulty:
            PaintChooseDifficulty(*this, dc);
            break;
        case Playing:
            PaintPlaying(*this, dc);
            break;
        case HallOfFame:
            PaintHallOfFame(*this, dc);
            break;
        case PlayAgain:
            PaintPlayAgain(*this, dc);
            break;
        case Help:
            PaintHelp(*this);
            break;
        case Closing:
            CloseWindow(0);
            break;
    }
}
