/*
 * Defines two main window methods without any drawing; hall-of-fame calls go into one shared list
 * that tests read or count by name.
 */
#include "stand_ins.h"

#include <algorithm>

#include "window/main_window.h"

namespace standins {

std::vector<Call>& Calls() {
    static std::vector<Call> calls;
    return calls;
}

int CountOf(const std::string& what) {
    const auto& calls = Calls();
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.what == what; }));
}

}  // namespace standins

using standins::Calls;

void TMyWindow::ShowHallOfFame(int16_t difficulty, const char* player, int32_t points) {
    // Follows the field order of Call, so points come before difficulty, unlike the parameters.
    Calls().push_back({"ShowHallOfFame", player, points, difficulty});
}

void TMyWindow::FlashHallOfFameTitle() {}
