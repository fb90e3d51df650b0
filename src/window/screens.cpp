// The moves between screens: help, the quit and play-again questions, the end of a game.
#include "window/screens.h"
#include "platform/platform.h"

#include "dialogs/dialogs.h"
#include "halloffame/halloffame.h"
#include "playfield/play_field.h"
#include "window/main_window.h"

void RequestRepaint(bool erase) {
    if (mainWindow != nullptr) {
        InvalidateRect(*mainWindow, nullptr, erase ? TRUE : FALSE);
    }
}

void GoToScreen(ScreenState screen, bool erase, const std::function<void()>& meanwhile) {
    currentScreen = screen;
    if (meanwhile) {
        meanwhile();
    }
    RequestRepaint(erase);
}

void EnterHelp(ScreenState from) {
    screenBeforeHelp = from;
    // The help text is drawn on the erased window, not over the screen it covers.
    GoToScreen(Help, true);
}

void LeaveHelp() {
    // The screen returned to draws its own background.
    GoToScreen(screenBeforeHelp);
}

void AskToQuit() {
    if (mainWindow == nullptr) {
        return;
    }
    const int answer =
        MessageBox(*mainWindow, "REALLY WANT TO QUIT ?", "Kelvane", MB_YESNO | MB_ICONQUESTION);
    if (answer == IDYES) {
        // A game given up keeps no points.
        mainWindow->score = 0;
        mainWindow->FinishGame();
    }
}

int TMyWindow::AskPlayAgain() {
    const int answer =
        MessageBox(*this, "WANT TO PLAY AGAIN ?", "ZORVEL'S GAME", MB_YESNO | MB_ICONQUESTION);
    return answer == IDYES ? 1 : 0;
}

void TMyWindow::FinishGame() {
    GoToScreen(HallOfFame, false,
               [this] { RecordGame(currentDifficulty, playerName, static_cast<int32_t>(score)); });
}
