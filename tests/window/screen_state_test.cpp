/*
 * Checks the input guard, which holds back keys for 100 ms after it is armed. The fixture installs
 * a headless clock at tick 5000 that stands still, so a test sets the exact time between arming
 * the guard and asking it. Asking also changes state: a pass disarms the guard.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "window/screen_state.h"

namespace {

class InputGuard : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::Options options;
        options.startTick = 5000;
        options.tickStep = 0;  // the clock moves only when a test moves it
        headless::Install(options);
    }
};

TEST_F(InputGuard, StartsOnTheNameScreenDisarmed) {
    EXPECT_EQ(currentScreen, EnterName);
    EXPECT_EQ(inputGuardArmed, 0);
    EXPECT_TRUE(InputGuardPasses());
}

TEST_F(InputGuard, IgnoresKeysForOneHundredMilliseconds) {
    struct Case {
        uint32_t after;
        bool passes;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{99, false}, Case{100, true},
                          Case{101, true}, Case{5000, true}}) {
        SCOPED_TRACE(c.after);
        // Clock and guard are set afresh for each case, as a passing case leaves the guard
        // disarmed.
        headless::SetTicks(5000);
        ArmInputGuard();
        EXPECT_EQ(inputGuardArmed, 1);
        EXPECT_EQ(inputGuardTick, 5000u);
        headless::SetTicks(5000 + c.after);
        EXPECT_EQ(InputGuardPasses(), c.passes);
        // A key that gets through disarms the guard; one that is ignored leaves it armed.
        EXPECT_EQ(inputGuardArmed, c.passes ? 0 : 1);
    }
}

TEST_F(InputGuard, ArmingAgainMovesTheStart) {
    ArmInputGuard();
    headless::AdvanceTicks(80);
    ArmInputGuard();
    headless::AdvanceTicks(80);
    // The tick is now 5160: 160 ms after the first arming but only 80 after the second, at 5080.
    EXPECT_FALSE(InputGuardPasses());
    headless::AdvanceTicks(20);
    EXPECT_TRUE(InputGuardPasses());
    EXPECT_TRUE(InputGuardPasses());
}

TEST_F(InputGuard, HoldsAcrossTheClockWrappingRound) {
    headless::SetTicks(0xFFFFFFF0u);
    ArmInputGuard();
    headless::SetTicks(0x00000010u);  // 32 ms later
    EXPECT_FALSE(InputGuardPasses());
    // Unsigned 32-bit subtraction carries over the wrap: 0x54 - 0xFFFFFFF0 = 0x64, which is 100.
    headless::SetTicks(0x00000054u);  // 100 ms later
    EXPECT_TRUE(InputGuardPasses());
}

}  // namespace
