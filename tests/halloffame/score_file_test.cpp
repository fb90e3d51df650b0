// Reading, placing and writing back the score file of a level.
#include <gtest/gtest.h>

#include <filesystem>

#include "halloffame/halloffame.h"
#include "message_log.h"
#include "score_file_fixture.h"

namespace {

// Text of the one message shown when a score file breaks the format and a new one takes its place.
// A missing file is not such a case and starts an empty table silently.
const char* const rebuilt = "CREATING NEW TOP-10 FILE";

// Ties the level numbers to the file names. The other tests pass a bare 0, 1 or 2 and then open
// the file by its literal name, so they depend on this mapping.
TEST(ScoreFileName, OneFilePerLevel) {
    EXPECT_EQ(ScoreFileName(0), "p41score.esy");
    EXPECT_EQ(ScoreFileName(1), "p41score.med");
    EXPECT_EQ(ScoreFileName(2), "p41score.hrd");
}

// ---- RecordGame over a table of stored files ----------------------------------------------------

struct RecordCase {
    // Also the source of the test's name through CaseName. GoogleTest demands unique names within
    // a suite, so two cases must not share a text.
    const char* what;
    std::optional<std::string> stored;  // nullopt: no file yet
    const char* player;
    // 0 stands for a quit and a negative number for a lost game; neither enters the table.
    int32_t points;
    // True expects the message and a ".bad" copy of the old file. The test then reads `stored`, so
    // a case without a file must leave this false.
    bool reportsRebuild;
    Places after;  // the table and the file written
};
// GoogleTest finds this overload by argument type and prints the case's text in a failure instead
// of the raw bytes of the struct.
void PrintTo(const RecordCase& c, std::ostream* out) {
    *out << c.what;
}

// A valid file whose tenth line is changed to `line`.
std::string WithLastLine(const std::string& line) {
    // Cuts at the last "J 100" and supplies the line end itself, so `line` comes without one.
    // Should the fixture's tenth line change, rfind would find nothing, the whole text would be
    // kept and `line` would become an ignored eleventh line.
    return stored.substr(0, stored.rfind("J 100")) + line + "\r\n";
}
// A valid file whose first line is changed to `line`.
std::string WithFirstLine(const std::string& line) {
    // The five characters dropped are "A 900"; the line end after them stays. "A 00950" thus gives
    // "A 00950", CR LF, "B 800" and so on. A first line of another length in the fixture would
    // need another number here.
    return line + stored.substr(5);
}

const RecordCase recordCases[] = {
    {"missing file and a won game", std::nullopt, "KID1", 735, false, {{"KID1", 735}}},
    {"missing file and a quit", std::nullopt, "KID1", 0, false, {}},
    {"valid file and a game in the middle", stored, "KID1", 550, false, withGame},
    {"valid file and a quit is written back unchanged", stored, "KID1", 0, false, storedPlaces},
    {"a lost game never enters", stored, "KID1", -25, false, storedPlaces},
    {"a game below place 10 misses", stored, "KID1", 99, false, storedPlaces},
    {"a tie with place 10 takes it and the older drops out",
     stored,
     "KID1",
     100,
     false,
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
    {"a tie is placed above the stored game",
     "A 900\r\nB 500\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\nxxxx "
     "0\r\n",
     "KID1",
     500,
     false,
     {{"A", 900}, {"KID1", 500}, {"B", 500}}},
    {"stored lines with 0 points are not loaded",
     "A 900\r\nZERO 0\r\nB 800\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\nC "
     "5\r\n",
     "KID1",
     0,
     false,
     {{"A", 900}, {"B", 800}, {"C", 5}}},
    {"a name of eight letters and digits is valid",
     WithFirstLine("Abc12345 950"),
     "KID1",
     0,
     false,
     {{"Abc12345", 950},
      {"B", 800},
      {"C", 700},
      {"D", 600},
      {"E", 500},
      {"F", 400},
      {"G", 300},
      {"H", 200},
      {"I", 150},
      {"J", 100}}},
    {"a name of nine characters rebuilds the file",
     WithFirstLine("ABCDEFGHI 950"),
     "KID1",
     735,
     true,
     {{"KID1", 735}}},
    {"a name with a hyphen rebuilds the file", WithLastLine("JO-E 100"), "KID1", 0, true, {}},
    {"a name with a byte above 127 rebuilds the file",
     WithLastLine("J\xe9 100"),
     "KID1",
     0,
     true,
     {}},
    {"a score with a plus sign rebuilds the file", WithLastLine("J +100"), "KID1", 0, true, {}},
    {"a score with a minus sign rebuilds the file", WithLastLine("J -100"), "KID1", 0, true, {}},
    {"a score of twelve digits rebuilds the file",
     WithLastLine("J 000000000100"),
     "KID1",
     0,
     true,
     {}},
    {"a score of eleven digits is valid and kept at the largest score",
     WithFirstLine("A 99999999999"),
     "KID1",
     0,
     false,
     {{"A", 2147483647},
      {"B", 800},
      {"C", 700},
      {"D", 600},
      {"E", 500},
      {"F", 400},
      {"G", 300},
      {"H", 200},
      {"I", 150},
      {"J", 100}}},
    {"a score just beyond 32 bits is kept at the largest score",
     WithFirstLine("A 2147483648"),
     "KID1",
     0,
     false,
     {{"A", 2147483647},
      {"B", 800},
      {"C", 700},
      {"D", 600},
      {"E", 500},
      {"F", 400},
      {"G", 300},
      {"H", 200},
      {"I", 150},
      {"J", 100}}},
    {"leading zeros are read as the number",
     WithFirstLine("A 00950"),
     "KID1",
     0,
     false,
     {{"A", 950},
      {"B", 800},
      {"C", 700},
      {"D", 600},
      {"E", 500},
      {"F", 400},
      {"G", 300},
      {"H", 200},
      {"I", 150},
      {"J", 100}}},
    {"nineteen tokens rebuild the file", stored.substr(0, stored.size() - 5), "KID1", 0, true, {}},
    {"an empty file rebuilds it", std::string(), "KID1", 735, true, {{"KID1", 735}}},
    {"white space only rebuilds it", std::string(" \r\n\t\n"), "KID1", 0, true, {}},
    {"lines after the tenth are ignored", stored + "K 5000\r\n!!bad line!!\r\n", "KID1", 0, false,
     storedPlaces},
    {"the division into lines plays no part",
     "A\t900 B\n800\r\n\r\nC 700 D 600 E 500\x0b F 400\x0c G 300 H 200 I 150 J 100", "KID1", 0,
     false, storedPlaces},
    {"a file without line ends at the end is read", stored.substr(0, stored.size() - 2), "KID1", 0,
     false, storedPlaces},
    {"lines written with a trailing blank are read",
     "A 900 \r\nB 800 \r\nC 700 \r\nD 600 \r\nE 500 \r\nxxxx 0 \r\nxxxx 0 \r\nxxxx 0 \r\nxxxx 0 "
     "\r\nxxxx 0 \r\n",
     "KID1",
     0,
     false,
     {{"A", 900}, {"B", 800}, {"C", 700}, {"D", 600}, {"E", 500}}},
};

// ScoreFileTest already brings the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring that base in a second time.
class RecordGameTest : public ScoreFileTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordGameTest, ReadsPlacesAndWritesBack) {
    const RecordCase& c = GetParam();
    // Without stored text no file is created, and RecordGame has to make it.
    if (c.stored) {
        WriteFile("p41score.esy", *c.stored);
    }
    RecordGame(0, c.player, c.points);

    std::vector<ShownMessage> shown = ShownMessages();
    if (c.reportsRebuild) {
        // ASSERT and not EXPECT, because the lines below index the first message and must not run
        // on an empty list.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, rebuilt);
        EXPECT_EQ(shown[0].caption, "FILE ERROR");
        EXPECT_EQ(shown[0].style, MB_OK);
    } else {
        // The streamed text is evaluated only when the check fails, and then the list has a first
        // element.
        EXPECT_TRUE(shown.empty()) << shown[0].text;
    }
    EXPECT_EQ(Table(), Padded(c.after));
    EXPECT_EQ(ReadFile("p41score.esy"), FileText(c.after));
    if (c.reportsRebuild) {
        // The file that was replaced is kept beside the new one, byte for byte.
        EXPECT_EQ(ReadFile("p41score.esy.bad"), *c.stored);
        // Comparing the whole folder also proves that no temporary file of the write is left
        // behind.
        EXPECT_EQ(FolderContent(), (std::set<std::string>{"p41score.esy", "p41score.esy.bad"}));
    } else {
        EXPECT_EQ(FolderContent(), std::set<std::string>{"p41score.esy"});
    }
}

INSTANTIATE_TEST_SUITE_P(Files, RecordGameTest, ::testing::ValuesIn(recordCases),
                         [](const auto& test) { return CaseName(test.param.what); });

// ---- exact bytes and repeated games ------------------------------------------------------------

TEST_F(ScoreFileTest, RecordGameWritesNameBlankScoreAndCrLf) {
    RecordGame(0, "KID1", 735);
    // The bytes are spelled out rather than built with FileText, so a mistake shared by that
    // helper and the game would still show here.
    EXPECT_EQ(ReadFile("p41score.esy"),
              "KID1 735\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\n"
              "xxxx 0\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\n");
}

// The extra blank stands between the score and CR LF. Such a file must remain readable, which the
// "trailing blank" case of recordCases checks.
TEST_F(ScoreFileTest, ClearBottomFiveWritesOneMoreBlankBeforeTheLineEnd) {
    RecordGame(0, "KID1", 735);
    ClearBottomFive(0, "KID1", 735);
    EXPECT_EQ(ReadFile("p41score.esy"),
              "KID1 735 \r\nxxxx 0 \r\nxxxx 0 \r\nxxxx 0 \r\nxxxx 0 \r\n"
              "xxxx 0 \r\nxxxx 0 \r\nxxxx 0 \r\nxxxx 0 \r\nxxxx 0 \r\n");
}

// The stored lines pass through the same insertion rule as a new game, and that rule puts an equal
// score above the earlier one. B is placed first, then C lands above it; the next reading turns
// them round again. The game of 0 points places nothing, so the swap comes from reading alone.
TEST_F(ScoreFileTest, EqualScoresSwapOnEveryRecordGame) {
    WriteFile("p41score.esy", FileText({{"A", 900}, {"B", 500}, {"C", 500}, {"D", 100}}));
    RecordGame(0, "KID1", 0);
    EXPECT_EQ(ReadFile("p41score.esy"), FileText({{"A", 900}, {"C", 500}, {"B", 500}, {"D", 100}}));
    RecordGame(0, "KID1", 0);
    EXPECT_EQ(ReadFile("p41score.esy"), FileText({{"A", 900}, {"B", 500}, {"C", 500}, {"D", 100}}));
}

TEST_F(ScoreFileTest, EachLevelUsesOnlyItsOwnFile) {
    WriteFile("p41score.esy", stored);
    WriteFile("p41score.med", stored);
    RecordGame(2, "KID1", 300);
    EXPECT_EQ(ReadFile("p41score.hrd"), FileText({{"KID1", 300}}));
    EXPECT_EQ(ReadFile("p41score.esy"), stored);
    EXPECT_EQ(ReadFile("p41score.med"), stored);

    // The table in memory still holds level 2's KID1 with 300 at this point. It must be replaced
    // by the medium file's ten, so KID1 is absent below, and KID2's 850 pushes out J.
    RecordGame(1, "KID2", 850);
    EXPECT_EQ(Table(), Padded({{"A", 900},
                               {"KID2", 850},
                               {"B", 800},
                               {"C", 700},
                               {"D", 600},
                               {"E", 500},
                               {"F", 400},
                               {"G", 300},
                               {"H", 200},
                               {"I", 150}}));
    EXPECT_EQ(ReadFile("p41score.hrd"), FileText({{"KID1", 300}}));
    EXPECT_EQ(ReadFile("p41score.esy"), stored);
}

TEST_F(ScoreFileTest, ARebuiltFileIsReadWithoutComplaintNextTime) {
    WriteFile("p41score.esy", "garbage");
    RecordGame(0, "KID1", 735);
    // A quit adds nothing, so this call only reads back what the first one wrote. The single
    // message counted below belongs to "garbage".
    RecordGame(0, "KID1", 0);
    EXPECT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(Table(), Padded({{"KID1", 735}}));
}

// ---- ClearBottomFive
// -----------------------------------------------------------------------------

struct ClearCase {
    const char* what;
    int32_t points;  // the game just recorded by KID1
    // Places 1 to 5, followed by KID1 on place 6 if the game did not reach the first five.
    Places after;
};
void PrintTo(const ClearCase& c, std::ostream* out) {
    *out << c.what;
}

// With 250, seven stored scores are higher, so RecordGame puts KID1 on place 8; the clearing
// empties places 6 to 10 and sets the game on place 6. With 500 the tie has already put KID1 on
// place 5 and E on place 6, so E goes. With 50 the game is below J's 100 and was never in the
// table, which is why the clearing needs the name and points passed to it.
const ClearCase clearCases[] = {
    {"a game on place 3 stays there once",
     750,
     {{"A", 900}, {"B", 800}, {"KID1", 750}, {"C", 700}, {"D", 600}}},
    {"a game on place 8 moves to place 6",
     250,
     {{"A", 900}, {"B", 800}, {"C", 700}, {"D", 600}, {"E", 500}, {"KID1", 250}}},
    {"a game equal to place 5 took it and stays there",
     500,
     {{"A", 900}, {"B", 800}, {"C", 700}, {"D", 600}, {"KID1", 500}}},
    {"a game one point below place 5 moves to place 6",
     499,
     {{"A", 900}, {"B", 800}, {"C", 700}, {"D", 600}, {"E", 500}, {"KID1", 499}}},
    {"a game one point above place 5 stays there",
     501,
     {{"A", 900}, {"B", 800}, {"C", 700}, {"D", 600}, {"KID1", 501}}},
    {"a game that missed the ten gets place 6",
     50,
     {{"A", 900}, {"B", 800}, {"C", 700}, {"D", 600}, {"E", 500}, {"KID1", 50}}},
    {"a quit places nothing", 0, {{"A", 900}, {"B", 800}, {"C", 700}, {"D", 600}, {"E", 500}}},
};

class ClearBottomFiveTest : public ScoreFileTest,
                            public ::testing::WithParamInterface<ClearCase> {};

// The clearing gets the same name and points as the recording before it; they tell it which game
// to keep.
TEST_P(ClearBottomFiveTest, EmptiesPlacesSixToTen) {
    const ClearCase& c = GetParam();
    WriteFile("p41score.esy", stored);
    RecordGame(0, "KID1", c.points);
    ClearBottomFive(0, "KID1", c.points);
    EXPECT_EQ(Table(), Padded(c.after));
    EXPECT_EQ(ReadFile("p41score.esy"), FileText(c.after, true));

    // A second "d" on the same screen changes nothing more.
    ClearBottomFive(0, "KID1", c.points);
    // For 250 this means KID1 is still on place 6 exactly once, neither wiped with the lower
    // places nor entered again.
    EXPECT_EQ(Table(), Padded(c.after));
    EXPECT_EQ(ReadFile("p41score.esy"), FileText(c.after, true));
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_EQ(FolderContent(), std::set<std::string>{"p41score.esy"});
}

INSTANTIATE_TEST_SUITE_P(Games, ClearBottomFiveTest, ::testing::ValuesIn(clearCases),
                         [](const auto& test) { return CaseName(test.param.what); });

// The text written in between is no valid table, so the clearing falls back on the one RecordGame
// left in memory. A valid file changed by another copy is taken into account, as
// ClearingActsOnTheFileAsAnotherCopyLeftIt in score_file_sharing_test.cpp shows.
TEST_F(ScoreFileTest, ClearBottomFiveDoesNotReadTheFile) {
    WriteFile("p41score.med", stored);
    RecordGame(1, "KID1", 0);
    WriteFile("p41score.med", "changed behind our back");
    ClearBottomFive(1, "KID1", 0);
    EXPECT_EQ(ReadFile("p41score.med"),
              FileText({{"A", 900}, {"B", 800}, {"C", 700}, {"D", 600}, {"E", 500}}, true));
}

// ---- a score file that cannot be written
// ---------------------------------------------------------

TEST_F(ScoreFileTest, RecordGameReportsAFolderInThePlaceOfTheFile) {
    // A folder under the file's name makes the open fail for root too, which permission bits would
    // not do.
    std::filesystem::create_directory("p41score.esy");
    RecordGame(0, "KID1", 735);
    std::vector<ShownMessage> shown = ShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Can't open scores file2");
    EXPECT_EQ(shown[0].caption, "ERROR");
    EXPECT_EQ(shown[0].style, MB_OK);
    EXPECT_EQ(shown[0].owner, nullptr);
    // The failed write does not cost the player the table on screen: the game is still placed in
    // memory.
    EXPECT_EQ(Table(), Padded({{"KID1", 735}}));
    EXPECT_TRUE(std::filesystem::is_directory("p41score.esy"));
    EXPECT_EQ(FolderContent(), std::set<std::string>{"p41score.esy"});
}

TEST_F(ScoreFileTest, ClearBottomFiveReportsAFolderInThePlaceOfTheFile) {
    WriteFile("p41score.esy", stored);
    RecordGame(0, "KID1", 250);
    // The file has to go first, since create_directory fails on a name that a regular file holds.
    std::filesystem::remove("p41score.esy");
    std::filesystem::create_directory("p41score.esy");
    ClearBottomFive(0, "KID1", 250);
    std::vector<ShownMessage> shown = ShownMessages();
    // One message in total, so the recording before it was silent and the clearing reported once.
    ASSERT_EQ(shown.size(), 1u);
    // The wording differs from RecordGame's "Can't open scores file2", so each text tells which of
    // the two calls failed.
    EXPECT_EQ(shown[0].text, "Can not open scores file2");
    EXPECT_EQ(shown[0].caption, "ERROR");
    // The clearing took effect in memory although nothing was written: KID1 moved from place 8 to
    // place 6.
    EXPECT_EQ(Table(),
              Padded({{"A", 900}, {"B", 800}, {"C", 700}, {"D", 600}, {"E", 500}, {"KID1", 250}}));
    EXPECT_TRUE(std::filesystem::is_directory("p41score.esy"));
}

}  // namespace
