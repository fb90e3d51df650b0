// The effect store: loading the two effect files into memory with their error messages, playing
// from memory behind soundsOn, and freeing.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "sound/sound.h"
#include "tests/sound/sound_fixture.h"
#include "window/main_window.h"

namespace {

// Building the window is what loads the effects, so a test has to put its files in place before it
// calls MakeWindow, and can look at the boxes and slots straight afterwards.
class EffectStoreTest : public SoundTest {
  protected:
    std::unique_ptr<TMyWindow> MakeWindow() {
        return std::make_unique<TMyWindow>(nullptr, "Wendora");
    }
    // The bytes of an effect slot as they stand in its block.
    static std::vector<char> SlotBytes(TMyWindow& window, int slot) {
        // An empty slot gives no bytes, so comparing it with a real file fails plainly instead of
        // locking a null handle.
        HGLOBAL block = window.soundBuffers.handle[slot];
        if (block == nullptr) {
            return {};
        }
        const char* start = static_cast<const char*>(GlobalLock(block));
        // The bytes are copied while the block is locked, as the pointer is good only until the
        // unlock. Taking the full GlobalSize means that a block longer than its file would also
        // fail a comparison.
        std::vector<char> bytes(start, start + GlobalSize(block));
        GlobalUnlock(block);
        return bytes;
    }
};

TEST_F(EffectStoreTest, BothEffectsAreHeldByteForByte) {
    // The two files differ in length, so effects loaded into each other's slots would be noticed.
    WriteWav("squish.wav", 120);
    WriteWav("pop.wav", 50);
    auto window = MakeWindow();

    EXPECT_TRUE(headless::MessageBoxes().empty());
    EXPECT_EQ(SlotBytes(*window, 0), ReadFile("squish.wav"));
    EXPECT_EQ(SlotBytes(*window, 1), ReadFile("pop.wav"));
}

// One combination of files present before loading, with the number of boxes it must give: one for
// each absent file.
struct MissingCase {
    bool squishThere;
    bool popThere;
    int boxes;
};

class MissingEffectTest : public EffectStoreTest,
                          public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingEffectTest, EachMissingFileGivesOneBoxAndAnEmptySlot) {
    const MissingCase& c = GetParam();
    if (c.squishThere) {
        WriteWav("squish.wav", 120);
    }
    if (c.popThere) {
        WriteWav("pop.wav", 50);
    }
    auto window = MakeWindow();

    // Every box has to carry the same text, so with both files absent the second failure is
    // reported just like the first. The window already owns the boxes but is not shown yet,
    // because they come up while it is being built.
    const auto& boxes = headless::MessageBoxes();
    ASSERT_EQ(static_cast<int>(boxes.size()), c.boxes);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, "ERROR FINDING WAV FILE");
        EXPECT_EQ(box.caption, "FILE ERROR");
        EXPECT_EQ(box.style, MB_OK);
        EXPECT_EQ(box.owner, window->GetHandle());
        EXPECT_FALSE(box.ownerShown);
    }
    // Comparing both slots with their own flags shows that one absent file does not keep the other
    // from loading.
    EXPECT_EQ(window->soundBuffers.handle[0] != nullptr, c.squishThere);
    EXPECT_EQ(window->soundBuffers.handle[1] != nullptr, c.popThere);
}

INSTANTIATE_TEST_SUITE_P(Files, MissingEffectTest,
                         ::testing::Values(MissingCase{true, true, 0}, MissingCase{false, true, 1},
                                           MissingCase{true, false, 1},
                                           MissingCase{false, false, 2}),
                         [](const auto& test) {
                             // Builds test names such as NoSquishPop from the two flags.
                             return std::string(test.param.squishThere ? "Squish" : "NoSquish") +
                                    (test.param.popThere ? "Pop" : "NoPop");
                         });

TEST_F(EffectStoreTest, EffectsComeFromTheInstalledFolderUnlessThePlayerHasTheirOwn) {
    // The installed game's folder holds both effects; the player's folder only a squish.
    const std::filesystem::path installed = folder_->Path() / "installed";
    std::filesystem::create_directory(installed);
    // Lengths of 200 and 60 here against 120 for the player's squish make each image different, so
    // the bytes in a slot tell which folder they came from.
    const std::vector<char> installedSquish = WavImage(200);
    const std::vector<char> installedPop = WavImage(60);
    WriteFile("installed/squish.wav", installedSquish);
    WriteFile("installed/pop.wav", installedPop);
    WriteWav("squish.wav", 120);
    const char* previous = std::getenv("KELVANE_DATA_DIR");
    // The value is copied because the pointer from getenv may no longer hold the old text once
    // setenv has run.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("KELVANE_DATA_DIR", installed.c_str(), 1);
    auto window = MakeWindow();
    // The environment belongs to the whole process, so it is put back before the checks. A
    // variable that was unset is removed again, which differs from setting it to an empty text.
    if (previous != nullptr)
        setenv("KELVANE_DATA_DIR", saved.c_str(), 1);
    else
        unsetenv("KELVANE_DATA_DIR");

    EXPECT_TRUE(headless::MessageBoxes().empty());
    EXPECT_EQ(SlotBytes(*window, 0), ReadFile("squish.wav"));
    // Guards the check above: had both squish images been equal, it could not tell the player's
    // file from the installed one.
    EXPECT_NE(SlotBytes(*window, 0), installedSquish);
    EXPECT_EQ(SlotBytes(*window, 1), installedPop);
}

// What stands in the place of "squish.wav" is no effect file: it is not read (a FIFO would hold
// the open for ever, a huge file fill the memory), it is reported as a file whose size cannot be
// taken, and the other effect still loads.
struct NotAnEffectCase {
    const char* what;
    void (*make)(const char* name);
};
// GoogleTest finds this by its name and prints the case's text instead of the raw bytes of the
// struct.
void PrintTo(const NotAnEffectCase& c, std::ostream* out) {
    *out << c.what;
}

const NotAnEffectCase notAnEffectCases[] = {
    {"folder", [](const char* name) { std::filesystem::create_directory(name); }},
    {"fifo", [](const char* name) { ASSERT_EQ(mkfifo(name, 0644), 0); }},
    {"larger than 8 MiB",
     [](const char* name) {
         std::FILE* file = std::fopen(name, "wb");
         ASSERT_NE(file, nullptr);
         std::fclose(file);
         // Extending an empty file with truncate gives it a size of 70 MiB without writing that
         // much data.
         ASSERT_EQ(truncate(name, 70L * 1024 * 1024), 0);
     }},
};

class NotAnEffectTest : public EffectStoreTest,
                        public ::testing::WithParamInterface<NotAnEffectCase> {};

TEST_P(NotAnEffectTest, IsReportedUnreadAndTheOtherStillLoads) {
    GetParam().make("squish.wav");
    WriteWav("pop.wav", 50);
    alarm(30);  // a watchdog: an open that blocks fails the test instead of hanging it
    auto window = MakeWindow();
    // Cancels the pending alarm, which would otherwise end the process during a later test.
    alarm(0);
    const auto& boxes = headless::MessageBoxes();
    // Exactly one box also shows that pop.wav loaded without a complaint.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "ERROR GETTING WAV FILE SIZE");
    EXPECT_EQ(boxes[0].caption, "FILE ERROR");
    EXPECT_EQ(window->soundBuffers.handle[0], nullptr);
    EXPECT_EQ(SlotBytes(*window, 1), ReadFile("pop.wav"));
}

INSTANTIATE_TEST_SUITE_P(Files, NotAnEffectTest, ::testing::ValuesIn(notAnEffectCases),
                         [](const auto& test) {
                             // Test names may not contain blanks, so only letters and digits are
                             // kept: "larger than 8 MiB" becomes largerthan8MiB. The cast is
                             // needed because isalnum is undefined for negative char values.
                             std::string name;
                             for (const char* c = test.param.what; *c != '\0'; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             }
                             return name;
                         });

TEST_F(EffectStoreTest, FreeSoundsEmptiesBothSlotsAndMayRunAgain) {
    // Only squish.wav is written, so FreeSounds meets one filled slot and one that was empty from
    // the start.
    WriteWav("squish.wav", 120);
    auto window = MakeWindow();
    // Without a filled slot here, the null checks after FreeSounds would prove nothing.
    ASSERT_NE(window->soundBuffers.handle[0], nullptr);

    window->FreeSounds();
    for (int slot = 0; slot < 2; ++slot) {
        EXPECT_EQ(window->soundBuffers.handle[slot], nullptr);
        EXPECT_EQ(window->soundBuffers.address[slot], nullptr);
    }
    window->FreeSounds();  // the destructor frees once more: nothing is freed twice
    // Asking for a freed effect must pass quietly, with no sound request made from the old
    // address.
    window->PlayEffect(0, SND_ASYNC);
    EXPECT_TRUE(headless::Sounds().empty());
}

// A switch setting, a slot and a play mode, with whether the effect should reach the sound output.
struct EffectCase {
    int16_t sounds;
    int slot;
    UINT mode;
    bool heard;
};

class PlayEffectTest : public EffectStoreTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(PlayEffectTest, PlaysFromMemoryOnlyWhenSoundsAreOn) {
    const EffectCase& c = GetParam();
    WriteWav("squish.wav", 120);
    WriteWav("pop.wav", 50);
    auto window = MakeWindow();
    // The switch is set after loading, so both effects are in memory and a silent case can be put
    // down to the switch alone.
    soundsOn = c.sounds;
    const uint32_t before = headless::Ticks();

    window->PlayEffect(c.slot, c.mode);

    const auto& sounds = headless::Sounds();
    if (!c.heard) {
        EXPECT_TRUE(sounds.empty());
        return;
    }
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].name, "<memory>");
    // SND_SYNC is 0, so a synchronous request shows SND_MEMORY alone, while an asynchronous one
    // has the SND_ASYNC bit added.
    EXPECT_EQ(sounds[0].flags, SND_MEMORY | c.mode);
    EXPECT_FALSE(sounds[0].refused);
    // The length identifies the image that was played: 120 ms belongs to squish.wav in slot 0 and
    // 50 ms to pop.wav in slot 1.
    EXPECT_EQ(sounds[0].lengthMs, c.slot == 0 ? 120u : 50u);
    // A synchronous effect holds the thread for its length; an asynchronous one returns at once.
    EXPECT_EQ(headless::Ticks() - before, c.mode == SND_SYNC ? sounds[0].lengthMs : 0u);
    // The block is unlocked again after the request, and still holds the image.
    EXPECT_EQ(window->soundBuffers.address[c.slot],
              GlobalLock(window->soundBuffers.handle[c.slot]));
    // Balances the GlobalLock made inside the check above.
    GlobalUnlock(window->soundBuffers.handle[c.slot]);
}

INSTANTIATE_TEST_SUITE_P(Switches, PlayEffectTest,
                         ::testing::Values(EffectCase{1, 0, SND_ASYNC, true},
                                           EffectCase{1, 1, SND_ASYNC, true},
                                           EffectCase{1, 1, SND_SYNC, true},
                                           EffectCase{0, 0, SND_ASYNC, false},
                                           EffectCase{0, 1, SND_SYNC, false}),
                         [](const auto& test) {
                             // Gives names such as Sounds1Slot0Async, which stay unique because no
                             // two cases share switch, slot and mode.
                             return "Sounds" + std::to_string(test.param.sounds) + "Slot" +
                                    std::to_string(test.param.slot) +
                                    (test.param.mode == SND_SYNC ? "Sync" : "Async");
                         });

TEST_F(EffectStoreTest, BothEffectsMissingLeavesEffectsSilentAndVoicesHeard) {
    WriteWav("waytogo.wav", 700);
    auto window = MakeWindow();
    // Two boxes confirm that both slots are empty before anything is played.
    ASSERT_EQ(headless::MessageBoxes().size(), 2u);

    window->PlayEffect(0, SND_ASYNC);
    window->PlayEffect(1, SND_SYNC);
    PlayVoice("waytogo.wav", SND_SYNC);

    const auto& sounds = headless::Sounds();
    // A single entry means that neither effect request got through. It carries the voice's file
    // name rather than "<memory>", so voices do not depend on the effect slots.
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].name, "waytogo.wav");
}

}  // namespace
