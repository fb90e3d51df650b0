// What the screens use of the hall of fame, until its interface header is merged here.
#pragma once

#include <cstdint>

void RecordGame(int16_t difficulty, const char* player, int32_t points);
void ClearBottomFive(int16_t difficulty, const char* player, int32_t points);
