// Finding the General MIDI sound font.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "platform/multimedia/fixtures.h"
#include "platform/sdl/sound_font_finder.h"

namespace {

// Checks how the path of a sound font is chosen and how a file is judged to be a whole font. The
// first test passes the finder its environment string, places and presence check, so it needs no
// disk; later ones call it without arguments against the real environment and files.
// SDL_SOUNDFONTS and the list given to SetSoundFontPlaces outlive a single test, so a test that
// sets one clears or resets it at its end.
TEST(SoundFontFinder, EnvironmentFirstThenThePlacesInOrder) {
    const std::vector<std::string> places = {"/p/default-GM.sf2", "/p/TimGM6mb.sf2"};
    struct Case {
        const char* environment;
        std::set<std::string> present;
        std::string expected;
    };
    // The environment is a list split at colons and tried in order before any place. With
    // "/e/gone.sf2:/e/second.sf2" the first is absent, so the second wins although a place is
    // present too. "::" names nothing and falls through to the places, as an unset variable does;
    // when nothing is present the result is empty.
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
        EXPECT_EQ(platform::FindSoundFont(c.environment, places, present), c.expected)
            << (c.environment ? c.environment : "(unset)");
    }
}

TEST(SoundFontFinder, KnowsWhereDebianPutsItsFonts) {
    const auto& places = platform::DefaultSoundFontPlaces();
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(places.front(), "/usr/share/sounds/sf2/default-GM.sf2");
    // Only the front is checked by position; these two may stand anywhere in the list.
    const std::set<std::string> set(places.begin(), places.end());
    EXPECT_TRUE(set.count("/usr/share/sounds/sf2/TimGM6mb.sf2"));
    EXPECT_TRUE(set.count("/usr/share/sounds/sf2/FluidR3_GM.sf2"));
}

TEST(SoundFontFinder, FindsTheInstalledFontOnThisMachine) {
    // A value inherited from the shell would be tried before the places and could hide a fault in
    // them.
    unsetenv("SDL_SOUNDFONTS");
    // timgm6mb-soundfont is one of the project's packages.
    EXPECT_FALSE(platform::FindSoundFont().empty());
    // The call above has just found a font, so an empty answer now also shows that the finder does
    // not keep its earlier result.
    platform::SetSoundFontPlaces({"/nonexistent/none.sf2"});
    EXPECT_EQ(platform::FindSoundFont(), "");
    platform::SetSoundFontPlaces(platform::DefaultSoundFontPlaces());
}

// SDL_SOUNDFONTS naming a FIFO (whose open would wait for a writer for ever) or a device: passed
// over at once for the next font named.
TEST(SoundFontFinder, AFifoOrDeviceInTheEnvironmentIsPassedOver) {
    const std::string dir = fixtures::TempDir();
    // Named like a font, so its name alone gives no reason to pass it over.
    const std::string fifo = dir + "/font.sf2";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string font = fixtures::WriteFile(dir, "real.sf2", fixtures::SoundFontOutline());
    const std::string list = fifo + ":/dev/zero:" + font;
    setenv("SDL_SOUNDFONTS", list.c_str(), 1);
    alarm(30);  // a watchdog: an open that blocks fails the test instead of hanging it
    EXPECT_EQ(platform::FindSoundFont(), font);
    EXPECT_FALSE(platform::SoundFontLooksWhole(fifo));
    // Without this the pending alarm would kill the process during a later test.
    alarm(0);
    unsetenv("SDL_SOUNDFONTS");
    fixtures::RemoveDir(dir);
}

TEST(SoundFontFinder, AQuickLookTellsAWholeFontFromADamagedOne) {
    const std::string dir = fixtures::TempDir();
    using fixtures::Bytes;
    // The cut, overlong and wrong-kind variants each copy this outline and change one thing, so a
    // wrong verdict points to one check.
    const Bytes whole = fixtures::SoundFontOutline();
    Bytes cut = whole;
    // The sizes in the headers stay as they were, so the file ends five bytes before they say.
    cut.resize(cut.size() - 5);
    Bytes listTooLong = whole;
    fixtures::Put32(listTooLong, 16, 400);  // the INFO list claims more than the form holds
    Bytes oddPadded = fixtures::SoundFontOutline({"INFO", "sdta"});
    // The chunk holds one data byte, 9, and then a pad byte its size of 1 does not count. A reader
    // that forgets the pad looks for the next header one byte too early.
    oddPadded.insert(oddPadded.end(), {'z', 'z', 'z', 'z', 1, 0, 0, 0, 9, 0});  // odd, padded
    const Bytes pdta = fixtures::SoundFontOutline({"pdta"});
    // Skips the second outline's own 12-byte RIFF header, so that only its list is appended.
    oddPadded.insert(oddPadded.end(), pdta.begin() + 12, pdta.end());
    // The size at offset 4 counts all but the first 8 bytes, so it is written after both
    // insertions.
    fixtures::Put32(oddPadded, 4, static_cast<uint32_t>(oddPadded.size() - 8));
    Bytes notSfbk = whole;
    notSfbk[8] = 'W';
    struct Case {
        const char* what;
        std::string path;
        bool whole;
    };
    // The files are written while the table is built, so they all exist before the first check. A
    // missing file, a folder and a file too short for a header must simply give false.
    const Case cases[] = {
        {"an outline with its three lists", fixtures::WriteFile(dir, "a.sf2", whole), true},
        {"an odd chunk with its pad byte", fixtures::WriteFile(dir, "b.sf2", oddPadded), true},
        {"the installed General MIDI font", "/usr/share/sounds/sf2/TimGM6mb.sf2", true},
        {"cut short", fixtures::WriteFile(dir, "c.sf2", cut), false},
        {"a list longer than the form", fixtures::WriteFile(dir, "d.sf2", listTooLong), false},
        {"no preset list",
         fixtures::WriteFile(dir, "e.sf2", fixtures::SoundFontOutline({"INFO", "sdta"})), false},
        {"a RIFF form of another kind", fixtures::WriteFile(dir, "f.sf2", notSfbk), false},
        {"a WAV file", fixtures::WriteFile(dir, "g.sf2", fixtures::ToneWav(8000, 1, 8, 100)),
         false},
        {"three bytes", fixtures::WriteFile(dir, "h.sf2", Bytes{'R', 'I', 'F'}), false},
        {"a missing file", dir + "/none.sf2", false},
        {"a folder", dir, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::SoundFontLooksWhole(c.path), c.whole) << c.what;
    fixtures::RemoveDir(dir);
}

}  // namespace
