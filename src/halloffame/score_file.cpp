// The score file of each level: read into the top ten when a game ends, written back after every
// change.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "halloffame/halloffame.h"
#include "halloffame/score_file_format.h"
#include "halloffame/score_table.h"
#include "platform/platform.h"
#include "window/main_window.h"

namespace {

// A score file is never larger than this; only this much of any file in its place is read.
constexpr size_t kScoreFileLimit = platform::kStoredFileLimit;

void ShowMessage(const char* text, const char* caption) {
    MessageBox(MessageBoxOwner(), text, caption, MB_OK);
}

void ClearPlaces(int first) {
    for (int place = first; place < 10; ++place) {
        SetPlaceholder(scoreTable[place]);
    }
}

// What the level's file holds as it is on disk now.
struct StoredScores {
    enum Verdict {
        Missing,     // no such file: it is made by the write
        Valid,       // `pairs` holds its ten pairs in file order
        Invalid,     // not a score file: `bytes` is what was read of it
        Unreadable,  // there, but it cannot be read (or a link to it may not be followed)
    };
    Verdict verdict = Missing;
    ScoreEntry pairs[10] = {};
    std::string bytes;
    std::string trouble;  // why an unreadable file cannot be read
};

StoredScores ReadStoredScores(const std::string& fileName) {
    StoredScores stored;
    // Whatever stands in the file's place, a FIFO, a device or a sparse file of gigabytes, only
    // as much is read as a score file can need; of links, only the player's own are followed.
    platform::BoundedRead read = platform::ReadBoundedFile(fileName.c_str(), kScoreFileLimit, false,
                                                           platform::LinkRule::PlayersOwn);
    if (read.status == platform::BoundedRead::OpenFailed && read.error == ENOENT) {
        stored.verdict = StoredScores::Missing;
    } else if (read.status != platform::BoundedRead::Read) {
        stored.verdict = StoredScores::Unreadable;
        stored.trouble = "cannot read " + fileName + ": " + platform::FailureReason(read);
    } else if (ReadScorePairs(read.bytes, read.cut, stored.pairs) == ScoreFileVerdict::Valid) {
        stored.verdict = StoredScores::Valid;
    } else {
        stored.verdict = StoredScores::Invalid;
        stored.bytes = std::move(read.bytes);
    }
    return stored;
}

// What stands in the way of writing the level's file once it has been read, in words for the
// player's terminal; empty when nothing does.
std::string Obstacle(const std::string& fileName, const StoredScores& stored) {
    if (stored.verdict == StoredScores::Unreadable) {
        return stored.trouble;
    }
    if (stored.verdict == StoredScores::Invalid) {
        // A file about to be replaced because it is not a score file is kept first as
        // "<name>.bad" (the latest one only), so that one damaged byte never costs the player the
        // table. When it cannot be kept, the file must stay as it is.
        const std::string kept = fileName + ".bad";
        const platform::FileResult result = platform::KeepCopy(kept, stored.bytes);
        if (!result.Ok()) {
            return "cannot keep the damaged " + fileName + " as " + kept + ": " +
                   platform::FailureReason(result);
        }
    }
    return std::string();
}

// Writes scoreTable to the level's file (after Obstacle, when there is none); the trouble, or
// empty when the table reached the file.
std::string WriteTable(const std::string& fileName, bool trailingBlank) {
    std::string content;
    for (const std::string& line : FormatScoreLines(scoreTable, trailingBlank)) {
        content += line;
    }
    const platform::FileResult result = platform::ReplaceFile(fileName, content);
    return result.Ok() ? std::string()
                       : "cannot write " + fileName + ": " + platform::FailureReason(result);
}

// The message box tells the player that the file was not written; the terminal tells why.
void ReportUnwritten(const std::string& trouble, const char* text) {
    std::fprintf(stderr, "kelvane: %s\n", trouble.c_str());
    ShowMessage(text, "ERROR");
}

// Loads the stored games in file order, without the swap of equal scores that a load through
// InsertScore makes, so that the same file always gives the same table.
void LoadInFileOrder(const ScoreEntry pairs[10]) {
    std::vector<ScoreEntry> games;
    for (int i = 0; i < 10; ++i) {
        if (pairs[i].score > 0) {
            games.push_back(pairs[i]);
        }
    }
    std::stable_sort(games.begin(), games.end(),
                     [](const ScoreEntry& a, const ScoreEntry& b) { return a.score > b.score; });
    ClearPlaces(0);
    std::copy(games.begin(), games.end(), scoreTable);
}

bool AmongFirstFive(const char* player, int32_t points) {
    for (int place = 0; place < 5; ++place) {
        if (scoreTable[place].score == points &&
            std::strncmp(scoreTable[place].name, player, sizeof scoreTable[place].name) == 0) {
            return true;
        }
    }
    return false;
}

// Puts the player's game back after places 6 to 10 were emptied, unless it is still among places 1
// to 5. It goes below every game with as many points or more, so that it never passes another
// player's equal score, and at most onto place 6. Where another copy has left the first five full
// of lower games without this one, putting it among them would push someone else's game onto
// place 6, so it stays out; with one copy of the game that never happens.
void PutBackClearedGame(const char* player, int32_t points) {
    if (points <= 0 || AmongFirstFive(player, points)) {
        return;
    }
    int place = 0;
    while (place < 5 && scoreTable[place].score >= points) {
        ++place;
    }
    if (place < 5 && scoreTable[4].score > 0) {
        return;
    }
    for (int below = 5; below > place; --below) {
        scoreTable[below] = scoreTable[below - 1];
    }
    SetPlaceholder(scoreTable[place]);
    std::strncpy(scoreTable[place].name, player, sizeof scoreTable[place].name - 1);
    scoreTable[place].score = points;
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

// The stored games are loaded one by one through InsertScore, so that a stored 0 is dropped and
// equal scores come back in reverse order. A missing file starts the table empty without a word; a
// file that breaks the format is reported and kept aside; one that is there but cannot be read is
// left untouched and reported as a file that cannot be opened.
void RecordGame(int16_t difficulty, const char* player, int32_t points) {
    const std::string fileName = ScoreFileName(difficulty);
    bool rebuilt = false;
    std::string trouble;
    {
        // The file is read and written back as one step that no other copy of the game can come
        // between; the messages wait until the lock is given back.
        platform::FolderLock lock(fileName);
        ClearPlaces(0);
        const StoredScores stored = ReadStoredScores(fileName);
        if (stored.verdict == StoredScores::Valid) {
            for (const ScoreEntry& pair : stored.pairs) {
                InsertScore(pair.name, pair.score);
            }
        }
        rebuilt = stored.verdict == StoredScores::Invalid;
        trouble = Obstacle(fileName, stored);
        if (points > 0) {
            InsertScore(player, points);
        }
        if (trouble.empty()) {
            trouble = WriteTable(fileName, false);
        }
    }
    if (rebuilt) {
        ShowMessage("CREATING NEW TOP-10 FILE", "FILE ERROR");
    }
    if (!trouble.empty()) {
        ReportUnwritten(trouble, "Can't open scores file2");
    }
}

// The file is read again first, so that the clearing acts on the table as it is on disk, with
// the games another copy of the game recorded since; without a usable file it acts on the table
// the last RecordGame left.
void ClearBottomFive(int16_t difficulty, const char* player, int32_t points) {
    const std::string fileName = ScoreFileName(difficulty);
    std::string trouble;
    {
        platform::FolderLock lock(fileName);
        const StoredScores stored = ReadStoredScores(fileName);
        if (stored.verdict == StoredScores::Valid) {
            LoadInFileOrder(stored.pairs);
        }
        trouble = Obstacle(fileName, stored);
        ClearPlaces(5);
        PutBackClearedGame(player, points);
        if (trouble.empty()) {
            trouble = WriteTable(fileName, true);
        }
    }
    if (!trouble.empty()) {
        ReportUnwritten(trouble, "Can not open scores file2");
    }
}
