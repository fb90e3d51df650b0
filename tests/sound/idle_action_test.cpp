// The idle hook: the first song at random with rotation on, the song clock, rotation, a failed
// close, and the pace of the hall-of-fame title flash.
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "playfield/random.h"
#include "sound/sound.h"
#include "tests/sound/sound_fixture.h"
#include "window/main_window.h"
#include "window/screen_state.h"

namespace {

class IdleActionTest : public SoundWindowTest {
  protected:
    bool Idle() { return window_->IdleAction(0); }
    bool IdleAt(uint32_t tick) {
        headless::SetTicks(tick);
        return Idle();
    }
    // The files of the MCI_OPEN commands so far.
    static std::vector<std::string> Opened() {
        std::vector<std::string> files;
        for (const auto& command : headless::MciCommands()) {
            if (command.message == MCI_OPEN) {
                files.push_back(command.element);
            }
        }
        return files;
    }
    static size_t Closes() {
        size_t count = 0;
        for (const auto& command : headless::MciCommands()) {
            count += command.message == MCI_CLOSE ? 1 : 0;
        }
        return count;
    }
    // Runs the first idle call, then makes `song` the one playing since `startTick`.
    void StartAs(int16_t song, int16_t rotate, uint32_t startTick) {
        ASSERT_TRUE(IdleAt(startTick));
        ASSERT_EQ(musicPlaying, 1);
        currentSong = song;
        rotateSongs = rotate;
        songStartTick = startTick;
    }
};

// The song the first idle call picks after seeding with `seed`.
int16_t SongForSeed(uint32_t seed) {
    SeedRandom(seed);
    return static_cast<int16_t>(static_cast<int32_t>(NextRandom()) * 6 / 32768);
}

TEST_F(IdleActionTest, FirstCallStartsARandomSongWithRotationOn) {
    WriteAllSongs();
    headless::SetTicks(50000);
    const uint32_t earliest = static_cast<uint32_t>(time(nullptr));
    ASSERT_TRUE(Idle());
    const uint32_t latest = static_cast<uint32_t>(time(nullptr));

    EXPECT_EQ(musicStartPending, 0);
    EXPECT_EQ(rotateSongs, 1);
    EXPECT_EQ(musicPlaying, 1);
    ASSERT_GE(currentSong, 0);
    ASSERT_LE(currentSong, 5);
    // The song follows from the clock-time seed.
    std::set<int16_t> possible;
    for (uint32_t seed = earliest; seed <= latest; ++seed) {
        possible.insert(SongForSeed(seed));
    }
    EXPECT_EQ(possible.count(currentSong), 1u);
    EXPECT_EQ(Opened(), std::vector<std::string>{songFiles[currentSong]});
    EXPECT_EQ(songStartTick, 50000u);
    EXPECT_EQ(titleFlashTick, 50000u);

    // Later calls start nothing more while the song has time left.
    for (uint32_t tick = 50001; tick < 60000; tick += 997) {
        ASSERT_TRUE(IdleAt(tick));
    }
    EXPECT_EQ(Opened().size(), 1u);
}

TEST_F(IdleActionTest, TheSongChoiceCoversAllSixSongs) {
    // rand() x 6 / 32768 in 32 bits: every song is reachable and nothing lies outside 0..5.
    std::set<int16_t> seen;
    for (uint32_t seed = 1; seed < 400; ++seed) {
        int16_t song = SongForSeed(seed);
        ASSERT_GE(song, 0);
        ASSERT_LE(song, 5);
        seen.insert(song);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(IdleActionTest, NoSongFilesGiveOneFileBoxAndNoMusicButRotationOn) {
    ASSERT_TRUE(IdleAt(1000));

    const auto& boxes = headless::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "MCI FILE ERROR");
    EXPECT_EQ(boxes[0].owner, window_->GetHandle());
    EXPECT_EQ(musicPlaying, 0);
    EXPECT_EQ(rotateSongs, 1);

    // Nothing retries by itself, however long the game runs.
    ASSERT_TRUE(IdleAt(1000 + 2000u * 1000u));
    EXPECT_EQ(headless::MciCommands().size(), 1u);
    EXPECT_EQ(headless::MessageBoxes().size(), 1u);
}

struct ChangeCase {
    int16_t song;
    int16_t rotate;
    uint32_t startTick;
    const char* next;
    int16_t nextSong;
};

class SongChangeTest : public IdleActionTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(SongChangeTest, ASongChangesAtTheFirstCallAfterItsSecondsPlusOne) {
    const ChangeCase& c = GetParam();
    WriteAllSongs();
    StartAs(c.song, c.rotate, c.startTick);
    const uint32_t due = static_cast<uint32_t>(songSeconds[c.song] + 1) * 1000u;
    const size_t opensBefore = Opened().size();

    ASSERT_TRUE(IdleAt(c.startTick + due - 1));
    EXPECT_EQ(Closes(), 0u);
    EXPECT_EQ(currentSong, c.song);

    ASSERT_TRUE(IdleAt(c.startTick + due));
    EXPECT_EQ(Closes(), 1u);
    ASSERT_EQ(Opened().size(), opensBefore + 1);
    EXPECT_EQ(Opened().back(), c.next);
    EXPECT_EQ(currentSong, c.nextSong);
    EXPECT_EQ(musicPlaying, 1);
    EXPECT_EQ(songStartTick, c.startTick + due);
    // The close came before the open of the next song.
    const auto& commands = headless::MciCommands();
    EXPECT_EQ(commands[commands.size() - 3].message, MCI_CLOSE);
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Songs, SongChangeTest,
    ::testing::Values(ChangeCase{4, 1, 100000, "5.MID", 5},  // "1.MID" after 181 s, rotation on
                      ChangeCase{4, 0, 100000, "1.MID", 4},  // rotation off: the same again
                      ChangeCase{5, 1, 100000, "A.MID", 0},  // the last song wraps to the first
                      ChangeCase{0, 1, 100000, "2.MID", 1},
                      // Started just before the clock wraps past 2^32.
                      ChangeCase{4, 1, 0xFFFFFFFFu - 5000u, "5.MID", 5},
                      ChangeCase{3, 0, 0xFFFFFFFFu - 900000u, "8.MID", 3}),
    [](const auto& test) {
        return "Song" + std::to_string(test.param.song) + "Rotate" +
               std::to_string(test.param.rotate) + "Start" + std::to_string(test.param.startTick);
    });

TEST_F(IdleActionTest, ASongWhoseSuccessorIsMissingLeavesTheMusicOff) {
    WriteAllSongs();
    StartAs(4, 1, 100000);
    std::filesystem::remove("5.MID");  // after the random first song, which may be this one

    ASSERT_TRUE(IdleAt(100000 + 181000));

    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(headless::MessageBoxes()[0].caption, "MCI FILE ERROR");
    EXPECT_EQ(musicPlaying, 0);
    EXPECT_EQ(currentSong, 5);
    ASSERT_TRUE(IdleAt(100000 + 2000000));
    EXPECT_EQ(Opened().back(), "5.MID");
    EXPECT_EQ(Opened().size(), 2u);
}

TEST_F(IdleActionTest, AFailedCloseReturnsFalseOnceAndStartsNoSong) {
    WriteAllSongs();
    StartAs(4, 1, 100000);
    openParams.wDeviceID = static_cast<MCIDEVICEID>(openParams.wDeviceID + 77);  // no such device

    EXPECT_FALSE(IdleAt(100000 + 181000));

    EXPECT_EQ(musicPlaying, 0);
    EXPECT_EQ(currentSong, 4);
    EXPECT_EQ(Opened().size(), 1u);
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(headless::MessageBoxes()[0].caption, "MCI ERROR");
    EXPECT_TRUE(IdleAt(100000 + 182000));
    EXPECT_EQ(headless::MciCommands().size(), 3u);  // open, play, the failed close
}

TEST_F(IdleActionTest, AnErrorBoxHoldsTheTitleFlashUntilItCloses) {
    WriteAllSongs();
    StartAs(4, 1, 100000);
    std::filesystem::remove("5.MID");
    currentScreen = HallOfFame;
    const uint32_t change = 100000 + 181000;
    titleFlashTick = change;
    // The box that reports the missing song waits five seconds for its answer.
    bool answered = false;
    headless::SetScriptDryHandler([&] {
        if (!answered) {
            answered = true;
            headless::Key(VK_RETURN, headless::Ticks() + 5000);
        }
    });

    ASSERT_TRUE(IdleAt(change));

    ASSERT_TRUE(answered);
    ASSERT_EQ(headless::MessageBoxes().size(), 1u);
    EXPECT_GE(headless::Ticks(), change + 5000);
    // No flash while the box was up, and none on the call that raised it.
    EXPECT_EQ(titleFlashTick, change);
    ASSERT_TRUE(Idle());
    EXPECT_GE(titleFlashTick, change + 5000);
}

struct FlashCase {
    ScreenState screen;
    bool flashes;
};

class TitleFlashTest : public IdleActionTest, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(TitleFlashTest, TheTitleFlashesJustOver300MsApartOnlyOnTheHallOfFame) {
    const FlashCase& c = GetParam();
    WriteAllSongs();
    ASSERT_TRUE(IdleAt(200000));
    currentScreen = c.screen;
    titleFlashTick = 200000;

    ASSERT_TRUE(IdleAt(200300));
    EXPECT_EQ(titleFlashTick, 200000u);
    ASSERT_TRUE(IdleAt(200301));
    EXPECT_EQ(titleFlashTick, c.flashes ? 200301u : 200000u);
    ASSERT_TRUE(IdleAt(200601));
    EXPECT_EQ(titleFlashTick, c.flashes ? 200301u : 200000u);
    ASSERT_TRUE(IdleAt(200602));
    EXPECT_EQ(titleFlashTick, c.flashes ? 200602u : 200000u);
    // A long time elsewhere, or a clock that wrapped, still gives one flash per call.
    ASSERT_TRUE(IdleAt(200602 + 50000));
    EXPECT_EQ(titleFlashTick, c.flashes ? 250602u : 200000u);
}

INSTANTIATE_TEST_SUITE_P(Screens, TitleFlashTest,
                         ::testing::Values(FlashCase{HallOfFame, true}, FlashCase{Playing, false},
                                           FlashCase{EnterName, false},
                                           FlashCase{ChooseDifficulty, false},
                                           FlashCase{PlayAgain, false}, FlashCase{Help, false}),
                         [](const auto& test) {
                             return "Screen" + std::to_string(test.param.screen);
                         });

// When the loop may next call IdleAction with effect: the song's end and the next title flash, the
// earlier of the two as seen from now, across the 2^32 wrap too; none when neither clock runs.
struct DueCase {
    const char* name;
    ScreenState screen;
    int16_t playing;
    int16_t song;
    uint32_t songStart;
    uint32_t flashTick;
    uint32_t now;
    std::optional<uint32_t> due;
};

class NextIdleTickTest : public IdleActionTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(NextIdleTickTest, IsTheEarlierOfTheSongEndAndTheNextFlash) {
    const DueCase& c = GetParam();
    musicStartPending = 0;
    currentScreen = c.screen;
    musicPlaying = c.playing;
    currentSong = c.song;
    songStartTick = c.songStart;
    titleFlashTick = c.flashTick;
    headless::SetTicks(c.now);
    EXPECT_EQ(window_->NextIdleTick(), c.due);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, NextIdleTickTest,
    ::testing::Values(
        DueCase{"PlayMusicOff", Playing, 0, 4, 1000, 1000, 5000, std::nullopt},
        DueCase{"NameMusicOff", EnterName, 0, 0, 1000, 1000, 5000, std::nullopt},
        // "1.MID" has 180 s: it ends 181 000 ms after its start.
        DueCase{"PlayMusicOn", Playing, 1, 4, 100000, 100000, 150000, 281000u},
        DueCase{"HelpMusicOn8", Help, 1, 3, 100000, 100000, 150000, 1029000u},
        DueCase{"HallMusicOff", HallOfFame, 0, 4, 1000, 5000, 5100, 5301u},
        // The flash comes first until the song's last 300 ms.
        DueCase{"HallFlashFirst", HallOfFame, 1, 4, 100000, 200000, 200100, 200301u},
        DueCase{"HallSongFirst", HallOfFame, 1, 4, 100000, 280800, 280900, 281000u},
        // Both across the wrap: "A.MID" (365 s) started 65 536 ms before it.
        DueCase{"SongAcrossWrap", Playing, 1, 0, 0xFFFF0000u, 0, 0xFFFFFF00u, 300464u},
        DueCase{"FlashAcrossWrap", HallOfFame, 0, 0, 0, 0xFFFFFF00u, 0xFFFFFF10u, 45u},
        // The flash before the wrap is earlier than the song's end after it, though its number is
        // larger.
        DueCase{"EarlierBeforeWrap", HallOfFame, 1, 4, 0xFFFF0000u, 0xFFFFFE00u, 0xFFFFFE80u,
                0xFFFFFF2Du}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace

namespace {

// A song whose open succeeded but whose load then failed (a sound font the synthesizer rejects
// after the quick look): the next idle call reports it as a failed play, with the platform's
// text, and the music is off; nothing waits for the song's end.
TEST_F(IdleActionTest, ASongWhoseLoadFailedIsReportedAtTheNextIdleCall) {
    WriteAllSongs();
    headless::FailSongLoads(MCIERR_SOUND_FONT_DAMAGED);
    // The headless load fails at once, so the first idle call, whose open and play succeed,
    // already finds it failed.
    ASSERT_TRUE(IdleAt(1000));
    const auto& boxes = headless::MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    char text[100] = {};
    mciGetErrorString(MCIERR_SOUND_FONT_DAMAGED, text, sizeof text);
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_EQ(boxes[0].caption, "MCI ERROR");
    EXPECT_EQ(boxes[0].style, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(musicPlaying, 0);
    EXPECT_EQ(Closes(), 1u);
    // Reported once: later idle calls and the song's end bring no second box.
    EXPECT_TRUE(IdleAt(1002));
    EXPECT_TRUE(IdleAt(1000000));
    EXPECT_EQ(headless::MessageBoxes().size(), 1u);
    headless::FailSongLoads(0);
}

}  // namespace
