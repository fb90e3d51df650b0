// The score file of each level: read into the top ten when a game ends, written back after every
// change.
#include <cstdio>

#include "halloffame/halloffame.h"
#include "halloffame/score_file_format.h"
#include "halloffame/score_file_writer.h"
#include "halloffame/score_table.h"
#include "platform/platform.h"
#include "window/main_window.h"

namespace {

void ShowMessage(const char* text, const char* caption) {
    MessageBox(MessageBoxOwner(), text, caption, MB_OK);
}

void ClearPlaces(int first) {
    for (int place = first; place < 10; ++place) {
        SetPlaceholder(scoreTable[place]);
    }
}

// Loads the stored games of the file into the emptied table, each through InsertScore, so that a
// stored 0 is dropped and equal scores come back in reverse order. A missing or unreadable file
// leaves the table empty without a word; a file that breaks the format is reported.
void LoadScoreFile(const std::string& fileName) {
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (file == nullptr) {
        return;
    }
    ScoreEntry pairs[10];
    ScoreFileVerdict verdict = ReadScorePairs(file, pairs);
    std::fclose(file);
    if (verdict == ScoreFileVerdict::Invalid) {
        ShowMessage("CREATING NEW TOP-10 FILE", "FILE ERROR");
    }
    if (verdict != ScoreFileVerdict::Valid) {
        return;
    }
    for (const ScoreEntry& pair : pairs) {
        InsertScore(pair.name, pair.score);
    }
}

}  // namespace

std::string ScoreFileName(int16_t difficulty) {
    std::string name = "p41score.esy";
    if (difficulty == 1) {
        name.replace(name.size() - 3, 3, "med");
    } else if (difficulty == 2) {
        name.replace(name.size() - 3, 3, "hrd");
    }
    return name;
}

void RecordGame(int16_t difficulty, const char* player, int32_t points) {
    std::string fileName = ScoreFileName(difficulty);
    ClearPlaces(0);
    LoadScoreFile(fileName);
    if (points > 0) {
        InsertScore(player, points);
    }
    if (!WriteScoreFile(fileName, FormatScoreLines(scoreTable, false))) {
        ShowMessage("Can't open scores file2", "ERROR");
    }
}

void ClearBottomFive(int16_t difficulty, const char* player, int32_t points) {
    std::string fileName = ScoreFileName(difficulty);
    ClearPlaces(5);
    // A game still among places 1 to 5 stays where it is; any other game with points lands on
    // place 6, the first empty one.
    if (points > 0 && points < scoreTable[4].score) {
        InsertScore(player, points);
    }
    if (!WriteScoreFile(fileName, FormatScoreLines(scoreTable, true))) {
        ShowMessage("Can not open scores file2", "ERROR");
    }
}
