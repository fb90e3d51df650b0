// Whole runs whose score file cannot be used as it stands: a folder in its place, a file of
// several megabytes, a current directory that cannot be written. Each gives its message, the game
// goes on to the hall of fame with the game placed, and no other file is touched.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "halloffame/halloffame.h"
#include "platform/headless/headless.h"
#include "robustness/robot_steps.h"
#include "robustness/top_ten_model.h"
#include "window/main_window.h"
#include "window/screen_state.h"

namespace {

const char* const kScoreFile = "p41score.esy";

void WriteText(const std::string& name, const std::string& text) {
    std::ofstream file(name, std::ios::binary);
    file << text;
}

std::string TenLines() {
    std::string text;
    for (int place = 0; place < 10; ++place) {
        text += "OLD" + std::to_string(place) + " " + std::to_string(900 - place * 10) + "\r\n";
    }
    return text;
}

std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : headless::MessageBoxes()) {
        texts.push_back(box.text + " / " + box.caption);
    }
    return texts;
}

// One cleared game on Easy (995 points), then D on the hall of fame, and no second game. The
// `atHallOfFame` check runs when the hall of fame is up, after any box the score file gave.
void AnswerBox(GameScript& script, const std::string& text) {
    script.Step([text] {
        ASSERT_FALSE(headless::MessageBoxes().empty());
        const auto& box = headless::MessageBoxes().back();
        EXPECT_EQ(box.text + " / " + box.caption, text);
        EXPECT_EQ(box.style, MB_OK);
        headless::Key(VK_RETURN);
    });
}

// `writable` tells whether the score file can be written: when not, the game's end and the D
// each give their box.
void PlayOneClearedGame(GameScript& script, const std::vector<std::string>& boxesOnTheWay,
                        bool writable, std::function<void()> atHallOfFame) {
    robot::AnswerName(script, "ROBOT1");
    robot::ChooseLevel(script, 0);
    script.Step([] {
        ASSERT_EQ(currentScreen, Playing);
        LoadBoard(robot::OneSwapClears());
        headless::Expose();
    });
    script.Step([] { robot::ClickToEnd(); });
    script.Step([] { headless::Key(VK_RETURN); });  // "You cleared the game field !"
    for (const std::string& text : boxesOnTheWay) {
        AnswerBox(script, text);
    }
    if (!writable) {
        AnswerBox(script, "Can't open scores file2 / ERROR");
    }
    script.Step([atHallOfFame] {
        ASSERT_EQ(currentScreen, HallOfFame);
        // The hall of fame shows the game even where the file could not keep it.
        EXPECT_STREQ(scoreTable[0].name, "ROBOT1");
        EXPECT_EQ(scoreTable[0].score, 995);
        atHallOfFame();
        headless::Char('d', robot::Later());
    });
    if (!writable) {
        AnswerBox(script, "Can not open scores file2 / ERROR");
    }
    script.Step([] { headless::LeftClick(300, 300, robot::Later()); });
    script.Step([] {
        ASSERT_EQ(currentScreen, PlayAgain);
        headless::Key('N');
    });
}

TEST(ScoreFileTrouble, AFolderInThePlaceOfTheScoreFileIsLeftAsItIs) {
    GameScript script;
    std::filesystem::create_directory(kScoreFile);
    WriteText(std::string(kScoreFile) + "/inside.txt", "keep me");
    const auto before = robot::FolderContent();
    PlayOneClearedGame(script, {}, false, [] {});
    ASSERT_EQ(script.Run(), 0);
    EXPECT_FALSE(headless::ScriptRanDry());
    const std::vector<std::string> expected = {
        "You cleared the game field ! / WAY TO GO", "Can't open scores file2 / ERROR",
        "Can not open scores file2 / ERROR", "WANT TO PLAY AGAIN ? / ZORVEL'S GAME"};
    EXPECT_EQ(BoxTexts(), expected);
    EXPECT_EQ(robot::FolderContent(), before);
    EXPECT_EQ(robot::ReadFile(std::string(kScoreFile) + "/inside.txt"), "keep me");
}

struct BigFileCase {
    const char* name;
    std::string text;
    bool valid;
};

void PrintTo(const BigFileCase& c, std::ostream* os) {
    *os << c.name;
}

class BigScoreFileTest : public ::testing::TestWithParam<BigFileCase> {};

TEST_P(BigScoreFileTest, IsReadAndRewrittenAsTenLines) {
    const BigFileCase& c = GetParam();
    GameScript script;
    WriteText(kScoreFile, c.text);
    auto before = robot::FolderContent();
    std::vector<std::string> boxes;
    if (!c.valid) {
        boxes.push_back("CREATING NEW TOP-10 FILE / FILE ERROR");
    }
    PlayOneClearedGame(script, boxes, true, [] {});
    ASSERT_EQ(script.Run(), 0);
    EXPECT_FALSE(headless::ScriptRanDry());

    bool valid = false;
    model::TopTen table = model::AfterGame(c.text, "ROBOT1", 995, &valid);
    ASSERT_EQ(valid, c.valid);
    table.ClearBottomFive("ROBOT1", 995);
    EXPECT_EQ(robot::ReadFile(kScoreFile), table.FileText(true));
    // Nothing but the score file changed, and a file that was not a score file is kept beside
    // it, as far as the game reads any file in its place (64 KiB).
    auto after = robot::FolderContent();
    const std::string kept = std::string(kScoreFile) + ".bad";
    if (!c.valid) {
        EXPECT_EQ(robot::ReadFile(kept), c.text.substr(0, 64 * 1024));
        after.erase(kept);
    }
    before.erase(kScoreFile);
    after.erase(kScoreFile);
    EXPECT_EQ(after, before);
}

const size_t kMegabytes = 6 * 1024 * 1024;

INSTANTIATE_TEST_SUITE_P(
    SeveralMegabytes, BigScoreFileTest,
    ::testing::Values(
        BigFileCase{"ten_lines_then_junk", TenLines() + std::string(kMegabytes, 'z'), true},
        BigFileCase{"one_endless_name", std::string(kMegabytes, 'A'), false},
        BigFileCase{"only_blanks", std::string(kMegabytes, ' '), false},
        BigFileCase{"endless_digits_after_a_name", "KID1 " + std::string(kMegabytes, '7'), false}),
    [](const auto& test) { return std::string(test.param.name); });

// The child's part: a run in a folder it cannot write. Exits with 0 when every check held.
[[noreturn]] void ReadOnlyRun(bool withScoreFile, const char* report) {
    GameScript script;
    const std::string folder = std::filesystem::current_path().string();
    WriteText(report, folder);
    if (withScoreFile) {
        WriteText(kScoreFile, TenLines());
    }
    const auto before = robot::FolderContent();
    chmod(folder.c_str(), 0555);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
        std::_Exit(3);
    }
    PlayOneClearedGame(script, {}, false, [withScoreFile] {
        // The stored games were read, and the game took its place among them.
        if (withScoreFile) {
            EXPECT_STREQ(scoreTable[1].name, "OLD0");
            EXPECT_STREQ(scoreTable[9].name, "OLD8");
        }
    });
    const int result = script.Run();
    const std::vector<std::string> expected = {
        "You cleared the game field ! / WAY TO GO", "Can't open scores file2 / ERROR",
        "Can not open scores file2 / ERROR", "WANT TO PLAY AGAIN ? / ZORVEL'S GAME"};
    EXPECT_EQ(BoxTexts(), expected);
    EXPECT_EQ(robot::FolderContent(), before);
    const bool ok = result == 0 && !headless::ScriptRanDry() && !::testing::Test::HasFailure();
    std::_Exit(ok ? 0 : 1);
}

// Root may write anywhere, so the run drops to the unprivileged user "nobody" first; it runs in a
// child process, which the test's own process outlives to tidy up.
void RunInReadOnlyFolder(bool withScoreFile) {
    char report[] = "/tmp/kelvane-readonly-XXXXXX";
    const int reportFd = mkstemp(report);
    ASSERT_GE(reportFd, 0);
    close(reportFd);
    EXPECT_EXIT(ReadOnlyRun(withScoreFile, report), ::testing::ExitedWithCode(0), "");
    std::ifstream in(report);
    std::string folder;
    std::getline(in, folder);
    std::remove(report);
    ASSERT_EQ(folder.rfind("/tmp/kelvane-window-", 0), 0u) << folder;
    std::error_code error;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    std::filesystem::remove_all(folder, error);
}

TEST(ScoreFileTrouble, AReadOnlyFolderWithoutAScoreFileGetsNone) {
    RunInReadOnlyFolder(false);
}

TEST(ScoreFileTrouble, AReadOnlyFolderKeepsItsScoreFileAsItWas) {
    RunInReadOnlyFolder(true);
}

}  // namespace
