// The name dialog through AskPlayerName, typed on the keyboard.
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
                      NameCase{"KIM99", true, "KIM99"},          // letters and digits stay
                      NameCase{"Zo\xC3\xAB", true, "Zox"},       // a letter above 127 is mended
                      NameCase{"", true, "KID1"},                // Enter on an empty box
                      NameCase{"Bob", false, "KID1"}),           // Escape after typing
    [](const ::testing::TestParamInfo<NameCase>& info) {
        // The letters and digits typed, then the key that closed the box.
        std::string name;
        for (const char* p = info.param.typed; *p != '\0'; ++p) {
            if ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9')) {
                name += *p;
            }
        }
        return (name.empty() ? "Nothing" : name) +
               (info.param.pressEnter ? "ThenEnter" : "ThenEscape");
    });

TEST_F(NameDialogTest, TheBoxTakesFifteenCharactersAtMost) {
    Start();
    headless::Type(std::string(20, 'i'));
    headless::Key(VK_RETURN);
    window_->AskPlayerName();
    EXPECT_EQ(std::strlen(nameTransferBuffer), 15u);
    EXPECT_STREQ(playerName, "iiiiiiii");
}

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
    // It stays set: the EnterName paint clears it.
    EXPECT_EQ(nameDialogOpen, 1);
    EXPECT_STREQ(playerName, "Lee");
    EXPECT_EQ(inputGuardArmed, 1);
    EXPECT_GE(inputGuardTick - before, 500u);
    EXPECT_EQ(StepsLeft(), 0u);
    EXPECT_FALSE(headless::ScriptRanDry());
}

}  // namespace
