// Score files under links, other owners, several names and two copies of the game: the table
// reaches the file the player means, keeps its owner, mode and other names, and no other user's
// link can make the game write anywhere else (score_file_links_test.cpp has the table of links).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "halloffame/halloffame.h"
#include "message_log.h"
#include "platform/files/files.h"
#include "platform/files/posix_calls.h"
#include "score_file_fixture.h"
#include "support/scratch_folder.h"

namespace {

const uid_t kNobody = 65534;

std::vector<std::string> MessageTexts() {
    std::vector<std::string> texts;
    for (const ShownMessage& shown : ShownMessages()) {
        texts.push_back(shown.text + " / " + shown.caption);
    }
    return texts;
}

bool IsLink(const std::string& name) {
    struct stat status {};
    return lstat(name.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

class ScoreFileSharingTest : public ScoreFileTest {
  protected:
    // A second folder, beside the test's own, for link targets.
    support::ScratchFolder* Elsewhere() {
        if (!elsewhere_) {
            const auto here = std::filesystem::current_path();
            elsewhere_ = std::make_unique<support::ScratchFolder>("elsewhere");
            std::filesystem::current_path(here);
        }
        return elsewhere_.get();
    }
    std::string ElsewherePath(const std::string& name) {
        return (Elsewhere()->Path() / name).string();
    }
    void TearDown() override {
        ScoreFileTest::TearDown();
        elsewhere_.reset();
    }
    static void RequireRoot() {
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root to give files and links to another user";
        }
    }

  private:
    std::unique_ptr<support::ScratchFolder> elsewhere_;
};

// ---- symbolic links ----------------------------------------------------------------------------

// Another user's link in the player's folder: the game neither reads nor writes its target, and
// says it cannot open the file.
TEST_F(ScoreFileSharingTest, AnotherUsersLinkIsNotFollowed) {
    RequireRoot();
    const std::string victim = ElsewherePath("victim.txt");
    WriteFile(victim, "the other user's own file\n");
    ASSERT_EQ(symlink(victim.c_str(), "p41score.esy"), 0);
    ASSERT_EQ(lchown("p41score.esy", kNobody, kNobody), 0);
    RecordGame(0, "KID1", 550);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Can't open scores file2 / ERROR"});
    EXPECT_EQ(ReadFile(victim), "the other user's own file\n");
    EXPECT_TRUE(IsLink("p41score.esy"));
    EXPECT_EQ(Table(), Padded({{"KID1", 550}}));

    ClearBottomFive(0, "KID1", 550);
    EXPECT_EQ(ReadFile(victim), "the other user's own file\n");
    EXPECT_EQ(MessageTexts().back(), "Can not open scores file2 / ERROR");
}

// ---- owners, modes, hard links -----------------------------------------------------------------

TEST_F(ScoreFileSharingTest, TheFileKeepsItsOwnerAndMode) {
    RequireRoot();
    WriteFile("p41score.esy", stored);
    ASSERT_EQ(chown("p41score.esy", kNobody, kNobody), 0);
    ASSERT_EQ(chmod("p41score.esy", 0640), 0);
    RecordGame(0, "KID1", 550);
    struct stat status {};
    ASSERT_EQ(stat("p41score.esy", &status), 0);
    EXPECT_EQ(status.st_uid, kNobody);
    EXPECT_EQ(status.st_gid, kNobody);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile("p41score.esy"), FileText(withGame));
}

TEST_F(ScoreFileSharingTest, EveryHardLinkSeesTheNewTable) {
    WriteFile("p41score.esy", stored);
    const std::string other = ElsewherePath("same-file.txt");
    ASSERT_EQ(link("p41score.esy", other.c_str()), 0);
    struct stat before {};
    ASSERT_EQ(stat("p41score.esy", &before), 0);
    RecordGame(0, "KID1", 550);
    struct stat after {};
    ASSERT_EQ(stat("p41score.esy", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(ReadFile("p41score.esy"), FileText(withGame));
    EXPECT_EQ(ReadFile(other), FileText(withGame));
    EXPECT_EQ(FolderContent(), std::set<std::string>{"p41score.esy"});
}

// ---- the rewrite in place ----------------------------------------------------------------------

struct SeenWrite {
    off_t fileSize;
    std::string data;
};
std::vector<SeenWrite> seenWrites;
ssize_t WatchingWrite(int fd, const void* data, size_t size) {
    struct stat status {};
    fstat(fd, &status);
    seenWrites.push_back({status.st_size, std::string(static_cast<const char*>(data), size)});
    return ::write(fd, data, size);
}
int NoTemporary(char*) {
    errno = EROFS;
    return -1;
}

// The old table stays whole until the new one is written over it, in one write.
TEST_F(ScoreFileSharingTest, InPlaceTheTableGoesOverTheOldBytesInOneWrite) {
    const std::string longer = stored + "K 50\r\nL 40\r\n";
    WriteFile("p41score.esy", longer);
    seenWrites.clear();
    platform::posixFileCalls.write = WatchingWrite;
    platform::posixFileCalls.makeTemporary = NoTemporary;
    RecordGame(0, "KID1", 550);
    ASSERT_EQ(seenWrites.size(), 1u);
    EXPECT_EQ(seenWrites[0].fileSize, static_cast<off_t>(longer.size()));
    EXPECT_EQ(seenWrites[0].data, FileText(withGame));
    EXPECT_EQ(ReadFile("p41score.esy"), FileText(withGame));
}

TEST_F(ScoreFileSharingTest, TemporaryFilesOfAKilledWriteAreRemovedByTheNext) {
    WriteFile("p41score.esy", stored);
    WriteFile(".p41score.esy.Ab12Cd", "half");
    WriteFile(".p41score.esy.bad.xY9zQ1", "half");
    // Not the game's: a name of another pattern and another level's file.
    WriteFile(".p41score.esy.keep", "mine");
    WriteFile(".p41score.med.Ab12Cd", "other level");
    RecordGame(0, "KID1", 550);
    EXPECT_EQ(FolderContent(), (std::set<std::string>{"p41score.esy", ".p41score.esy.keep",
                                                      ".p41score.med.Ab12Cd"}));
}

// ---- a file that is there but cannot be read ---------------------------------------------------

// The child's part: as the user "nobody", a game ends over a score file it may write but not
// read. Exits with 0 when the file was left alone and the open failure was shown.
[[noreturn]] void WriteOnlyFileRun() {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) {
        std::_Exit(3);
    }
    RecordGame(0, "KID1", 550);
    ClearBottomFive(0, "KID1", 550);
    const std::vector<std::string> expected = {"Can't open scores file2 / ERROR",
                                               "Can not open scores file2 / ERROR"};
    const bool tableShown = scoreTable[0].score == 550;
    std::_Exit(MessageTexts() == expected && tableShown ? 0 : 1);
}

TEST_F(ScoreFileSharingTest, AFileThatCannotBeReadIsLeftUntouched) {
    RequireRoot();
    WriteFile("p41score.esy", stored);
    ASSERT_EQ(chown("p41score.esy", kNobody, kNobody), 0);
    ASSERT_EQ(chmod("p41score.esy", 0200), 0);
    ASSERT_EQ(chown(".", kNobody, kNobody), 0);
    EXPECT_EXIT(WriteOnlyFileRun(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFile("p41score.esy"), stored);
    EXPECT_EQ(FolderContent(), std::set<std::string>{"p41score.esy"});
}

// ---- two copies of the game in one folder ------------------------------------------------------

// Copy A shows its hall of fame; copy B records a better game meanwhile; A's "d" keeps B's game.
TEST_F(ScoreFileSharingTest, ClearingActsOnTheFileAsAnotherCopyLeftIt) {
    WriteFile("p41score.esy", stored);
    RecordGame(0, "KID1", 250);
    WriteFile("p41score.esy", FileText(OnTopOfStored("KID2", 990)));
    ClearBottomFive(0, "KID1", 250);
    const Places after = {{"KID2", 990}, {"A", 900}, {"B", 800},
                          {"C", 700},    {"D", 600}, {"KID1", 250}};
    EXPECT_EQ(Table(), Padded(after));
    EXPECT_EQ(ReadFile("p41score.esy"), FileText(after, true));
}

// What the other copy left in the file when this copy's player types "d", and the table after
// it. KID1's game is the 250 (or the points named) recorded just before.
struct OtherCopyCase {
    const char* what;
    Places file;
    int32_t points;
    Places after;
};
void PrintTo(const OtherCopyCase& c, std::ostream* out) {
    *out << c.what;
}

const OtherCopyCase otherCopyCases[] = {
    {"an equal score of another player on place 5 stays above the game",
     {{"K", 990}, {"A", 900}, {"B", 800}, {"C", 700}, {"Bob", 250}, {"KID1", 250}, {"F", 100}},
     250,
     {{"K", 990}, {"A", 900}, {"B", 800}, {"C", 700}, {"Bob", 250}, {"KID1", 250}}},
    {"equal scores above place 5 and the game gone",
     {{"K", 990}, {"A", 900}, {"B", 250}, {"C", 250}, {"Bob", 250}, {"F", 100}},
     250,
     {{"K", 990}, {"A", 900}, {"B", 250}, {"C", 250}, {"Bob", 250}, {"KID1", 250}}},
    {"a game one point below place 5 goes to place 6",
     {{"K", 990}, {"A", 900}, {"B", 800}, {"C", 700}, {"Bob", 251}, {"KID1", 250}},
     250,
     {{"K", 990}, {"A", 900}, {"B", 800}, {"C", 700}, {"Bob", 251}, {"KID1", 250}}},
    {"a game one point above a full place 5 that the file lost stays out",
     {{"K", 990}, {"A", 900}, {"B", 800}, {"C", 700}, {"Bob", 249}, {"F", 100}},
     250,
     {{"K", 990}, {"A", 900}, {"B", 800}, {"C", 700}, {"Bob", 249}}},
    {"a game the file lost goes to its place when place 5 is free",
     {{"A", 900}, {"Bob", 100}},
     250,
     {{"A", 900}, {"KID1", 250}, {"Bob", 100}}},
    {"a game the file lost goes below an equal score when place 5 is free",
     {{"A", 900}, {"Bob", 250}, {"C", 100}},
     250,
     {{"A", 900}, {"Bob", 250}, {"KID1", 250}, {"C", 100}}},
    {"a game the file lost goes to place 5 when only it is free",
     {{"A", 900}, {"B", 800}, {"C", 700}, {"Bob", 600}},
     250,
     {{"A", 900}, {"B", 800}, {"C", 700}, {"Bob", 600}, {"KID1", 250}}},
    {"a game still among the first five is not placed twice",
     {{"K", 990}, {"KID1", 250}, {"Bob", 250}, {"C", 200}, {"D", 100}, {"E", 50}},
     250,
     {{"K", 990}, {"KID1", 250}, {"Bob", 250}, {"C", 200}, {"D", 100}}},
    {"a game pushed below place 6 by the other copy goes to place 6",
     {{"K", 990}, {"A", 900}, {"B", 800}, {"C", 700}, {"D", 600}, {"E", 500}, {"KID1", 250}},
     250,
     {{"K", 990}, {"A", 900}, {"B", 800}, {"C", 700}, {"D", 600}, {"KID1", 250}}},
    {"a quit places nothing",
     {{"K", 990}, {"A", 900}, {"B", 800}, {"C", 700}, {"D", 600}, {"E", 500}},
     0,
     {{"K", 990}, {"A", 900}, {"B", 800}, {"C", 700}, {"D", 600}}},
};

class ClearAfterOtherCopy : public ScoreFileSharingTest,
                            public ::testing::WithParamInterface<OtherCopyCase> {};

TEST_P(ClearAfterOtherCopy, TheGameLandsOnPlaceSixAtMostBelowEqualScores) {
    const OtherCopyCase& c = GetParam();
    WriteFile("p41score.esy", stored);
    RecordGame(0, "KID1", c.points);
    WriteFile("p41score.esy", FileText(c.file));
    ClearBottomFive(0, "KID1", c.points);
    EXPECT_EQ(Table(), Padded(c.after));
    EXPECT_EQ(ReadFile("p41score.esy"), FileText(c.after, true));
    // Nobody else's game on place 6.
    EXPECT_TRUE(Table()[5].first == "xxxx" || Table()[5].first == "KID1");
    // A second "d" changes nothing more.
    ClearBottomFive(0, "KID1", c.points);
    EXPECT_EQ(Table(), Padded(c.after));
    EXPECT_TRUE(ShownMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, ClearAfterOtherCopy, ::testing::ValuesIn(otherCopyCases),
                         [](const auto& test) { return CaseName(test.param.what); });

// The other copy's own game end swaps the equal scores of its file: this copy's game, above
// another player's equal score on place 5, comes back below it and goes to place 6 on "d".
TEST_F(ScoreFileSharingTest, ClearingAfterTheOtherCopySwappedEqualScores) {
    WriteFile("p41score.esy",
              FileText({{"K", 990}, {"A", 900}, {"B", 800}, {"C", 700}, {"Bob", 250}, {"F", 100}}));
    RecordGame(0, "KID1", 250);
    ASSERT_EQ(Table()[4], (std::pair<std::string, int32_t>{"KID1", 250}));
    // The other copy: a quit game, whose recording reads the ten through the insertion rule.
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        RecordGame(0, "KID2", 0);
        std::_Exit(Table()[4].first == "Bob" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ClearBottomFive(0, "KID1", 250);
    const Places after = {{"K", 990}, {"A", 900},   {"B", 800},
                          {"C", 700}, {"Bob", 250}, {"KID1", 250}};
    EXPECT_EQ(Table(), Padded(after));
    EXPECT_EQ(ReadFile("p41score.esy"), FileText(after, true));
}

// A file damaged behind the game's back: the clearing acts on the table the game shows, and the
// damaged file is kept beside it.
TEST_F(ScoreFileSharingTest, ClearingOverADamagedFileKeepsItAsBad) {
    WriteFile("p41score.med", stored);
    RecordGame(1, "KID1", 0);
    WriteFile("p41score.med", "changed behind our back");
    ClearBottomFive(1, "KID1", 0);
    EXPECT_EQ(ReadFile("p41score.med"),
              FileText({{"A", 900}, {"B", 800}, {"C", 700}, {"D", 600}, {"E", 500}}, true));
    EXPECT_EQ(ReadFile("p41score.med.bad"), "changed behind our back");
}

// While another copy holds the lock (between its reading and its writing of the file), a game
// that ends waits for it and then reads what the other copy wrote.
TEST_F(ScoreFileSharingTest, RecordingWaitsForTheOtherCopysWrite) {
    WriteFile("p41score.esy", stored);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        platform::FolderLock lock("p41score.esy");
        char byte = 1;
        (void)!::write(ready[1], &byte, 1);
        usleep(300 * 1000);
        const bool ok =
            platform::ReplaceFile("p41score.esy", FileText(OnTopOfStored("KID2", 990))).Ok();
        std::_Exit(ok ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    // The wait's clock stands still, so that however slowly a busy machine runs the other copy,
    // this one waits for it (the wait's limit has tests of its own).
    platform::posixFileCalls.clockMs = [] { return 0u; };
    RecordGame(0, "KID1", 550);
    int status = 0;
    ASSERT_EQ(waitpid(other, &status, 0), other);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(Table(), Padded({{"KID2", 990},
                               {"A", 900},
                               {"B", 800},
                               {"C", 700},
                               {"D", 600},
                               {"KID1", 550},
                               {"E", 500},
                               {"F", 400},
                               {"G", 300},
                               {"H", 200}}));
}

}  // namespace
