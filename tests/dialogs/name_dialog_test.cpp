// The name dialog through AskPlayerName, typed on the keyboard.
#include <cstdio>
#include <cstring>
#include <string>

#include "dialog_fixture.h"
#include "dialogs/dialogs.h"
#include "window/screen_state.h"

namespace {

using NameDialogTest = DialogFixture;

struct NameCase {
    const char* typed;   // UTF-8, as the player types it
    bool pressEnter;     // Enter takes the text, Escape discards it
    const char* stored;  // playerName afterwards
};

class NameEntryTest : public DialogFixture, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameEntryTest, StoresTheMendedName) {
    const NameCase& c = GetParam();
    Start();
    headless::Type(c.typed);
    headless::Key(c.pressEnter ? VK_RETURN : VK_ESCAPE);
    window_->AskPlayerName();
    EXPECT_STREQ(playerName, c.stored);
    EXPECT_FALSE(headless::ScriptRanDry());
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameEntryTest,
    ::testing::Values(NameCase{"Jo Ann", true, "JoxAnn"},        // a space becomes "x"
                      NameCase{"Anne-Marie", true, "AnnexMar"},  // cut to eight, then mended
                      NameCase{"Alexander", true, "Alexande"},   // nine letters keep eight
                      NameCase{"Caroline", true, "Caroline"},    // eight stay whole
                      NameCase{"Carolin", true, "Carolin"},      // and seven
                      NameCase{"KIM99", true, "KIM99"},          // letters and digits stay
                      NameCase{"Zo\xC3\xAB", true, "Zox"},       // a letter above 127 is mended
                      NameCase{"", true, "KID1"},                // Enter on an empty box
                      NameCase{"Bob", false, "KID1"}),           // Escape after typing
    [](const ::testing::TestParamInfo<NameCase>& test) {
        // The letters and digits typed, then the key that closed the box.
        std::string name;
        for (const char* p = test.param.typed; *p != '\0'; ++p) {
            if ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9')) {
                name += *p;
            }
        }
        return (name.empty() ? "Nothing" : name) +
               (test.param.pressEnter ? "ThenEnter" : "ThenEscape");
    });

struct LengthCase {
    size_t typed;
    size_t taken;
};

class NameBoxLength : public DialogFixture, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(NameBoxLength, TheBoxTakesFifteenCharactersAtMost) {
    const LengthCase& c = GetParam();
    Start();
    headless::Type(std::string(c.typed, 'i'));
    headless::Key(VK_RETURN);
    window_->AskPlayerName();
    EXPECT_EQ(std::strlen(nameTransferBuffer), c.taken);
    EXPECT_STREQ(playerName, "iiiiiiii");
}

// One below the limit, at it, one above and well above.
INSTANTIATE_TEST_SUITE_P(Typed, NameBoxLength,
                         ::testing::Values(LengthCase{14, 14}, LengthCase{15, 15},
                                           LengthCase{16, 15}, LengthCase{20, 15}),
                         [](const ::testing::TestParamInfo<LengthCase>& test) {
                             return std::to_string(test.param.typed) + "Typed";
                         });

TEST_F(NameDialogTest, TheBoxStartsEmptyAndEscapeNeverTakesOldText) {
    Start();
    // Text left in the buffer from before must neither show in the box nor be taken on Escape.
    std::strcpy(nameTransferBuffer, "Old");
    headless::Type("Ed");
    headless::Key(VK_RETURN);
    window_->AskPlayerName();
    EXPECT_STREQ(playerName, "Ed");

    headless::Type("Max");
    headless::Key(VK_ESCAPE);
    window_->AskPlayerName();
    EXPECT_STREQ(playerName, "Ed");
    EXPECT_EQ(nameTransferBuffer[0], '\0');
}

TEST_F(NameDialogTest, MarksTheDialogOpenAndArmsTheGuardWhenItCloses) {
    Start();
    int16_t openWhileUp = -1;
    Then([&] {
        openWhileUp = nameDialogOpen;
        SavePicture("name_dialog");
        headless::Type("Lee");
        headless::Key(VK_RETURN, headless::Ticks() + 500);
    });
    const uint32_t before = headless::Ticks();
    window_->AskPlayerName();
    EXPECT_EQ(openWhileUp, 1);
    EXPECT_EQ(nameDialogOpen, 0);
    EXPECT_STREQ(playerName, "Lee");
    EXPECT_EQ(inputGuardArmed, 1);
    EXPECT_GE(inputGuardTick - before, 500u);
    EXPECT_EQ(StepsLeft(), 0u);
    EXPECT_FALSE(headless::ScriptRanDry());
}

// ---- the box's room ----------------------------------------------------------------------------

// The edit box on the screen, from the template (dialog units at 9 points: 7 x 15 pixels per
// 4 x 8): the dialog's corner at the layout origin + (420, 295), a 4-pixel modal frame, the box
// at (1, 1) 47 x 14 units, its border 2 pixels and its text a pixel in from that.
struct NameBox {
    TRect box;   // the whole control
    TRect text;  // where its text may go
};
NameBox NameBoxOnScreen() {
    const int left = layoutOriginX + 420 + 4 + 2;  // 1 unit: 7 / 4, rounded
    const int top = layoutOriginY + 295 + 4 + 2;   // 1 unit: 15 / 8, rounded
    const TRect box(left, top, left + 82, top + 26);
    return {box, TRect(box.left + 3, box.top + 2, box.right - 3, box.bottom - 2)};
}

class NameBoxTest : public DialogFixture, public ::testing::WithParamInterface<const char*> {};

// Eight capitals fit the box, as the score table expects of a name, and the whole name shows
// inside it: as much ink as the name has in the 9-point dialog font, plus the caret.
TEST_P(NameBoxTest, EightCapitalsFitAndShowWhole) {
    const std::string name = GetParam();
    Start();
    int inkInBox = -1, inkAround = -1;
    Then([&] {
        headless::Type(name);
        Then([&] {
            const NameBox room = NameBoxOnScreen();
            inkInBox = BlackPixels(room.text);
            // Between the text area and the box's black inner edge nothing is written.
            inkAround = BlackPixels(
                TRect(room.text.right, room.text.top, room.box.right - 2, room.text.bottom));
            SavePicture("name_box_" + name);
            headless::Key(VK_RETURN);
        });
    });
    window_->AskPlayerName();
    EXPECT_STREQ(playerName, name.c_str());
    const int caret = 15;  // one column as high as the font's cell
    EXPECT_EQ(inkInBox, TextInk(name, 15, 7) + caret);
    EXPECT_EQ(inkAround, 0);
}

INSTANTIATE_TEST_SUITE_P(Names, NameBoxTest,
                         ::testing::Values("MOHAMMED", "WOLFGANG", "MAXIMUMS", "WILLIAMS"),
                         [](const ::testing::TestParamInfo<const char*>& test) {
                             return std::string(test.param);
                         });

TEST_F(NameDialogTest, TypingStopsWhenTheBoxIsFull) {
    // The widest capitals: as many as the box holds, fewer than fifteen.
    for (char letter : {'M', 'W'}) {
        SCOPED_TRACE(letter);
        Start();
        headless::Type(std::string(15, letter));
        headless::Key(VK_RETURN);
        window_->AskPlayerName();
        const size_t fitted = std::strlen(nameTransferBuffer);
        EXPECT_GE(fitted, 6u);
        EXPECT_LT(fitted, 15u);
        EXPECT_LE(TextWidth(std::string(fitted, letter), 15, 7), 76);
        EXPECT_GT(TextWidth(std::string(fitted + 1, letter), 15, 7), 76);
        std::printf("the name box holds %zu %c\n", fitted, letter);
    }
}

}  // namespace
