/*
 * Checks how FlashCell makes a cell disappear and how WaitMilliseconds paces it, on a hooked clock
 * instead of real time. Each test sets the hooks, makes its call and compares the recorded events
 * or the final clock. The clock moves in one of two ways: by clockStep at each reading, or by
 * sleeping towards a deadline. The hooks have to be set before the call, because the expected
 * ticks and deadlines are worked out from them.
 */
#include "board_fixture.h"

namespace {

using VanishingTest = PlayFieldTest;

TEST_F(VanishingTest, ACellShrinksInBlackRingsTenMillisecondsApart) {
    playField.left = 10;
    playField.top = 20;
    playField.cellWidth = 6;
    playField.cellHeight = 6;
    hooks.clock = 1000;
    // A reading returns the clock and then moves it on by 4, so a ring's wait ends at its fourth
    // reading (1012 - 1000 = 12, the first difference of at least 10) and the next ring's wait
    // starts at 1016.
    hooks.clockStep = 4;

    FlashCell(1, 2);  // pixels 16 ... 21 x 32 ... 37

    const std::vector<std::string> expected = {
        "DrawFrame 16 32 21 37 colour 0 pen 1", "Tick 1000", "Tick 1004", "Tick 1008", "Tick 1012",
        "DrawFrame 17 33 20 36 colour 0 pen 1", "Tick 1016", "Tick 1020", "Tick 1024", "Tick 1028",
        "DrawFrame 18 34 19 35 colour 0 pen 1", "Tick 1032", "Tick 1036", "Tick 1040", "Tick 1044",
        "FillOutlinedBox 17 33 20 36 colour 0",
    };
    EXPECT_EQ(hooks.events, expected);
}

TEST_F(VanishingTest, AFullSizeCellShowsHalfItsWidthInRings) {
    currentDifficulty = Easy;
    SetUpField(640, 480);  // 48-pixel cells at (176, 72)
    hooks.events.clear();
    hooks.recordTicks = false;
    hooks.clockStep = 1;

    FlashCell(0, 0);

    const std::vector<std::string> rings = hooks.EventsStartingWith("DrawFrame");
    // Each ring lies one pixel inside the one before, so 48 pixels give 24 rings. The last starts
    // at 176 + 23 = 199 and is two pixels wide; the closing box reaches one pixel beyond it on
    // every side.
    ASSERT_EQ(rings.size(), 24u);
    EXPECT_EQ(rings.front(), "DrawFrame 176 72 223 119 colour 0 pen 1");
    EXPECT_EQ(rings.back(), "DrawFrame 199 95 200 96 colour 0 pen 1");
    EXPECT_EQ(hooks.events.back(), "FillOutlinedBox 198 94 201 97 colour 0");
    // Each ring waits for a first reading and ten more milliseconds.
    EXPECT_EQ(hooks.clock, 24u * 11u);
}

struct WaitCase {
    const char* name;
    uint32_t start;
    uint32_t step;
    uint32_t milliseconds;
    // Includes the reading that starts the wait, so even a wait of 0 takes two: the start and the
    // check that finds the time already up.
    int readings;
};

class WaitTest : public PlayFieldTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTest, WaitsUntilTheClockHasMovedOnFarEnough) {
    const WaitCase& wait = GetParam();
    hooks.clock = wait.start;
    hooks.clockStep = wait.step;
    WaitMilliseconds(wait.milliseconds);
    EXPECT_EQ(hooks.EventsStartingWith("Tick").size(), static_cast<size_t>(wait.readings));
    // The clock stops one step past the last reading. The sum is unsigned and wraps as the clock
    // does: from 0xFFFFFFFF in steps of 3 the readings are 0xFFFFFFFF, 2, 5, 8 and 11, which
    // leaves the clock at 14.
    EXPECT_EQ(hooks.clock, wait.start + wait.step * static_cast<uint32_t>(wait.readings));
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, WaitTest,
    ::testing::Values(WaitCase{"TenMilliseconds", 5000, 1, 10, 11},
                      WaitCase{"CoarseClock", 5000, 4, 10, 4}, WaitCase{"Nothing", 5000, 1, 0, 2},
                      // The clock wraps round at 2^32 during the wait.
                      WaitCase{"AcrossTheWrap", 0xFFFFFFF0u, 1, 100, 101},
                      WaitCase{"StartingJustBeforeTheWrap", 0xFFFFFFFFu, 3, 10, 5}),
    [](const ::testing::TestParamInfo<WaitCase>& test) { return test.param.name; });

// The wait sleeps towards its deadline between readings of the clock, however early a sleep
// ends, and never past the deadline.
struct SleepCase {
    const char* name;
    uint32_t start;
    uint32_t milliseconds;
    // The most one sleep may move the clock. With 4, a wait of 10 becomes sleeps of 4, 4 and 2,
    // each asking for the same deadline.
    uint32_t longestSleep;
    std::vector<std::string> events;
};

class SleepingWaitTest : public PlayFieldTest, public ::testing::WithParamInterface<SleepCase> {};

TEST_P(SleepingWaitTest, SleepsUntilTheDeadlineAndEndsOnIt) {
    const SleepCase& wait = GetParam();
    hooks.clock = wait.start;
    hooks.clockStep = 0;  // only sleeping moves it
    hooks.sleeping = true;
    hooks.longestSleep = wait.longestSleep;
    WaitMilliseconds(wait.milliseconds);
    EXPECT_EQ(hooks.events, wait.events);
    EXPECT_EQ(hooks.clock, wait.start + wait.milliseconds);
}

INSTANTIATE_TEST_SUITE_P(
    Sleeps, SleepingWaitTest,
    ::testing::Values(SleepCase{"OneSleep",
                                5000,
                                10,
                                UINT32_MAX,
                                {"Tick 5000", "Tick 5000", "Sleep until 5010", "Tick 5010"}},
                      SleepCase{"WokenEarly",
                                5000,
                                10,
                                4,
                                {"Tick 5000", "Tick 5000", "Sleep until 5010", "Tick 5004",
                                 "Sleep until 5010", "Tick 5008", "Sleep until 5010", "Tick 5010"}},
                      SleepCase{"Nothing", 5000, 0, UINT32_MAX, {"Tick 5000", "Tick 5000"}},
                      SleepCase{"AcrossTheWrap",
                                0xFFFFFFFBu,
                                10,
                                UINT32_MAX,
                                {"Tick 4294967291", "Tick 4294967291", "Sleep until 5", "Tick 5"}}),
    [](const ::testing::TestParamInfo<SleepCase>& test) { return test.param.name; });

// Sleeps end on the deadline, so the waits start at 1000, 1010 and 1020 with no drift, unlike the
// 16 milliseconds per ring of the stepped clock above. The last ring also gets its full wait
// before the box covers it.
TEST_F(VanishingTest, RingsOnASleepingClockComeExactlyTenMillisecondsApart) {
    playField.left = 10;
    playField.top = 20;
    playField.cellWidth = 6;
    playField.cellHeight = 6;
    hooks.clock = 1000;
    hooks.clockStep = 0;
    hooks.sleeping = true;
    hooks.recordTicks = false;

    FlashCell(1, 2);

    const std::vector<std::string> expected = {
        "DrawFrame 16 32 21 37 colour 0 pen 1", "Sleep until 1010",
        "DrawFrame 17 33 20 36 colour 0 pen 1", "Sleep until 1020",
        "DrawFrame 18 34 19 35 colour 0 pen 1", "Sleep until 1030",
        "FillOutlinedBox 17 33 20 36 colour 0",
    };
    EXPECT_EQ(hooks.events, expected);
}

}  // namespace
