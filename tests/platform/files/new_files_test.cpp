// The modes of the files the file services make, under every umask a player may have: a kept copy
// is the player's alone whatever the umask lets through, a new score file follows the umask, and
// no temporary file is left beside either.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/files/files.h"
#include "support/scratch_folder.h"

namespace {

struct UmaskCase {
    const char* what;
    mode_t umask;
    mode_t keptCopyMode;
    mode_t newFileMode;
};
void PrintTo(const UmaskCase& c, std::ostream* out) {
    *out << c.what;
}

const UmaskCase umaskCases[] = {
    {"umask 022", 022, 0600, 0644},
    {"umask 002", 002, 0600, 0664},
    {"umask 077", 077, 0600, 0600},
    {"umask 000", 000, 0600, 0666},
    // The owner's own bits masked: the copy still gets them, the player must read it back.
    {"umask 277", 0277, 0600, 0400},
};

class NewFilesTest : public ::testing::TestWithParam<UmaskCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.Made());
        previous_ = umask(GetParam().umask);
    }
    void TearDown() override { umask(previous_); }

    static mode_t ModeOf(const char* name) {
        struct stat status {};
        EXPECT_EQ(lstat(name, &status), 0) << name;
        EXPECT_TRUE(S_ISREG(status.st_mode)) << name;
        return status.st_mode & 07777;
    }
    static std::string Content(const char* name) {
        std::ifstream in(name, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static std::set<std::string> Names() {
        std::set<std::string> names;
        for (const auto& item : std::filesystem::directory_iterator(".")) {
            names.insert(item.path().filename().string());
        }
        return names;
    }

    support::ScratchFolder folder_{"files"};
    mode_t previous_ = 022;
};

TEST_P(NewFilesTest, TheKeptCopyIsThePlayersAlone) {
    ASSERT_TRUE(platform::KeepCopy("scores.bad", "another file's bytes").Ok());
    EXPECT_EQ(ModeOf("scores.bad"), GetParam().keptCopyMode);
    EXPECT_EQ(Content("scores.bad"), "another file's bytes");
    EXPECT_EQ(Names(), std::set<std::string>{"scores.bad"});
}

TEST_P(NewFilesTest, ANewFileFollowsTheUmask) {
    ASSERT_TRUE(platform::ReplaceFile("scores", "KID1 735\r\n").Ok());
    EXPECT_EQ(ModeOf("scores"), GetParam().newFileMode);
    EXPECT_EQ(Content("scores"), "KID1 735\r\n");
    EXPECT_EQ(Names(), std::set<std::string>{"scores"});
}

INSTANTIATE_TEST_SUITE_P(Umasks, NewFilesTest, ::testing::ValuesIn(umaskCases),
                         [](const auto& test) {
                             std::string name;
                             for (const char c : std::string(test.param.what)) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) {
                                     name += c;
                                 }
                             }
                             return name;
                         });

}  // namespace
