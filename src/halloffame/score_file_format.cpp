// The text of a score file: ten lines of a name and a score, read as a stream of tokens.
#include "halloffame/score_file_format.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int tokensNeeded = 20;
constexpr size_t maxNameLength = 8;
constexpr size_t maxScoreLength = 11;
// Long enough to tell any token that is too long from one that fits.
constexpr size_t tokenKeep = maxScoreLength + 1;

bool IsBlank(int c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
// Plain ASCII only: a byte above 127 is neither a letter nor a digit, whatever the locale says.
bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}
bool IsLetterOrDigit(int c) {
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

struct Token {
    char text[tokenKeep + 1] = {};
    size_t length = 0;  // the whole token's length, also beyond what is kept
};

// The bytes of a file, read token by token.
struct Stream {
    std::string_view bytes;
    bool cut;
    size_t at = 0;
};

// The next token; false at the end of the bytes before any character of a token, or when the
// token runs into the end of bytes that are only the start of the file.
bool NextToken(Stream& stream, Token& token) {
    token = Token();
    const std::string_view bytes = stream.bytes;
    while (stream.at < bytes.size() && IsBlank(static_cast<unsigned char>(bytes[stream.at]))) {
        ++stream.at;
    }
    if (stream.at == bytes.size()) {
        return false;
    }
    while (stream.at < bytes.size() && !IsBlank(static_cast<unsigned char>(bytes[stream.at]))) {
        if (token.length < tokenKeep) {
            token.text[token.length] = bytes[stream.at];
        }
        ++token.length;
        ++stream.at;
    }
    return !(stream.cut && stream.at == bytes.size());
}

// Whether the token is 1 to `maxLength` characters, each of them allowed.
bool IsMadeOf(const Token& token, size_t maxLength, bool (*allowed)(int)) {
    if (token.length < 1 || token.length > maxLength) {
        return false;
    }
    for (size_t i = 0; i < token.length; ++i) {
        if (!allowed(static_cast<unsigned char>(token.text[i]))) {
            return false;
        }
    }
    return true;
}

bool IsValidName(const Token& token) {
    return IsMadeOf(token, maxNameLength, IsLetterOrDigit);
}

bool IsValidScore(const Token& token) {
    return IsMadeOf(token, maxScoreLength, IsDigit);
}

// Eleven digits can reach 99999999999, beyond 32 bits: such a score is kept as the largest value
// a score can hold, 2147483647, rather than wrapping into a meaningless or negative number.
int32_t ScoreValue(const Token& token) {
    int64_t value = 0;
    for (size_t i = 0; i < token.length; ++i) {
        value = value * 10 + (token.text[i] - '0');
    }
    return value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value);
}

}  // namespace

ScoreFileVerdict ReadScorePairs(std::string_view bytes, bool cut, ScoreEntry pairs[10]) {
    Stream stream{bytes, cut};
    for (int pair = 0; pair < tokensNeeded / 2; ++pair) {
        Token name;
        Token score;
        if (!NextToken(stream, name) || !NextToken(stream, score)) {
            return ScoreFileVerdict::Invalid;
        }
        if (!IsValidName(name) || !IsValidScore(score)) {
            return ScoreFileVerdict::Invalid;
        }
        std::memset(pairs[pair].name, 0, sizeof pairs[pair].name);
        std::memcpy(pairs[pair].name, name.text, name.length);
        pairs[pair].score = ScoreValue(score);
    }
    return ScoreFileVerdict::Valid;
}

std::vector<std::string> FormatScoreLines(const ScoreEntry table[10], bool trailingBlank) {
    std::vector<std::string> lines;
    for (int place = 0; place < 10; ++place) {
        char line[64];
        std::snprintf(line, sizeof line, trailingBlank ? "%s %ld \r\n" : "%s %ld\r\n",
                      table[place].name, static_cast<long>(table[place].score));
        lines.emplace_back(line);
    }
    return lines;
}
