// The idle game sleeps: between messages the main loop waits for input or for the moment a clock
// of IdleAction is next due (the song's end, the next title flash), and for input alone when no
// clock runs. Counted over virtual minutes on the still headless clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "halloffame/halloffame.h"
#include "platform/headless/headless.h"
#include "sound/sound.h"
#include "window/game_script.h"

namespace {

constexpr uint32_t kMinute = 60000;

// The idle waits the main loop made from `first` on.
std::vector<headless::WaitRecord> WaitsFrom(size_t first) {
    const auto& waits = headless::Waits();
    return {waits.begin() + static_cast<std::ptrdiff_t>(std::min(first, waits.size())),
            waits.end()};
}

TEST(IdleWait, ThePlayScreenWithTheMusicOffIdlesAMinuteOnAHandfulOfCalls) {
    GameScript script(640, 480, 0);
    script.SetUp([] { StartGame(Easy); });
    int callsBefore = 0;
    size_t waitsBefore = 0;
    uint32_t start = 0;
    script.Step([&] {
        ASSERT_EQ(currentScreen, Playing);
        ASSERT_EQ(musicPlaying, 0);
        callsBefore = headless::IdleCalls();
        waitsBefore = headless::Waits().size();
        start = headless::Ticks();
        headless::IdleUntil(start + kMinute);
    });
    script.Step([&] {
        EXPECT_GE(headless::Ticks(), start + kMinute);
        const int calls = headless::IdleCalls() - callsBefore;
        EXPECT_GE(calls, 1);
        EXPECT_LE(calls, 5);
        for (const auto& wait : WaitsFrom(waitsBefore)) {
            EXPECT_FALSE(wait.timed) << "a timed wait from " << wait.tick;
        }
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 2u);
}

// The loop sleeps until the song's end exactly and changes the song there, the clock wrapping past
// 2^32 during the song or not.
class SongEndWait : public ::testing::TestWithParam<uint32_t> {};

TEST_P(SongEndWait, TheLoopWaitsForTheSongsEndAndChangesItThere) {
    GameScript script(640, 480, 0);
    script.music = true;
    const uint32_t startTick = GetParam();
    script.SetUp([startTick] {
        headless::SetTicks(startTick);
        StartGame(Easy);
    });
    int16_t firstSong = 0;
    uint32_t end = 0;
    size_t waitsBefore = 0;
    script.Step([&] {
        EXPECT_TRUE(headless::MessageBoxes().empty());
        ASSERT_EQ(musicPlaying, 1);
        firstSong = currentSong;
        end = songStartTick + static_cast<uint32_t>(songSeconds[firstSong] + 1) * 1000u;
        // This step runs inside the wait that follows the song's start.
        waitsBefore = headless::Waits().size() - 1;
        // A little past the end of the song.
        headless::IdleUntil(end + 500);
    });
    script.Step([&] {
        const auto waits = WaitsFrom(waitsBefore);
        ASSERT_FALSE(waits.empty());
        EXPECT_TRUE(waits.front().timed);
        EXPECT_EQ(waits.front().until, end);
        // The song changed at its end, to the next one of the table.
        EXPECT_EQ(currentSong, (firstSong + 1) % 6);
        EXPECT_EQ(songStartTick, end);
        const auto& commands = headless::MciCommands();
        const auto close = std::find_if(commands.begin(), commands.end(),
                                        [](const auto& c) { return c.message == MCI_CLOSE; });
        ASSERT_NE(close, commands.end());
        EXPECT_EQ(close->tick, end);
        // And the wait after it runs to the new song's end.
        ASSERT_GE(waits.size(), 2u);
        EXPECT_EQ(waits[1].until,
                  end + static_cast<uint32_t>(songSeconds[currentSong] + 1) * 1000u);
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 2u);
}

INSTANTIATE_TEST_SUITE_P(StartTicks, SongEndWait, ::testing::Values(100000u, 0xFFFFFFFFu - 100000u),
                         [](const auto& test) { return "Start" + std::to_string(test.param); });

}  // namespace
