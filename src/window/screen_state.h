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

extern ScreenState currentScreen;
extern ScreenState screenBeforeHelp;
extern int16_t inputGuardArmed;
extern uint32_t inputGuardTick;

void ArmInputGuard();
bool InputGuardPasses();
