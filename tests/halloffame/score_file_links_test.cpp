// Symbolic links, hard links and FIFOs in the places of a score file and of its kept ".bad" copy,
// laid by the player, by the folder's owner or by a third user of a shared folder. The game runs
// as root here (the player); the other users are bare user numbers, which need no account. For
// every case: what was written where, with which owner and mode, and what the player was told.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "halloffame/halloffame.h"
#include "message_log.h"
#include "score_file_fixture.h"
#include "support/scratch_folder.h"

namespace {

const uid_t kPlayer = 0;
const uid_t kFolderOwner = 65534;
const uid_t kThirdUser = 65533;

const std::string damaged = "this is no table\n";
// A file of the player's elsewhere, which no one else may read or change.
const std::string secret = "the player's own private notes\n";

// What stands under a name before the game ends.
enum class Laid {
    Nothing,
    StoredTable,       // the folder owner's score file (0644)
    DamagedFile,       // the folder owner's file that is no score file (0644)
    OwnersLink,        // the folder owner's link to the player's private file
    OwnersDangling,    // the folder owner's link to a name elsewhere that does not exist
    ThirdUsersLink,    // a third user's link to the player's private file
    PlayersLink,       // the player's link to a score file of the player's elsewhere (0640)
    PlayersDangling,   // the player's link to a name elsewhere that does not exist
    HardLinkToSecret,  // another name of the player's private file
    Fifo,
};

// What a name is afterwards (seen without following a link).
struct FileState {
    enum Kind { Absent, Regular, Link, Unchanged };
    Kind kind = Unchanged;
    std::string bytes;  // a regular file's content
    uid_t owner = 0;
    mode_t mode = 0;
};
FileState Absent() {
    return {FileState::Absent, "", 0, 0};
}
FileState Regular(const std::string& bytes, uid_t owner, mode_t mode) {
    return {FileState::Regular, bytes, owner, mode};
}
FileState LinkOf(uid_t owner) {
    return {FileState::Link, "", owner, 0};
}

// The tables the game writes: the stored one with KID1's 550, and KID1's 550 alone.
const std::string storedWithGame =
    "A 900\r\nB 800\r\nC 700\r\nD 600\r\nKID1 550\r\nE 500\r\nF 400\r\nG 300\r\nH 200\r\nI 150\r\n";
const std::string onlyTheGame =
    "KID1 550\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\nxxxx "
    "0\r\nxxxx 0\r\n";

const char* const kCantOpen = "Can't open scores file2 / ERROR";
const char* const kCreating = "CREATING NEW TOP-10 FILE / FILE ERROR";
const char* const kNotFollowed =
    "kelvane: cannot read p41score.esy: a symbolic link of another user, not followed\n";

// After a damaged score file: the folder owner's score file holds the new table, and the kept
// copy of the damaged bytes is the player's alone.
const FileState newTable = Regular(onlyTheGame, kFolderOwner, 0644);
const FileState playersKeptCopy = Regular(damaged, kPlayer, 0600);

struct LinkCase {
    const char* what;
    uid_t folderOwner;
    mode_t folderMode;
    Laid scoreFile;  // p41score.esy
    Laid badFile;    // p41score.esy.bad
    std::vector<std::string> messages;
    FileState scoreAfter;
    FileState badAfter;
    FileState targetAfter;  // elsewhere/target, where the links to a score file elsewhere point
    const char* terminal;   // what the game says on standard error, "" for nothing
};
void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.what;
}

const LinkCase linkCases[] = {
    // Before: the player's private file was replaced by a placeholder table, and its old bytes
    // were copied into p41score.esy.bad, 0644, for the folder's owner to read.
    {"a link of the folder owner as the score file",
     kFolderOwner,
     0755,
     Laid::OwnersLink,
     Laid::Nothing,
     {kCantOpen},
     LinkOf(kFolderOwner),
     Absent(),
     Absent(),
     kNotFollowed},
    // Before: the damaged table was written through the link into the player's private file.
    {"a link of the folder owner as the kept copy",
     kFolderOwner,
     0755,
     Laid::DamagedFile,
     Laid::OwnersLink,
     {kCreating},
     newTable,
     playersKeptCopy,
     Absent(),
     ""},
    // Before: as the case above; another user of a shared folder replaced a file of the player's.
    {"a link of a third user as the kept copy in a shared folder",
     kFolderOwner,
     0777,
     Laid::DamagedFile,
     Laid::ThirdUsersLink,
     {kCreating},
     newTable,
     playersKeptCopy,
     Absent(),
     ""},
    {"a link of a third user as the score file in a sticky shared folder",
     kFolderOwner,
     01777,
     Laid::ThirdUsersLink,
     Laid::Nothing,
     {kCantOpen},
     LinkOf(kThirdUser),
     Absent(),
     Absent(),
     kNotFollowed},
    // Before: the game made a file of its own wherever the link pointed.
    {"a dangling link of the folder owner",
     kFolderOwner,
     0755,
     Laid::OwnersDangling,
     Laid::Nothing,
     {kCantOpen},
     LinkOf(kFolderOwner),
     Absent(),
     Absent(),
     kNotFollowed},
    // The player's own links keep working as before: written through, the link kept.
    {"a link of the player",
     kPlayer,
     0755,
     Laid::PlayersLink,
     Laid::Nothing,
     {},
     LinkOf(kPlayer),
     Absent(),
     Regular(storedWithGame, kPlayer, 0640),
     ""},
    {"a dangling link of the player",
     kPlayer,
     0755,
     Laid::PlayersDangling,
     Laid::Nothing,
     {},
     LinkOf(kPlayer),
     Absent(),
     Regular(onlyTheGame, kPlayer, 0644),
     ""},
    // Before: the damaged bytes went through the player's link over the file it named. The kept
    // copy stays in the folder now, whoever laid the link.
    {"a link of the player as the kept copy",
     kPlayer,
     0755,
     Laid::DamagedFile,
     Laid::PlayersLink,
     {kCreating},
     newTable,
     playersKeptCopy,
     Regular(stored, kPlayer, 0640),
     ""},
    {"a hard link to a private file of the player as the kept copy",
     kFolderOwner,
     0755,
     Laid::DamagedFile,
     Laid::HardLinkToSecret,
     {kCreating},
     newTable,
     playersKeptCopy,
     Absent(),
     ""},
    {"a FIFO as the kept copy",
     kFolderOwner,
     0755,
     Laid::DamagedFile,
     Laid::Fifo,
     {kCreating},
     newTable,
     playersKeptCopy,
     Absent(),
     ""},
    // An earlier kept copy of the folder owner's own is replaced by the player's.
    {"an older kept copy",
     kFolderOwner,
     0755,
     Laid::DamagedFile,
     Laid::StoredTable,
     {kCreating},
     newTable,
     playersKeptCopy,
     Absent(),
     ""},
};

class ScoreFileLinkTest : public ScoreFileTest, public ::testing::WithParamInterface<LinkCase> {
  protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "the link cases need root, to lay links and files as other users";
        }
        ScoreFileTest::SetUp();
        previousMask_ = umask(022);
        const auto here = std::filesystem::current_path();
        elsewhere_ = std::make_unique<support::ScratchFolder>("elsewhere");
        std::filesystem::current_path(here);
        ASSERT_TRUE(elsewhere_->Made());
        WriteFile(Elsewhere("secret"), secret);
        ASSERT_EQ(chmod(Elsewhere("secret").c_str(), 0600), 0);
    }
    void TearDown() override {
        if (geteuid() != 0) {
            return;
        }
        ScoreFileTest::TearDown();
        elsewhere_.reset();
        umask(previousMask_);
    }

    std::string Elsewhere(const std::string& name) const {
        return (elsewhere_->Path() / name).string();
    }

    void Lay(const std::string& name, Laid what) {
        const auto symbolic = [&](const std::string& target, uid_t owner) {
            ASSERT_EQ(symlink(target.c_str(), name.c_str()), 0);
            ASSERT_EQ(lchown(name.c_str(), owner, owner), 0);
        };
        const auto file = [&](const std::string& bytes, uid_t owner, mode_t mode) {
            WriteFile(name, bytes);
            ASSERT_EQ(chown(name.c_str(), owner, owner), 0);
            ASSERT_EQ(chmod(name.c_str(), mode), 0);
        };
        switch (what) {
            case Laid::Nothing:
                break;
            case Laid::StoredTable:
                file(stored, kFolderOwner, 0644);
                break;
            case Laid::DamagedFile:
                file(damaged, kFolderOwner, 0644);
                break;
            case Laid::OwnersLink:
                symbolic(Elsewhere("secret"), kFolderOwner);
                break;
            case Laid::OwnersDangling:
                symbolic(Elsewhere("target"), kFolderOwner);
                break;
            case Laid::ThirdUsersLink:
                symbolic(Elsewhere("secret"), kThirdUser);
                break;
            case Laid::PlayersLink:
                WriteFile(Elsewhere("target"), stored);
                ASSERT_EQ(chmod(Elsewhere("target").c_str(), 0640), 0);
                symbolic(Elsewhere("target"), kPlayer);
                break;
            case Laid::PlayersDangling:
                symbolic(Elsewhere("target"), kPlayer);
                break;
            case Laid::HardLinkToSecret:
                ASSERT_EQ(::link(Elsewhere("secret").c_str(), name.c_str()), 0);
                break;
            case Laid::Fifo:
                ASSERT_EQ(mkfifo(name.c_str(), 0644), 0);
                break;
        }
    }

    static void ExpectState(const std::string& name, const FileState& expected) {
        SCOPED_TRACE(name);
        struct stat status {};
        const bool there = lstat(name.c_str(), &status) == 0;
        switch (expected.kind) {
            case FileState::Unchanged:
                return;
            case FileState::Absent:
                EXPECT_FALSE(there);
                return;
            case FileState::Link:
                ASSERT_TRUE(there && S_ISLNK(status.st_mode));
                EXPECT_EQ(status.st_uid, expected.owner);
                return;
            case FileState::Regular:
                ASSERT_TRUE(there && S_ISREG(status.st_mode));
                EXPECT_EQ(ReadFile(name), expected.bytes);
                EXPECT_EQ(status.st_uid, expected.owner);
                EXPECT_EQ(status.st_mode & 07777, expected.mode);
                EXPECT_EQ(status.st_nlink, 1u);
                return;
        }
    }

    std::unique_ptr<support::ScratchFolder> elsewhere_;
    mode_t previousMask_ = 022;
};

TEST_P(ScoreFileLinkTest, WritesOnlyWhereThePlayerMeans) {
    const LinkCase& c = GetParam();
    Lay("p41score.esy", c.scoreFile);
    Lay("p41score.esy.bad", c.badFile);
    ASSERT_EQ(chown(".", c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(chmod(".", c.folderMode), 0);

    ::testing::internal::CaptureStderr();
    RecordGame(0, "KID1", 550);
    const std::string terminal = ::testing::internal::GetCapturedStderr();

    std::vector<std::string> messages;
    for (const ShownMessage& shown : ShownMessages()) {
        messages.push_back(shown.text + " / " + shown.caption);
    }
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(terminal, c.terminal);
    ExpectState("p41score.esy", c.scoreAfter);
    ExpectState("p41score.esy.bad", c.badAfter);
    ExpectState(Elsewhere("target"), c.targetAfter);
    // The player's private file is never read out, written or given away, and the game left
    // nothing else anywhere.
    ExpectState(Elsewhere("secret"), Regular(secret, kPlayer, 0600));
    std::set<std::string> here = FolderContent();
    here.erase("p41score.esy");
    here.erase("p41score.esy.bad");
    EXPECT_EQ(here, std::set<std::string>{});
    std::set<std::string> there;
    for (const auto& item : std::filesystem::directory_iterator(elsewhere_->Path())) {
        there.insert(item.path().filename().string());
    }
    there.erase("target");
    EXPECT_EQ(there, std::set<std::string>{"secret"});
}

INSTANTIATE_TEST_SUITE_P(Links, ScoreFileLinkTest, ::testing::ValuesIn(linkCases),
                         [](const auto& test) { return CaseName(test.param.what); });

}  // namespace
