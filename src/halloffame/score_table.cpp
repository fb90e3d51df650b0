// The top ten in memory and the rule by which a game is placed in it.
#include <cstring>

#include "halloffame/score_table.h"

HallOfFameState hallOfFame;

void SetPlaceholder(ScoreEntry& entry) {
    std::memset(entry.name, 0, sizeof entry.name);
    std::memcpy(entry.name, placeholderName, sizeof placeholderName);
    entry.score = 0;
}

bool InsertScore(const char* player, int32_t points) {
    if (points == 0) {
        return false;
    }
    if (points < scoreTable[9].score) {
        return false;
    }
    // Everything that scored no more than this game moves down one place, so on equal scores the
    // later game ranks higher; place 10 drops out.
    int k = 8;
    while (k >= 0 && scoreTable[k].score <= points) {
        scoreTable[k + 1] = scoreTable[k];
        --k;
    }
    ScoreEntry& place = scoreTable[k + 1];
    // A name longer than the field would hold is cut, never written past its end.
    std::memset(place.name, 0, sizeof place.name);
    std::strncpy(place.name, player, sizeof place.name - 1);
    place.score = points;
    return true;
}
