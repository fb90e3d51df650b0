// Finding the General MIDI sound font.
#include "platform/sound_font_finder.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The set plays the part of the disk, so no files are needed. The environment value is a list
// split at colons: its first present entry wins, ahead of the places. Empty entries, as in "::",
// are passed over, and with nothing present the result is empty.
TEST(SoundFontFinder, EnvironmentFirstThenThePlacesInOrder) {
    const std::vector<std::string> places = {"/p/default-GM.sf2", "/p/TimGM6mb.sf2"};
    struct Case {
        const char* environment;
        std::set<std::string> present;
        std::string expected;
    };
    const Case cases[] = {
        {"/e/mine.sf2", {"/e/mine.sf2", "/p/default-GM.sf2"}, "/e/mine.sf2"},
        {"/e/gone.sf2:/e/second.sf2", {"/e/second.sf2", "/p/TimGM6mb.sf2"}, "/e/second.sf2"},
        {"/e/gone.sf2", {"/p/TimGM6mb.sf2"}, "/p/TimGM6mb.sf2"},
        {"::", {"/p/default-GM.sf2", "/p/TimGM6mb.sf2"}, "/p/default-GM.sf2"},
        {nullptr, {"/p/TimGM6mb.sf2"}, "/p/TimGM6mb.sf2"},
        {nullptr, {}, ""},
    };
    for (const Case& c : cases) {
        const auto present = [&](const std::string& path) { return c.present.count(path) > 0; };
        // A null pointer must not be streamed as text, hence the substitute.
        EXPECT_EQ(platform::FindSoundFont(c.environment, places, present), c.expected)
            << (c.environment ? c.environment : "(unset)");
    }
}

TEST(SoundFontFinder, KnowsWhereDebianPutsItsFonts) {
    const auto& places = platform::DefaultSoundFontPlaces();
    // front() below needs at least one place.
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(places.front(), "/usr/share/sounds/sf2/default-GM.sf2");
    const std::set<std::string> set(places.begin(), places.end());
    EXPECT_TRUE(set.count("/usr/share/sounds/sf2/TimGM6mb.sf2"));
    EXPECT_TRUE(set.count("/usr/share/sounds/sf2/FluidR3_GM.sf2"));
}

TEST(SoundFontFinder, FindsTheInstalledFontOnThisMachine) {
    // A value set on the machine would otherwise be searched first and could hide the built-in
    // places.
    unsetenv("SDL_SOUNDFONTS");
    // timgm6mb-soundfont is one of the project's packages.
    EXPECT_FALSE(platform::FindSoundFont().empty());
    // With the variable unset, this list is the only source left, so an empty result shows that it
    // replaces the earlier places.
    platform::SetSoundFontPlaces({"/nonexistent/none.sf2"});
    EXPECT_EQ(platform::FindSoundFont(), "");
}

}  // namespace
