// The data-file lookup: a bare name from the current directory first, then from the installed data
// folder; and the sound channel and the sequencer reading their files through it.
#include "platform/files/files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "fixtures.h"
#include "platform/headless/headless.h"
#include "platform/multimedia/multimedia.h"
#include "support/scratch_folder.h"

namespace {

// Sets KELVANE_DATA_DIR (or unsets it) for one test and puts back what was there.
class DataDirVariable {
  public:
    // The old value is copied into a string before the variable changes, because the pointer from
    // getenv may no longer hold it after setenv or unsetenv. Passing nullopt removes the variable,
    // while an empty string sets it to nothing, and the lookup treats those two differently.
    explicit DataDirVariable(const std::optional<std::string>& value) {
        if (const char* old = std::getenv(kName); old != nullptr)
            previous_ = old;
        if (value)
            setenv(kName, value->c_str(), 1);
        else
            unsetenv(kName);
    }
    // Runs even when an ASSERT leaves the test early, so the setting cannot reach later tests.
    ~DataDirVariable() {
        if (previous_)
            setenv(kName, previous_->c_str(), 1);
        else
            unsetenv(kName);
    }
    // A copy would restore the variable a second time, possibly after another object had set it.
    DataDirVariable(const DataDirVariable&) = delete;
    DataDirVariable& operator=(const DataDirVariable&) = delete;

  private:
    static constexpr const char* kName = "KELVANE_DATA_DIR";
    // Empty optional: the variable was not set at all, which is not the same as set to an empty
    // string.
    std::optional<std::string> previous_;
};

// A scratch current directory (the player's folder) and a scratch installed data folder.
class DataFiles : public testing::Test {
  protected:
    // Installing the headless platform anew lets the sound test count its records from zero. The
    // player's folder is a member, so it already exists here, and the test stops if it could not
    // be made.
    void SetUp() override {
        headless::Install(headless::Options{});
        ASSERT_TRUE(player_.Made());
        installed_ = fixtures::TempDir();
    }
    void TearDown() override { fixtures::RemoveDir(installed_); }
    support::ScratchFolder player_{"data-files"};
    std::string installed_;
};

// The result is the name to open: the bare name when the current directory has the file or when
// nothing is found, otherwise the folder joined with the name.
TEST_F(DataFiles, BareNamesComeFromTheCurrentDirectoryThenTheDataFolder) {
    fixtures::WriteFile(player_.Path().string(), "mine.wav", fixtures::ToneWav(8000, 1, 8, 80));
    fixtures::WriteFile(player_.Path().string(), "both.wav", fixtures::ToneWav(8000, 1, 8, 80));
    fixtures::WriteFile(installed_, "both.wav", fixtures::ToneWav(8000, 1, 8, 80));
    fixtures::WriteFile(installed_, "shipped.MID", fixtures::ChordMidi());
    std::filesystem::create_directory(installed_ + "/sub");
    // This file does exist in the installed folder, so the sub/deep.wav case shows that a name
    // with a folder in it is handed back unlooked for, not merely missed.
    fixtures::WriteFile(installed_ + "/sub", "deep.wav", fixtures::ToneWav(8000, 1, 8, 80));

    struct Case {
        const char* name;
        std::string folder;
        std::string expected;
    };
    // The folder is given with and without a trailing slash, and both must join to the same path
    // with a single slash.
    const Case cases[] = {
        {"mine.wav", installed_, "mine.wav"},
        {"both.wav", installed_, "both.wav"},  // the player's file wins
        {"shipped.MID", installed_, installed_ + "/shipped.MID"},
        {"shipped.MID", installed_ + "/", installed_ + "/shipped.MID"},
        {"nowhere.wav", installed_, "nowhere.wav"},    // fails to open as it would have
        {"shipped.MID", "", "shipped.MID"},            // no installed folder
        {"sub/deep.wav", installed_, "sub/deep.wav"},  // only bare names are looked up
        {"", installed_, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::FindDataFile(c.name, c.folder), c.expected)
            << c.name << " with folder '" << c.folder << "'";
    }
}

TEST_F(DataFiles, TheInstalledFolderIsBuiltInUnlessTheVariableNamesOne) {
    {
        // With the variable unset the built-in path applies: absolute and ending in games/kelvane,
        // whatever stands before that.
        DataDirVariable variable(std::nullopt);
        const std::string builtIn = platform::InstalledDataFolder();
        EXPECT_EQ(std::filesystem::path(builtIn).filename(), "kelvane");
        EXPECT_EQ(std::filesystem::path(builtIn).parent_path().filename(), "games");
        EXPECT_TRUE(std::filesystem::path(builtIn).is_absolute());
    }
    {
        DataDirVariable variable(installed_);
        EXPECT_EQ(platform::InstalledDataFolder(), installed_);
        fixtures::WriteFile(installed_, "A.MID", fixtures::ChordMidi());
        EXPECT_EQ(platform::FindDataFile("A.MID"), installed_ + "/A.MID");
    }
    {
        // Set but empty means no installed folder. A.MID was written there in the block above, yet
        // it must no longer be found.
        DataDirVariable variable{std::string()};
        EXPECT_EQ(platform::InstalledDataFolder(), "");
        EXPECT_EQ(platform::FindDataFile("A.MID"), "A.MID");
    }
}

TEST_F(DataFiles, SoundsPlayFromTheDataFolderAndThePlayersOwnWins) {
    DataDirVariable variable(installed_);
    // 2400 samples at 8000 per second last 300 ms.
    fixtures::WriteFile(installed_, "top10.wav", fixtures::ToneWav(8000, 1, 8, 2400));  // 300 ms
    fixtures::WriteFile(installed_, "pop.wav", fixtures::ToneWav(8000, 1, 8, 2400));
    // A third of the length, 800 samples or 100 ms, so the recorded length tells which of the two
    // pop.wav files was played.
    fixtures::WriteFile(player_.Path().string(), "pop.wav", fixtures::ToneWav(8000, 1, 8, 800));

    ASSERT_TRUE(sndPlaySound("top10.wav", SND_SYNC));
    ASSERT_TRUE(sndPlaySound("pop.wav", SND_SYNC));
    const auto& sounds = headless::Sounds();
    ASSERT_EQ(sounds.size(), 2u);
    // The lookup changes only the file that is opened; the record has no folder in its name.
    EXPECT_EQ(sounds[0].name, "top10.wav") << "the record keeps the game's name";
    // A missing file would count as the default sound, so this shows that the named file itself
    // was found.
    EXPECT_FALSE(sounds[0].defaultSound);
    EXPECT_EQ(sounds[0].lengthMs, 300u);
    EXPECT_FALSE(sounds[1].defaultSound);
    EXPECT_EQ(sounds[1].lengthMs, 100u) << "the player's pop.wav, not the installed one";
}

TEST_F(DataFiles, SongsOpenFromTheDataFolder) {
    DataDirVariable variable(installed_);
    fixtures::WriteFile(installed_, "BNEW.MID", fixtures::ChordMidi());
    // Opens a song as a sequencer device and closes it again if that worked, so no device stays
    // open to disturb the next call. The result is the error code of the open.
    const auto open = [](const char* name) {
        MCI_OPEN_PARMS params;
        params.lpstrDeviceType = "sequencer";
        params.lpstrElementName = name;
        const MCIERROR result =
            mciSendCommand(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_ELEMENT | MCI_OPEN_TYPE, &params);
        if (result == 0)
            mciSendCommand(params.wDeviceID, MCI_CLOSE, 0, nullptr);
        return result;
    };
    EXPECT_EQ(open("BNEW.MID"), 0u);
    // Each test gets a new installed folder, so the A.MID written by another test is not in this
    // one.
    EXPECT_EQ(open("A.MID"), MCIERR_FILE_NOT_FOUND);
    // A file in the player's folder that is no song is not passed over for the installed one.
    fixtures::WriteFile(player_.Path().string(), "BNEW.MID", fixtures::Bytes{'n', 'o'});
    // The same name opened a moment ago. Now the player's folder holds two bytes that are no MIDI
    // file, and the error is about its content, not about a missing file.
    EXPECT_EQ(open("BNEW.MID"), MCIERR_INVALID_FILE);
}

}  // namespace
