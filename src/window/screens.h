// The screen state machine's own state and the moves between screens.
#pragma once

#include <cstdint>
#include <functional>

#include "window/screen_state.h"

// 1 while the play-again question is open, so a repaint meanwhile does not ask again.
inline int16_t& playAgainOpen = screenFlow.playAgainOpen;

// Asks for a repaint of the main window's whole client area, erased first when `erase`.
void RequestRepaint(bool erase = false);
// Every change of screen: `currentScreen` becomes `screen`, then the whole client area is asked
// to be repainted (erased first when `erase`); the next Paint draws the new screen. `meanwhile`
// runs between the two, for work that must already see the new screen (the end of a game records
// it while the hall of fame is the screen).
void GoToScreen(ScreenState screen, bool erase = false,
                const std::function<void()>& meanwhile = nullptr);

// Enters the help screen from `from`, remembering where to go back to.
void EnterHelp(ScreenState from);
// Goes back to the screen help was entered from.
void LeaveHelp();
// Asks "REALLY WANT TO QUIT ?"; on yes the game ends with no points.
void AskToQuit();
