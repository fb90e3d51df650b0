// A whole run of the program without its two effect files: both reported before the window is
// shown, then the game goes on.
#include <filesystem>
#include <string>

#include "platform/headless/headless.h"
#include "sound/sound.h"
#include "support/script_steps.h"
#include "tests/sound/sound_fixture.h"
#include "window/main_window.h"
#include "window/screen_state.h"

namespace {

using GameRunTest = SoundTest;

TEST_F(GameRunTest, MissingEffectFilesAreReportedBeforeTheWindowShowsAndTheGameGoesOn) {
    WriteAllWavs();
    std::filesystem::remove("squish.wav");
    std::filesystem::remove("pop.wav");
    WriteAllSongs();

    size_t boxesWhileBuilt = 0;
    support::HookedApp app([&] {
        boxesWhileBuilt = headless::MessageBoxes().size();
        // The first paint ends the run; the loop's first idle call comes before it.
        currentScreen = Closing;
    });
    EXPECT_EQ(app.Run(), 0);

    EXPECT_EQ(boxesWhileBuilt, 2u);
    const auto& boxes = headless::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, "ERROR FINDING WAV FILE");
        EXPECT_EQ(box.caption, "FILE ERROR");
        EXPECT_FALSE(box.ownerShown);
    }
    // The game went on: the loop started the music, and no effect was ever asked for.
    EXPECT_EQ(musicStartPending, 0);
    EXPECT_EQ(musicPlaying, 1);
    ASSERT_FALSE(headless::MciCommands().empty());
    EXPECT_EQ(headless::MciCommands()[0].message, MCI_OPEN);
    EXPECT_TRUE(headless::Sounds().empty());
}

}  // namespace
