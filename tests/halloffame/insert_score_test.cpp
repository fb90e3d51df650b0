// Placing one game among the ten.
#include <gtest/gtest.h>

#include "halloffame/halloffame.h"
#include "score_file_fixture.h"

namespace {

// `before` and `after` name only the real games from place 1 down; the rest is padded, so an empty
// list stands for ten placeholders.
struct InsertCase {
    const char* what;
    Places before;
    const char* player;
    int32_t points;
    bool placed;
    Places after;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in InsertCase's namespace;
// without it a failing case prints as raw bytes.
void PrintTo(const InsertCase& c, std::ostream* out) {
    *out << c.what;
}

// The limits sit on place 10 of the full table, "J 100": 99 misses, while 100 ties, ranks above J
// and so pushes it out.
const InsertCase insertCases[] = {
    {"zero points are never placed", {{"A", 900}}, "KID1", 0, false, {{"A", 900}}},
    {"negative points are refused", {}, "KID1", -15, false, {}},
    {"first game on an empty table", {}, "KID1", 735, true, {{"KID1", 735}}},
    {"best game goes on top",
     {{"A", 900}, {"B", 800}},
     "KID1",
     950,
     true,
     {{"KID1", 950}, {"A", 900}, {"B", 800}}},
    {"between two games",
     {{"A", 900}, {"B", 800}},
     "KID1",
     850,
     true,
     {{"A", 900}, {"KID1", 850}, {"B", 800}}},
    {"a tie ranks the new game higher",
     {{"A", 900}, {"B", 800}, {"C", 700}},
     "KID1",
     800,
     true,
     {{"A", 900}, {"KID1", 800}, {"B", 800}, {"C", 700}}},
    {"lower than place 10 misses", storedPlaces, "KID1", 99, false, storedPlaces},
    {"equal to place 10 takes it",
     storedPlaces,
     "KID1",
     100,
     true,
     {{"A", 900},
      {"B", 800},
      {"C", 700},
      {"D", 600},
      {"E", 500},
      {"F", 400},
      {"G", 300},
      {"H", 200},
      {"I", 150},
      {"KID1", 100}}},
    {"a full table drops place 10", storedPlaces, "KID1", 1000, true, OnTopOfStored("KID1", 1000)},
    {"a name of 14 characters fits", {}, "ABCDEFGHIJKLMN", 10, true, {{"ABCDEFGHIJKLMN", 10}}},
    {"a longer name is cut to 14", {}, "ABCDEFGHIJKLMNOPQ", 10, true, {{"ABCDEFGHIJKLMN", 10}}},
};

class InsertScoreTest : public ScoreFileTest, public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertScoreTest, PlacesTheGame) {
    const InsertCase& c = GetParam();
    FillTable(c.before);
    // A refused game must also leave the table as it was, which the comparison of all ten places
    // below checks.
    EXPECT_EQ(InsertScore(c.player, c.points), c.placed);
    EXPECT_EQ(Table(), Padded(c.after));
}

// GoogleTest demands unique names, so two descriptions may not differ in punctuation or blanks
// alone.
INSTANTIATE_TEST_SUITE_P(Cases, InsertScoreTest, ::testing::ValuesIn(insertCases),
                         [](const auto& test) { return CaseName(test.param.what); });

}  // namespace
