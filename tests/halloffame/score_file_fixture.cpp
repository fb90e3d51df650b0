/*
 * Gives each score file test its own folder, a placeholder table and the default system calls, and
 * takes them down again. FillTable writes the global scoreTable and Table reads it back, while
 * FileText, WriteFile and ReadFile deal in a file's bytes. Padded serves both sides, so a test can
 * name a few places and still compare all ten. Relative names count on SetUp having made the
 * folder first.
 */
#include "score_file_fixture.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "halloffame/halloffame.h"
#include "platform/files/posix_calls.h"
#include "platform/headless/headless.h"
#include "support/message_boxes.h"

Places OnTopOfStored(const std::string& player, int32_t points) {
    return {{player, points}, {"A", 900}, {"B", 800}, {"C", 700}, {"D", 600},
            {"E", 500},       {"F", 400}, {"G", 300}, {"H", 200}, {"I", 150}};
}

std::string CaseName(const std::string& description) {
    std::string name;
    bool upper = true;
    // "equal to place 10 takes it" becomes "EqualToPlace10TakesIt": whatever is no letter or digit
    // is dropped and capitalizes the next letter.
    for (char c : description) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

void ScoreFileTest::SetUp() {
    folder_ = std::make_unique<support::ScratchFolder>("scores");
    ASSERT_TRUE(folder_->Made());
    // scoreTable is global, so games from an earlier test in this process would otherwise remain.
    FillTable({});
    // Each test starts with the real system calls; one that replaces some gets them back after.
    platform::posixFileCalls = platform::defaultPosixFileCalls;
    // Message boxes come up without a main window; each is answered with Return.
    headless::Install();
    support::AnswerBoxesWithReturn();
}

void ScoreFileTest::TearDown() {
    headless::SetScriptDryHandler(nullptr);
    platform::posixFileCalls = platform::defaultPosixFileCalls;
    folder_.reset();
}

Places ScoreFileTest::Padded(const Places& places) {
    Places all = places;
    // Only fills up: a list longer than ten comes back uncut.
    while (all.size() < 10) {
        all.emplace_back("xxxx", 0);
    }
    return all;
}

std::string ScoreFileTest::FileText(const Places& places, bool trailingBlank) {
    std::string text;
    for (const auto& [name, score] : Padded(places)) {
        text += name + " " + std::to_string(score) + (trailingBlank ? " " : "") + "\r\n";
    }
    return text;
}

void ScoreFileTest::WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary);
    out << bytes;
}

std::optional<std::string> ScoreFileTest::ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    // Keeps a file that can't be opened apart from an empty one, which gives "".
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

Places ScoreFileTest::Table() {
    Places places;
    for (const ScoreEntry& entry : scoreTable) {
        // The bounded length keeps the read inside the field even if no terminator was written.
        places.emplace_back(std::string(entry.name, strnlen(entry.name, sizeof entry.name)),
                            entry.score);
    }
    return places;
}

std::set<std::string> ScoreFileTest::FolderContent() {
    std::set<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(".")) {
        names.insert(item.path().filename().string());
    }
    return names;
}

void ScoreFileTest::FillTable(const Places& places) {
    Places all = Padded(places);
    for (size_t i = 0; i < 10; ++i) {
        std::memset(scoreTable[i].name, 0, sizeof scoreTable[i].name);
        // Copies one byte less than the field holds, so the zero set above still ends a name that
        // is too long.
        std::strncpy(scoreTable[i].name, all[i].first.c_str(), sizeof scoreTable[i].name - 1);
        scoreTable[i].score = all[i].second;
    }
}
