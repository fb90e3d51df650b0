// Keys and characters: virtual keys for every key, code page 1252 characters, and their delivery
// to the main window.
#include <gtest/gtest.h>

#include "platform/framework/keyboard_map.h"
#include "platform/text/code_page.h"
#include "test_app.h"

namespace {

TEST(KeyboardMap, CharactersTypedByKeys) {
    struct Case {
        UINT key;
        bool shift, caps;
        int character;
    };
    const Case cases[] = {
        {'A', false, false, 'a'},        {'A', true, false, 'A'},
        {'D', false, true, 'D'},         {'D', true, true, 'd'},
        {'7', false, false, '7'},        {'1', true, false, '!'},
        {'0', true, false, ')'},         {VK_SPACE, false, false, ' '},
        {VK_RETURN, false, false, '\r'}, {VK_BACK, false, false, '\b'},
        {VK_ESCAPE, false, false, 0x1B}, {0xBD, false, false, '-'},
        {0xBD, true, false, '_'},        {VK_SHIFT, false, false, -1},
        {VK_CONTROL, false, false, -1},  {VK_F1, false, false, -1},
        {VK_LEFT, false, false, -1},     {VK_DELETE, false, false, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::CharacterForKey(c.key, c.shift, c.caps), c.character)
            << "key " << std::hex << c.key << " shift " << c.shift << " caps " << c.caps;
    }
}

TEST(KeyboardMap, Utf8ToCodePage1252) {
    struct Case {
        const char* utf8;
        std::string cp1252;
    };
    const Case cases[] = {
        {"Jo Ann", "Jo Ann"},
        {"\xC3\xA9", "\xE9"},              // é
        {"\xC3\x9F\xC3\xBF", "\xDF\xFF"},  // ß ÿ
        {"\xE2\x82\xAC", "\x80"},          // €
        {"\xE2\x80\x94", "\x97"},          // —
        {"\xC5\x92", "\x8C"},              // Œ
        {"\xE6\xBC\xA2", "?"},             // a character outside the code page
        {"\xF0\x9F\x98\x80", "?"},         // an emoji
        {"\xC2\x81", "?"},                 // C1 control: not a character of the code page
        {"\xC3", "?"},                     // truncated sequence
        {"a\x80z", "a?z"},                 // stray continuation byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
    }
    EXPECT_EQ(platform::Cp1252ToTitleUtf8("Caf\xE9 \x80\x81"), "Caf\xC3\xA9 \xE2\x82\xAC?");
}

TEST(KeyboardInput, EveryKeyReachesKeyDownAndTypedCharactersFollowAsCp1252) {
    headless::Install();
    headless::KeyDown(VK_SHIFT);
    headless::Key('D');  // Shift held: "D"
    headless::KeyUp(VK_SHIFT);
    headless::Key('D');
    headless::Key(VK_F1);
    headless::KeyDown(VK_CONTROL);
    headless::KeyUp(VK_CONTROL);
    headless::Type("\xC3\xA9!");  // é has no key of its own; ! is Shift+1
    headless::CloseRequest();
    TestApp app;
    EXPECT_EQ(app.Run(), 0);
    std::vector<std::string> keys;
    for (const auto& entry : app.window->log) {
        if (entry.rfind("key", 0) == 0 || entry.rfind("char", 0) == 0) {
            keys.push_back(entry);
        }
    }
    std::vector<std::string> expected = {
        "key 10",  "key 44",  "char 44",  // Shift, D, "D"
        "key 44",  "char 64",             // D, "d"
        "key 70",                         // F1 types nothing
        "key 11",                         // Ctrl
        "char e9",                        // é
        "key 10",  "key 31",  "char 21",  // Shift, 1, "!"
    };
    EXPECT_EQ(keys, expected);
}

TEST(KeyboardInput, CapsLockTypesCapitals) {
    headless::Install();
    headless::Key(VK_CAPITAL);
    headless::Key('D');
    headless::CloseRequest();
    TestApp app;
    EXPECT_EQ(app.Run(), 0);
    const auto& log = app.window->log;
    EXPECT_NE(std::find(log.begin(), log.end(), "char 44"), log.end());
    EXPECT_EQ(std::find(log.begin(), log.end(), "char 64"), log.end());
}

}  // namespace
