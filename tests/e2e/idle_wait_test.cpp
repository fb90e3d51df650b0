// The idle game sleeps: between messages the main loop waits for input or for the moment a clock
// of IdleAction is next due (the song's end, the next title flash), and for input alone when no
// clock runs. Counted over virtual minutes on the still headless clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "halloffame/halloffame.h"
#include "platform/headless/headless.h"
#include "resources/game_resources.h"
#include "sound/sound.h"
#include "window/game_script.h"
#include "window/main_window.h"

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

// A device that sounds only from the player's first key or mouse button (a page's audio): the song
// started before it waits to be heard, the loop waits for input alone meanwhile, and the song's
// time is counted from that key, not from its play.
TEST(IdleWait, ASongHeldUntilTheFirstKeyHasItsTimeCountedFromThatKey) {
    GameScript script(640, 480, 0);
    headless::Options held;
    held.tickStep = 0;
    held.soundAfterFirstInput = true;
    headless::Install(held);
    RegisterGameResources();
    script.music = true;
    script.SetUp([] {
        headless::SetTicks(100000);
        StartGame(Easy);
    });
    int16_t firstSong = 0;
    uint32_t length = 0;   // (seconds + 1) x 1000 of the first song
    uint32_t keyTick = 0;  // the first key
    size_t waitsBefore = 0;
    script.Step([&] {
        ASSERT_EQ(musicPlaying, 1);
        EXPECT_TRUE(platform::SequencerSongWaiting());
        firstSong = currentSong;
        length = static_cast<uint32_t>(songSeconds[firstSong] + 1) * 1000u;
        waitsBefore = headless::Waits().size() - 1;
        // Long after the song would have ended had its time run from its play, a mouse move
        // (not a key or button) brings an idle call.
        headless::MouseMove(10, 10, 100000 + length + 5000);
    });
    script.Step([&] {
        for (const auto& wait : WaitsFrom(waitsBefore)) {
            EXPECT_FALSE(wait.timed) << "a timed wait from " << wait.tick;
        }
        EXPECT_EQ(currentSong, firstSong);
        EXPECT_EQ(musicPlaying, 1);
        for (const auto& command : headless::MciCommands()) {
            EXPECT_NE(command.message, static_cast<UINT>(MCI_CLOSE));
        }
        keyTick = headless::Ticks() + 7000;
        waitsBefore = headless::Waits().size();
        headless::KeyDown(VK_SHIFT, keyTick);
        headless::KeyUp(VK_SHIFT);
    });
    script.Step([&] {
        EXPECT_FALSE(platform::SequencerSongWaiting());
        EXPECT_EQ(songStartTick, keyTick);
        const auto waits = WaitsFrom(waitsBefore);
        ASSERT_FALSE(waits.empty());
        EXPECT_TRUE(waits.back().timed);
        EXPECT_EQ(waits.back().until, keyTick + length);
        headless::IdleUntil(keyTick + length - 1);
    });
    script.Step([&] {
        EXPECT_EQ(currentSong, firstSong);
        headless::IdleUntil(keyTick + length + 500);
    });
    script.Step([&] {
        EXPECT_EQ(currentSong, (firstSong + 1) % 6);
        EXPECT_EQ(songStartTick, keyTick + length);
        const auto& commands = headless::MciCommands();
        const auto close = std::find_if(commands.begin(), commands.end(),
                                        [](const auto& c) { return c.message == MCI_CLOSE; });
        ASSERT_NE(close, commands.end());
        EXPECT_EQ(close->tick, keyTick + length);
        // The next song, started after the key, is heard at once.
        EXPECT_FALSE(platform::SequencerSongWaiting());
        const uint32_t nextLength = static_cast<uint32_t>(songSeconds[currentSong] + 1) * 1000u;
        EXPECT_EQ(mainWindow->NextIdleTick(),
                  std::optional<uint32_t>(keyTick + length + nextLength));
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 5u);
}

INSTANTIATE_TEST_SUITE_P(StartTicks, SongEndWait, ::testing::Values(100000u, 0xFFFFFFFFu - 100000u),
                         [](const auto& test) { return "Start" + std::to_string(test.param); });

}  // namespace
