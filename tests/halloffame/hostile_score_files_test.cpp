// Whatever stands in the place of a score file, a FIFO, a link to a device, a sparse file of
// gigabytes, the game's end goes on to the hall of fame at once: nothing blocks, nothing is read
// beyond what a score file can hold.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "halloffame/halloffame.h"
#include "message_log.h"
#include "score_file_fixture.h"

namespace {

std::vector<std::string> MessageTexts() {
    std::vector<std::string> texts;
    for (const ShownMessage& shown : ShownMessages()) {
        texts.push_back(shown.text + " / " + shown.caption);
    }
    return texts;
}

// Runs `game` in a child process that a watchdog ends after 20 seconds, so that a file that blocks
// fails the test instead of hanging it. The child exits with 0 when `game` gave true.
[[noreturn]] void GuardedRun(const std::function<bool()>& game) {
    alarm(20);
    std::_Exit(game() ? 0 : 1);
}

using HostileScoreFileTest = ScoreFileTest;

TEST_F(HostileScoreFileTest, AFifoInThePlaceOfTheFileBlocksNothing) {
    ASSERT_EQ(mkfifo("p41score.esy", 0644), 0);
    EXPECT_EXIT(GuardedRun([] {
                    RecordGame(0, "KID1", 735);
                    ClearBottomFive(0, "KID1", 735);
                    return MessageTexts() ==
                               std::vector<std::string>{"Can't open scores file2 / ERROR",
                                                        "Can not open scores file2 / ERROR"} &&
                           scoreTable[0].score == 735;
                }),
                ::testing::ExitedWithCode(0), "");
    struct stat status {};
    ASSERT_EQ(lstat("p41score.esy", &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(HostileScoreFileTest, ALinkToADeviceIsNotRead) {
    ASSERT_EQ(symlink("/dev/zero", "p41score.esy"), 0);
    EXPECT_EXIT(GuardedRun([] {
                    RecordGame(0, "KID1", 735);
                    return MessageTexts() ==
                           std::vector<std::string>{"Can't open scores file2 / ERROR"};
                }),
                ::testing::ExitedWithCode(0), "");
}

// Four gigabytes of nothing: the first 64 KiB are read, found to be no score file, and kept.
TEST_F(HostileScoreFileTest, AHugeSparseFileIsReadOnlyAsFarAsAScoreFileGoes) {
    WriteFile("p41score.esy", "");
    ASSERT_EQ(truncate("p41score.esy", 4LL << 30), 0);
    RecordGame(0, "KID1", 735);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"CREATING NEW TOP-10 FILE / FILE ERROR"});
    EXPECT_EQ(ReadFile("p41score.esy"), FileText({{"KID1", 735}}));
    EXPECT_EQ(ReadFile("p41score.esy.bad"), std::string(64 * 1024, '\0'));
}

}  // namespace
