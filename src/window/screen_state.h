// Which screen is shown, and the 100-millisecond key guard.
#pragma once

#include <cstdint>

enum ScreenState : int16_t {
    Playing = 1,
    EnterName = 3,
    ChooseDifficulty = 5,
    HallOfFame = 6,
    PlayAgain = 7,
    Closing = 8,
    Help = 19,
};

// The screen flow: the screen shown, where help goes back to, the key guard and the
// play-again question's re-entry flag (window/screens.h).
struct ScreenFlow {
    ScreenState currentScreen = EnterName;
    ScreenState screenBeforeHelp = EnterName;
    int16_t inputGuardArmed = 0;
    uint32_t inputGuardTick = 0;
    int16_t playAgainOpen = 0;
};
extern ScreenFlow screenFlow;
inline ScreenState& currentScreen = screenFlow.currentScreen;
inline ScreenState& screenBeforeHelp = screenFlow.screenBeforeHelp;
inline int16_t& inputGuardArmed = screenFlow.inputGuardArmed;
inline uint32_t& inputGuardTick = screenFlow.inputGuardTick;

void ArmInputGuard();
bool InputGuardPasses();
