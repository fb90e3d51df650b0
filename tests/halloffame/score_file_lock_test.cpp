// A game that ends while another process holds the folder's lock (a second copy that hangs, or
// anything else that took the lock and keeps it): the game waits one second at most, a close
// that arrives meanwhile ends the wait at once, and either way the game is recorded and the file
// stays whole. The wait runs on a clock of the test's own, so that a busy machine changes nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "halloffame/halloffame.h"
#include "message_log.h"
#include "platform/core/core.h"
#include "platform/files/posix_calls.h"
#include "score_file_fixture.h"

namespace {

// The test's clock: it moves only when the wait sleeps. At `closeAt` a close request arrives.
uint32_t now = 0;
uint32_t slept = 0;
uint32_t closeAt = UINT32_MAX;
int sleepsAfterClose = 0;
uint32_t Clock() {
    return now;
}
void Sleep(uint32_t ms) {
    if (now >= closeAt) {
        ++sleepsAfterClose;
    }
    slept += ms;
    now += ms;
    if (now >= closeAt && now - ms < closeAt) {
        platform::NoteCloseArrived();
    }
}

class ScoreFileLockTest : public ScoreFileTest {
  protected:
    void SetUp() override {
        ScoreFileTest::SetUp();
        now = 1000000;
        slept = 0;
        closeAt = UINT32_MAX;
        sleepsAfterClose = 0;
        platform::posixFileCalls.clockMs = Clock;
        platform::posixFileCalls.sleepMs = Sleep;
    }
    void TearDown() override {
        if (holder_ > 0) {
            kill(holder_, SIGKILL);
            waitpid(holder_, nullptr, 0);
        }
        ScoreFileTest::TearDown();
    }

    // A process that takes the current folder's lock and keeps it until it is killed.
    void HoldTheLock() {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        holder_ = fork();
        ASSERT_GE(holder_, 0);
        if (holder_ == 0) {
            const int folder = open(".", O_RDONLY | O_DIRECTORY);
            if (folder < 0 || flock(folder, LOCK_EX) != 0) {
                std::_Exit(1);
            }
            const char byte = 1;
            (void)!::write(ready[1], &byte, 1);
            for (;;) {
                pause();
            }
        }
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the lock holder did not take the lock";
        close(ready[0]);
        close(ready[1]);
    }
    bool HolderStillHoldsIt() const { return kill(holder_, 0) == 0; }

    pid_t holder_ = -1;
};

TEST_F(ScoreFileLockTest, AStalledHolderHoldsTheGameOneSecondAtMost) {
    WriteFile("p41score.esy", stored);
    HoldTheLock();
    RecordGame(0, "KID1", 550);
    EXPECT_EQ(slept, 1000u);
    EXPECT_TRUE(HolderStillHoldsIt());
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_EQ(Table(), withGame);
    EXPECT_EQ(ReadFile("p41score.esy"), FileText(withGame));

    // The clearing waits the same second, no more.
    slept = 0;
    ClearBottomFive(0, "KID1", 550);
    EXPECT_EQ(slept, 1000u);
    EXPECT_EQ(ReadFile("p41score.esy"),
              FileText({{"A", 900}, {"B", 800}, {"C", 700}, {"D", 600}, {"KID1", 550}}, true));
}

TEST_F(ScoreFileLockTest, ACloseDuringTheWaitEndsItAndTheWonGameIsStillRecorded) {
    WriteFile("p41score.esy", stored);
    HoldTheLock();
    closeAt = now + 300;
    RecordGame(0, "KID1", 550);
    EXPECT_EQ(slept, 300u);
    EXPECT_EQ(sleepsAfterClose, 0);
    EXPECT_TRUE(HolderStillHoldsIt());
    EXPECT_EQ(ReadFile("p41score.esy"), FileText(withGame));
}

TEST_F(ScoreFileLockTest, AFreeLockIsTakenWithoutWaiting) {
    WriteFile("p41score.esy", stored);
    RecordGame(0, "KID1", 550);
    EXPECT_EQ(slept, 0u);
    EXPECT_EQ(ReadFile("p41score.esy"), FileText(withGame));
}

}  // namespace
