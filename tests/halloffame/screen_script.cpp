/*
 * Starts the application on the hall of fame without a game being played first. The constructor
 * puts silent sound files in the scratch folder and installs the headless device. Run then hands
 * the steps to a script and starts the application with a hook that fills the game's globals and
 * picks the screen.
 */
#include "screen_script.h"

#include <gtest/gtest.h>

#include <cstring>

#include "dialogs/dialogs.h"
#include "platform/headless/headless.h"
#include "playfield/playfield.h"
#include "sound/sound.h"
#include "support/script_steps.h"
#include "support/sound_files.h"
#include "window/main_window.h"
#include "window/screen_state.h"

namespace {

// A mono 8-bit 8 kHz WAV file `ms` long.
void WriteWav(const char* name, uint32_t ms) {
    EXPECT_TRUE(support::WriteBytes(name, support::SilentWav(8000, ms))) << name;
}

// Straight to the hall of fame of a game that has just ended, without music.
void ShowHallOfFameOf(const HallOfFameGame& game) {
    musicStartPending = 0;
    soundsOn = game.soundsOn;
    voicesOn = game.voicesOn;
    std::strcpy(playerName, game.player);
    currentDifficulty = static_cast<Difficulty>(game.difficulty);
    mainWindow->score = game.score;
    if (game.recorded) {
        RecordGame(game.difficulty, game.player, game.score);
    }
    // Skipped for a recorded game, whose table is left to RecordGame. With three entries given,
    // places 0 to 2 take them and 3 to 9 become "xxxx" with 0; entries past the tenth are ignored.
    for (int i = 0; i < 10 && !game.recorded; ++i) {
        if (i < static_cast<int>(game.table.size())) {
            scoreTable[i] = game.table[i];
        } else {
            scoreTable[i] = ScoreEntry{"xxxx", 0};
        }
    }
    currentScreen = HallOfFame;
}

}  // namespace

ScreenScript::ScreenScript(int screenWidth, int screenHeight, bool presentsLive) {
    EXPECT_TRUE(folder_.Made());
    WriteWav("squish.wav", popMs);
    WriteWav("pop.wav", popMs);
    WriteWav("topscore.wav", voiceMs);
    WriteWav("top10.wav", voiceMs);
    // The clock moves only with the sounds and the idle loop.
    support::InstallGameDevice(screenWidth, screenHeight, 0, presentsLive);
}

void ScreenScript::Run(const HallOfFameGame& game, std::vector<std::function<void()>> steps) {
    support::ScriptSteps script;
    for (auto& step : steps) {
        script.Add(std::move(step));
    }
    support::HookedApp app([&game] { ShowHallOfFameOf(game); });
    EXPECT_EQ(script.RunWith(app), 0);
    // An exit code of 0 alone would not show that a step was left out.
    EXPECT_EQ(script.StepsRun(), script.Count()) << "not every step ran";
}
