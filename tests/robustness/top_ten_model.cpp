/*
 * Score text flows through here in a loop: it is cut into tokens, checked as name and score pairs,
 * inserted into a table, and written out again as ten lines. AfterGame joins the steps, and its
 * order matters, since the stored pairs go in first and the finished game last. The table keeps
 * only real games, sorted from best to worst, and placeholders appear only when the text is built.
 */
#include "robustness/top_ten_model.h"

#include <cstdint>

namespace model {

void TopTen::Insert(const std::string& name, int32_t points) {
    if (points <= 0) {
        return;
    }
    // A full table turns away only scores below its last one. If place 10 has 50 points, 49 is
    // refused, while another 50 enters and pushes the last game out.
    if (places_.size() == 10 && points < places_.back().score) {
        return;
    }
    auto at = places_.begin();
    // The strict comparison stops at the first equal score: with 90, 70, 70 stored, a new 70 goes
    // to index 1. Ties loaded from a file therefore come out in reverse order.
    while (at != places_.end() && at->score > points) {
        ++at;
    }
    places_.insert(at, Place{name.substr(0, 14), points});
    if (places_.size() > 10) {
        places_.pop_back();
    }
}

void TopTen::ClearBottomFive(const std::string& name, int32_t points) {
    if (places_.size() > 5) {
        places_.resize(5);
    }
    // Place 5 holds 0 when fewer than five games are stored, so nothing is inserted again then.
    const int32_t fifth = places_.size() == 5 ? places_[4].score : 0;
    // A game equal to place 5 needs no second entry, because Insert put it above its equals and so
    // among the five that stay.
    if (points > 0 && points < fifth) {
        places_.push_back(Place{name.substr(0, 14), points});
    }
}

std::string TopTen::FileText(bool trailingBlank) const {
    std::string text;
    for (size_t i = 0; i < 10; ++i) {
        if (i < places_.size()) {
            text += places_[i].name + " " + std::to_string(places_[i].score);
        } else {
            text += "xxxx 0";
        }
        text += trailingBlank ? " \r\n" : "\r\n";
    }
    return text;
}

namespace {

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::vector<std::string> Tokens(const std::string& text, size_t wanted) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (tokens.size() < wanted) {
        while (i < text.size() && Blank(text[i])) {
            ++i;
        }
        if (i == text.size()) {
            break;
        }
        size_t start = i;
        while (i < text.size() && !Blank(text[i])) {
            ++i;
        }
        tokens.push_back(text.substr(start, i - start));
    }
    return tokens;
}

bool AllOf(const std::string& token, const char* allowed) {
    return token.find_first_not_of(allowed) == std::string::npos;
}

}  // namespace

std::optional<std::vector<Place>> ParseScoreFile(const std::string& text) {
    static const char* const digits = "0123456789";
    static const char* const lettersAndDigits =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const std::vector<std::string> tokens = Tokens(text, 20);
    if (tokens.size() < 20) {
        return std::nullopt;
    }
    std::vector<Place> pairs;
    for (size_t i = 0; i < 20; i += 2) {
        const std::string& name = tokens[i];
        const std::string& score = tokens[i + 1];
        // At most 11 digits reach std::stoll, and 99999999999 fits a long long, so the conversion
        // cannot throw. A minus sign fails the digit check.
        if (name.size() > 8 || !AllOf(name, lettersAndDigits) || score.size() > 11 ||
            !AllOf(score, digits)) {
            return std::nullopt;
        }
        const long long value = std::stoll(score);
        pairs.push_back(Place{name, value > INT32_MAX ? INT32_MAX : static_cast<int32_t>(value)});
    }
    return pairs;
}

TopTen AfterGame(const std::optional<std::string>& fileText, const std::string& player,
                 int32_t points, bool* valid) {
    TopTen table;
    bool ok = true;
    if (fileText) {
        auto pairs = ParseScoreFile(*fileText);
        ok = pairs.has_value();
        // Invalid text adds nothing, not even the pairs before the bad one, so the finished game
        // starts a new table.
        if (pairs) {
            for (const Place& pair : *pairs) {
                table.Insert(pair.name, pair.score);
            }
        }
    }
    if (valid != nullptr) {
        *valid = ok;
    }
    table.Insert(player, points);
    return table;
}

}  // namespace model
