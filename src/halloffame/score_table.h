// Inside the hall of fame: the placeholder that fills an empty place.
#pragma once

#include "halloffame/halloffame.h"

inline constexpr char placeholderName[] = "xxxx";

// Makes `entry` the placeholder "xxxx" with 0 points.
void SetPlaceholder(ScoreEntry& entry);
