// The hall of fame: the top ten of each difficulty level, its score files and the screen that
// shows it (TMyWindow::ShowHallOfFame and FlashHallOfFameTitle, declared in window/main_window.h).
#pragma once

#include <cstdint>
#include <string>

// One place of the top ten: a name of at most 14 characters and its terminator, and the points
// left at the end of the game. The placeholder of an empty place is "xxxx" with 0.
struct ScoreEntry {
    char name[15];
    int32_t score;
};

struct HallOfFameState {
    // The places of the level of the last RecordGame; index 0 is place 1. Scores never increase
    // from place 1 to place 10.
    ScoreEntry scoreTable[10] = {
        {"xxxx", 0}, {"xxxx", 0}, {"xxxx", 0}, {"xxxx", 0}, {"xxxx", 0},
        {"xxxx", 0}, {"xxxx", 0}, {"xxxx", 0}, {"xxxx", 0}, {"xxxx", 0},
    };
};
extern HallOfFameState hallOfFame;
inline ScoreEntry (&scoreTable)[10] = hallOfFame.scoreTable;

// "p41score.esy", "p41score.med" or "p41score.hrd": the bare file name, in the current directory.
std::string ScoreFileName(int16_t difficulty);

// Places a game in scoreTable; true when it was placed. A game ties above older equal scores.
bool InsertScore(const char* player, int32_t points);

// Reads the level's score file, places the game and writes the file back.
void RecordGame(int16_t difficulty, const char* player, int32_t points);

// Empties places 6 to 10, places the game again if it belongs there and writes the file.
void ClearBottomFive(int16_t difficulty, const char* player, int32_t points);
