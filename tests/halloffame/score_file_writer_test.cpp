// A score file write that fails part of the way never costs the stored games; the player sees the
// game's message, and the terminal the system's reason.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "halloffame/halloffame.h"
#include "message_log.h"
#include "platform/files/files.h"
#include "platform/files/posix_calls.h"
#include "score_file_fixture.h"

namespace {

// Which call of a kind fails (1 = the first), counted from the start of each test.
int failingWrite = 0;
int writeCalls = 0;
bool writeHalfFirst = false;  // the failing write first stores half of what it was given
int failingClose = 0;
int closeCalls = 0;
int failingFsync = 0;
int fsyncCalls = 0;

ssize_t FailingWrite(int fd, const void* data, size_t size) {
    if (++writeCalls == failingWrite) {
        if (writeHalfFirst && size > 1) {
            writeHalfFirst = false;
            --writeCalls;  // the rest of this line is the failing call
            return ::write(fd, data, size / 2);
        }
        errno = ENOSPC;
        return -1;
    }
    return ::write(fd, data, size);
}

int FailingClose(int fd) {
    int result = ::close(fd);
    if (++closeCalls == failingClose) {
        errno = EIO;
        return -1;
    }
    return result;
}

int FailingFsync(int fd) {
    if (++fsyncCalls == failingFsync) {
        errno = EIO;
        return -1;
    }
    return ::fsync(fd);
}

int NoTemporary(char*) {
    errno = EACCES;
    return -1;
}

int NoRename(const char*, const char*) {
    errno = EBUSY;
    return -1;
}

int RefuseWriting(const char* path, int flags, mode_t mode) {
    if ((flags & O_ACCMODE) != O_RDONLY) {
        errno = EROFS;
        return -1;
    }
    return ::open(path, flags, mode);
}

bool failTruncate = false;
int FailingTruncate(int fd, off_t length) {
    if (failTruncate) {
        errno = EIO;
        return -1;
    }
    return ::ftruncate(fd, length);
}

class ScoreFileWriterTest : public ScoreFileTest {
  protected:
    void SetUp() override {
        ScoreFileTest::SetUp();
        failingWrite = writeCalls = failingClose = closeCalls = failingFsync = fsyncCalls = 0;
        writeHalfFirst = false;
        failTruncate = false;
        platform::posixFileCalls.truncate = FailingTruncate;
        platform::posixFileCalls.write = FailingWrite;
        platform::posixFileCalls.close = FailingClose;
        platform::posixFileCalls.fsync = FailingFsync;
    }

    // The one message shown, "Can't open scores file2" from RecordGame.
    static void ExpectOpenMessage() {
        std::vector<ShownMessage> shown = ShownMessages();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, "Can't open scores file2");
        EXPECT_EQ(shown[0].caption, "ERROR");
    }
};

struct FailureCase {
    const char* what;
    bool temporaryFile;  // false: no temporary file can be made, the file is written in place
    int write;           // the failing write call, 0 for none
    bool halfWritten;    // that write stores part of the table first
    int fsync;           // the failing fsync call, 0 for none
    int close;           // the failing close call, 0 for none
    bool truncate;       // the cut to the new length fails
    const char* reason;  // the system's reason, as the terminal shows it
};
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.what;
}

const char* const kDiskFull = "No space left on device";
const char* const kInputOutput = "Input/output error";
const FailureCase failureCases[] = {
    {"the table", true, 1, false, 0, 0, false, kDiskFull},
    {"disk full part of the way", true, 1, true, 0, 0, false, kDiskFull},
    {"flush to disk", true, 0, false, 1, 0, false, kInputOutput},
    {"close", true, 0, false, 0, 1, false, kInputOutput},
    {"in place the table", false, 1, false, 0, 0, false, kDiskFull},
    {"in place disk full part of the way", false, 1, true, 0, 0, false, kDiskFull},
    {"in place flush to disk", false, 0, false, 1, 0, false, kInputOutput},
    {"in place cut to length", false, 0, false, 0, 0, true, kInputOutput},
    {"in place flush after the cut", false, 0, false, 2, 0, false, kInputOutput},
    {"in place close", false, 0, false, 0, 1, false, kInputOutput},
};

// Runs `game` and gives what it wrote to standard error.
template <typename Game>
std::string Terminal(Game game) {
    ::testing::internal::CaptureStderr();
    game();
    return ::testing::internal::GetCapturedStderr();
}

class WriteFailureTest : public ScoreFileWriterTest,
                         public ::testing::WithParamInterface<FailureCase> {
  protected:
    void Arrange() {
        const FailureCase& c = GetParam();
        failingWrite = c.write;
        writeHalfFirst = c.halfWritten;
        failingFsync = c.fsync;
        failingClose = c.close;
        failTruncate = c.truncate;
        if (!c.temporaryFile) {
            platform::posixFileCalls.makeTemporary = NoTemporary;
        }
    }
};

TEST_P(WriteFailureTest, LeavesTheStoredFileWhole) {
    WriteFile("p41score.esy", stored);
    Arrange();
    EXPECT_EQ(Terminal([] { RecordGame(0, "KID1", 550); }),
              std::string("kelvane: cannot write p41score.esy: ") + GetParam().reason + "\n");
    ExpectOpenMessage();
    EXPECT_EQ(ReadFile("p41score.esy"), stored);
    EXPECT_EQ(FolderContent(), std::set<std::string>{"p41score.esy"});
    // The game is still shown in the table, as with a file that cannot be opened.
    EXPECT_EQ(Table()[4], (std::pair<std::string, int32_t>("KID1", 550)));
}

INSTANTIATE_TEST_SUITE_P(Failures, WriteFailureTest, ::testing::ValuesIn(failureCases),
                         [](const auto& test) { return CaseName(test.param.what); });

// The failures a first write can meet: a file made where none stood is written once and never
// cut, so the cut and the flush after it do not apply.
std::vector<FailureCase> FirstWriteFailures() {
    std::vector<FailureCase> cases;
    for (const FailureCase& c : failureCases) {
        if (!c.truncate && (c.temporaryFile || c.fsync != 2))
            cases.push_back(c);
    }
    return cases;
}

class FirstWriteFailureTest : public WriteFailureTest {};

TEST_P(FirstWriteFailureTest, LeavesNoFileWhereNoneStood) {
    Arrange();
    EXPECT_EQ(Terminal([] { RecordGame(0, "KID1", 550); }),
              std::string("kelvane: cannot write p41score.esy: ") + GetParam().reason + "\n");
    ExpectOpenMessage();
    EXPECT_EQ(FolderContent(), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Failures, FirstWriteFailureTest, ::testing::ValuesIn(FirstWriteFailures()),
                         [](const auto& test) { return CaseName(test.param.what); });

TEST_F(ScoreFileWriterTest, ClearBottomFiveReportsAFailedWriteWithItsOwnMessage) {
    WriteFile("p41score.esy", stored);
    RecordGame(0, "KID1", 0);
    failingWrite = writeCalls + 1;
    EXPECT_EQ(Terminal([] { ClearBottomFive(0, "KID1", 0); }),
              "kelvane: cannot write p41score.esy: No space left on device\n");
    std::vector<ShownMessage> shown = ShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Can not open scores file2");
    EXPECT_EQ(shown[0].caption, "ERROR");
    EXPECT_EQ(ReadFile("p41score.esy"), stored);
}

TEST_F(ScoreFileWriterTest, AFileThatCannotBeOpenedForWritingStaysUnchanged) {
    WriteFile("p41score.esy", stored);
    platform::posixFileCalls.open = RefuseWriting;
    EXPECT_EQ(Terminal([] { RecordGame(0, "KID1", 550); }),
              "kelvane: cannot write p41score.esy: Read-only file system\n");
    ExpectOpenMessage();
    EXPECT_EQ(ReadFile("p41score.esy"), stored);
    EXPECT_EQ(Table(), Padded(withGame));
    EXPECT_EQ(writeCalls, 0);
}

// The folder the game was started in is gone by the end of the game.
TEST_F(ScoreFileWriterTest, AFolderRemovedUnderTheGameIsReported) {
    ASSERT_EQ(rmdir(folder_->Path().c_str()), 0);
    EXPECT_EQ(Terminal([] { RecordGame(0, "KID1", 550); }),
              "kelvane: cannot write p41score.esy: No such file or directory\n");
    ExpectOpenMessage();
    EXPECT_EQ(Table()[0], (std::pair<std::string, int32_t>("KID1", 550)));
}

// A damaged file whose copy cannot be kept stays as it is, and the terminal says why.
TEST_F(ScoreFileWriterTest, ADamagedFileThatCannotBeKeptStays) {
    WriteFile("p41score.esy", "damaged");
    ASSERT_EQ(mkdir("p41score.esy.bad", 0755), 0);
    EXPECT_EQ(
        Terminal([] { RecordGame(0, "KID1", 550); }),
        "kelvane: cannot keep the damaged p41score.esy as p41score.esy.bad: Is a directory\n");
    std::vector<ShownMessage> shown = ShownMessages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "CREATING NEW TOP-10 FILE");
    EXPECT_EQ(shown[1].text, "Can't open scores file2");
    EXPECT_EQ(ReadFile("p41score.esy"), "damaged");
}

TEST_F(ScoreFileWriterTest, WritesInPlaceWhenNoTemporaryFileCanBeMade) {
    WriteFile("p41score.esy", stored + "K 50\r\nL 40\r\n");
    platform::posixFileCalls.makeTemporary = NoTemporary;
    RecordGame(0, "KID1", 550);
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_EQ(ReadFile("p41score.esy"), FileText(withGame));
    EXPECT_EQ(FolderContent(), std::set<std::string>{"p41score.esy"});
}

TEST_F(ScoreFileWriterTest, WritesInPlaceWhenTheTemporaryCannotReplaceTheFile) {
    WriteFile("p41score.esy", stored);
    platform::posixFileCalls.rename = NoRename;
    RecordGame(0, "KID1", 950);
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_EQ(ReadFile("p41score.esy"), FileText(OnTopOfStored("KID1", 950)));
    EXPECT_EQ(FolderContent(), std::set<std::string>{"p41score.esy"});
}

TEST_F(ScoreFileWriterTest, KeepsThePermissionsOfTheFile) {
    WriteFile("p41score.esy", stored);
    ASSERT_EQ(chmod("p41score.esy", 0640), 0);
    RecordGame(0, "KID1", 950);
    struct stat status;
    ASSERT_EQ(stat("p41score.esy", &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile("p41score.esy")->substr(0, 10), "KID1 950\r\n");
}

}  // namespace
