// The compose table the input method is given: empty unless the player chose one, by naming it in
// XCOMPOSEFILE or keeping ~/.XCompose.
#include <gtest/gtest.h>

#include <string>

#include "platform/multimedia/fixtures.h"
#include "platform/sdl/compose_table.h"

namespace {

// A null result means the player's own choice is left alone; "/dev/null" stands for the empty
// table.
TEST(ComposeTable, ThePlayersOwnChoiceStaysAndOtherwiseTheTableIsEmpty) {
    const std::string withTable = fixtures::TempDir();
    const std::string withoutTable = fixtures::TempDir();
    const std::string line = "include \"%L\"\n";
    // In a compose file %L names the locale's own table, so this is a valid file that a player
    // might keep.
    fixtures::WriteFile(withTable, ".XCompose", fixtures::Bytes(line.begin(), line.end()));
    // This path is never created, so it tests a home directory that does not exist.
    const std::string missing = withoutTable + "/gone";
    // The cases hold pointers into the strings above, which must outlive them unchanged.
    struct Case {
        const char* asked;
        const char* home;
        const char* expected;
    } cases[] = {
        {nullptr, withoutTable.c_str(), "/dev/null"},
        {nullptr, missing.c_str(), "/dev/null"},
        {nullptr, nullptr, "/dev/null"},
        {nullptr, "", "/dev/null"},
        {nullptr, withTable.c_str(), nullptr},
        {"/usr/share/X11/locale/en_US.UTF-8/Compose", withoutTable.c_str(), nullptr},
        {"", withoutTable.c_str(), nullptr},
    };
    for (const Case& c : cases) {
        const char* table = platform::sdl::ComposeTableToUse(c.asked, c.home);
        SCOPED_TRACE(std::string("asked ") + (c.asked ? c.asked : "(none)") + ", home " +
                     (c.home ? c.home : "(none)"));
        if (c.expected == nullptr) {
            EXPECT_EQ(table, nullptr);
        } else {
            ASSERT_NE(table, nullptr);
            EXPECT_STREQ(table, c.expected);
        }
    }
    // Removed only after the loop, as the .XCompose case needs its file on disk.
    fixtures::RemoveDir(withTable);
    fixtures::RemoveDir(withoutTable);
}

}  // namespace
