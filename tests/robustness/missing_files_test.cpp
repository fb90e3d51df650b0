// Whole runs with sound and music files missing, one at a time and all together: a missing effect
// is reported before the window opens and stays silent, a missing voice plays the default sound
// without a word, a missing song shows its box when it is started; the games play to their end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "robustness/robot_steps.h"
#include "robustness/top_ten_model.h"
#include "window/main_window.h"
#include "window/screen_state.h"

namespace {

struct MissingCase {
    std::string name;
    std::vector<std::string> missing;
    bool Lacks(const std::string& file) const {
        return std::find(missing.begin(), missing.end(), file) != missing.end();
    }
};

std::vector<MissingCase> Cases() {
    std::vector<MissingCase> cases;
    std::vector<std::string> all;
    for (const auto* list : {&robot::EffectFiles(), &robot::VoiceFiles(), &robot::SongFiles()}) {
        for (const std::string& file : *list) {
            std::string name = file;
            std::replace(name.begin(), name.end(), '.', '_');
            cases.push_back({name, {file}});
            all.push_back(file);
        }
    }
    cases.push_back({"all_of_them", all});
    return cases;
}

void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.name;
}

// Three games on Easy: a cleared field (place 1), a cleared field with fewer points (place 2) and
// a lost game, so that every voice is asked for.
void PlayThreeGames(GameScript& script) {
    auto game = [&script](const std::vector<std::string>& board, int16_t points, UINT again) {
        robot::ChooseLevel(script, 0);
        script.Step([board, points] {
            ASSERT_EQ(currentScreen, Playing);
            LoadBoard(board);
            mainWindow->score = points;
            headless::Expose();
        });
        script.Step([] { robot::ClickToEnd(); });
        script.Step([] { headless::Key(VK_RETURN); });  // the box of the game's end
        script.Step([] {
            ASSERT_EQ(currentScreen, HallOfFame);
            headless::LeftClick(300, 300, robot::Later());
        });
        script.Step([again] {
            ASSERT_EQ(currentScreen, PlayAgain);
            headless::Key(again);
        });
    };
    game(robot::OneSwapClears(), 1000, 'Y');
    game(robot::OneSwapClears(), 990, 'Y');
    game(robot::OneSwapLoses(), 1000, 'N');
}

int CountSounds(const std::string& name, bool defaultSound) {
    const auto& sounds = headless::Sounds();
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const auto& s) {
        return s.name == name && s.defaultSound == defaultSound;
    }));
}

int CountMemoryPlays(uint32_t lengthMs, UINT flags) {
    const auto& sounds = headless::Sounds();
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const auto& s) {
        return s.name == "<memory>" && s.lengthMs == lengthMs && s.flags == flags && !s.refused;
    }));
}

class MissingFilesTest : public ::testing::TestWithParam<MissingCase> {};

TEST_P(MissingFilesTest, TheGamesPlayToTheirEnd) {
    const MissingCase& c = GetParam();
    GameScript script;
    for (const std::string& file : c.missing) {
        ASSERT_EQ(std::remove(file.c_str()), 0) << file;
    }

    int missingEffects = 0;
    for (const std::string& file : robot::EffectFiles()) {
        if (c.Lacks(file)) {
            ++missingEffects;
            // Each box comes up while the window is made, before it is shown.
            script.Step([] {
                ASSERT_FALSE(headless::MessageBoxes().empty());
                const auto& box = headless::MessageBoxes().back();
                EXPECT_EQ(box.text, "ERROR FINDING WAV FILE");
                EXPECT_EQ(box.caption, "FILE ERROR");
                EXPECT_EQ(box.style, MB_OK);
                EXPECT_FALSE(box.ownerShown);
                headless::Key(VK_RETURN);
            });
        }
    }
    robot::AnswerName(script, "ROBOT1");
    robot::ChooseLevel(script, 0);
    for (int song = 0; song < 6; ++song) {
        robot::StartSong(script, song, c.Lacks(robot::SongFiles()[song]));
    }
    // The game the songs were chosen in is given up, which records no points.
    script.Step([] { headless::Char('q', robot::Later()); });
    script.Step([] { headless::Key('Y'); });
    script.Step([] { headless::LeftClick(300, 300, robot::Later()); });
    script.Step([] { headless::Key('Y'); });
    PlayThreeGames(script);

    ASSERT_EQ(script.Run(), 0);
    EXPECT_FALSE(headless::ScriptRanDry());
    EXPECT_EQ(currentScreen, Closing);

    // Every box, in order: nothing but the start-up reports, the missing songs and the game's own.
    std::vector<std::string> expected(missingEffects, "ERROR FINDING WAV FILE");
    for (const std::string& song : robot::SongFiles()) {
        if (c.Lacks(song)) {
            expected.push_back(
                "A midi music file could not be found on your hard drive, so the "
                "music is being turned off.");
        }
    }
    for (const char* text :
         {"REALLY WANT TO QUIT ?", "WANT TO PLAY AGAIN ?", "You cleared the game field !",
          "WANT TO PLAY AGAIN ?", "You cleared the game field !", "WANT TO PLAY AGAIN ?",
          "NO MORE GOOD MOVES, YOU LOSE !", "WANT TO PLAY AGAIN ?"}) {
        expected.push_back(text);
    }
    std::vector<std::string> shown;
    for (const auto& box : headless::MessageBoxes()) {
        shown.push_back(box.text);
    }
    EXPECT_EQ(shown, expected);

    // Each voice was asked for as often as the games call it; a missing one gave the default
    // sound in its place.
    const std::vector<std::pair<std::string, int>> voices = {
        {"topscore.wav", 1}, {"top10.wav", 1},    {"waytogo.wav", 2},
        {"tryagain.wav", 1}, {"plyagain.wav", 4},
    };
    for (const auto& [voice, times] : voices) {
        const bool missing = c.Lacks(voice);
        EXPECT_EQ(CountSounds(voice, missing), times) << voice;
        EXPECT_EQ(CountSounds(voice, !missing), 0) << voice;
    }

    // A missing effect is never played; a present one is. The hall of fame pops once per row.
    const uint32_t squish = robot::AssetSoundLength("squish.wav");
    const uint32_t pop = robot::AssetSoundLength("pop.wav");
    ASSERT_GT(squish, 0u);
    ASSERT_NE(squish, pop);
    EXPECT_EQ(CountMemoryPlays(squish, SND_MEMORY | SND_ASYNC) > 0, !c.Lacks("squish.wav"));
    EXPECT_EQ(CountMemoryPlays(pop, SND_MEMORY | SND_SYNC), c.Lacks("pop.wav") ? 0 : 40);

    // The top ten holds what the games gave it, whatever was missing.
    model::TopTen table;
    table.Insert("ROBOT1", 995);
    table.Insert("ROBOT1", 985);
    EXPECT_EQ(robot::ReadFile("p41score.esy"), table.FileText(false));
}

INSTANTIATE_TEST_SUITE_P(EachAndAll, MissingFilesTest, ::testing::ValuesIn(Cases()),
                         [](const auto& test) { return test.param.name; });

}  // namespace
