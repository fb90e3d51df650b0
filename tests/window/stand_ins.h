// Stand-ins for the hall-of-fame screen, until it is merged. Each records its calls so the tests
// can see them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace standins {

struct Call {
    std::string what;  // "ShowHallOfFame"
    std::string player;
    int32_t points = 0;
    int16_t difficulty = 0;
};

std::vector<Call>& Calls();
int CountOf(const std::string& what);

}  // namespace standins
