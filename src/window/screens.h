// The screen state machine's own state and the moves between screens.
#pragma once

#include <cstdint>

#include "window/screen_state.h"

// 1 while the play-again question is open, so a repaint meanwhile does not ask again.
inline int16_t& playAgainOpen = screenFlow.playAgainOpen;

// Enters the help screen from `from`, remembering where to go back to.
void EnterHelp(ScreenState from);
// Goes back to the screen help was entered from.
void LeaveHelp();
// Asks "REALLY WANT TO QUIT ?"; on yes the game ends with no points.
void AskToQuit();
