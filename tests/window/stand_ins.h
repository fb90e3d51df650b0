// Stand-ins for the sound, dialog and hall-of-fame members the window calls, until those
// subsystems are merged. Each records its calls so the tests can see them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace standins {

struct Call {
    std::string what;  // "RecordGame", "PlayEffect", "PlayVoice", ...
    std::string text;  // file name or player
    int64_t number = 0;  // effect index, points, difficulty
    UINT mode = 0;
};

std::vector<Call>& Calls();
int CountOf(const std::string& what);

// What RunDifficultyDialog answers (true: a level was chosen).
inline bool difficultyChosen = true;

}  // namespace standins
