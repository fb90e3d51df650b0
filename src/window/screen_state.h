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

// A screen's re-entry flag, 1 from this mark's making to its end: while the screen's dialog or
// question is open, a repaint of the screen redraws it instead of asking a second time.
class ReentryMark {
  public:
    explicit ReentryMark(int16_t& flag) : flag_(flag) { flag_ = 1; }
    ~ReentryMark() {
        if (!kept_) {
            flag_ = 0;
        }
    }
    ReentryMark(const ReentryMark&) = delete;
    ReentryMark& operator=(const ReentryMark&) = delete;

    // Leaves the flag at 1 after the mark ends.
    void Keep() { kept_ = true; }

  private:
    int16_t& flag_;
    bool kept_ = false;
};
