// An independent model of a level's top ten and its score file, written from the rules rather
// than from the game's code, for the soak and the score-file fuzz target to check the game by.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace model {

struct Place {
    std::string name;
    int32_t score = 0;
};

// The real games of a top ten, best first; the places below them hold the placeholder.
class TopTen {
  public:
    // A game enters when it has points and reaches the score of place 10; it goes above every
    // game that scored no more than it did.
    void Insert(const std::string& name, int32_t points);
    // Places 6 to 10 are emptied; the game comes back on place 6 when it has points and is no
    // longer among places 1 to 5.
    void ClearBottomFive(const std::string& name, int32_t points);
    // The file text the game writes: ten lines, placeholders "xxxx 0" included, CR LF line ends,
    // one more blank before each line end after a clearing.
    std::string FileText(bool trailingBlank) const;
    const std::vector<Place>& Places() const { return places_; }

  private:
    std::vector<Place> places_;  // at most ten, best first
};

// The stored games of a score file's text, in file order, when the text is a valid score file:
// at least 20 white-space separated tokens; names of 1 to 8 ASCII letters or digits, scores of 1
// to 11 ASCII digits; what follows the 20th token is ignored. A score beyond 32 bits is read as
// 2147483647. Nothing when the text is not a valid score file.
std::optional<std::vector<Place>> ParseScoreFile(const std::string& text);

// The top ten after a game ends: the file's stored games loaded one by one (a stored 0 is
// dropped), then the game. `valid` tells whether the text was a valid file (a missing file counts
// as valid and empty).
TopTen AfterGame(const std::optional<std::string>& fileText, const std::string& player,
                 int32_t points, bool* valid = nullptr);

}  // namespace model
