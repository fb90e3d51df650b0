// Inside the hall of fame: the text of a score file, read and written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "halloffame/halloffame.h"

enum class ScoreFileVerdict { Valid, Invalid };

// Reads the first twenty white-space separated tokens of `bytes` as ten (name, score) pairs, file
// order. Valid when the bytes are a score file: at least twenty tokens, every name 1 to 8 ASCII
// letters or digits, every score 1 to 11 ASCII digits (no sign); what follows is ignored. `cut`
// tells that the file goes on beyond `bytes`: a token that reaches their end is then of unknown
// length, and the file is invalid. `pairs` is filled only when valid.
ScoreFileVerdict ReadScorePairs(std::string_view bytes, bool cut, ScoreEntry pairs[10]);

// The ten lines of `table`, place 1 first: name, a blank, the score, then (with trailingBlank)
// one more blank, and a carriage return and line feed on every system.
std::vector<std::string> FormatScoreLines(const ScoreEntry table[10], bool trailingBlank);
