// Whole runs closed by the system at the moments that matter to the score files: a won game whose
// "WAY TO GO" box is open is still recorded, and nothing is heard or drawn after the close.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/headless/headless.h"
#include "robustness/robot_steps.h"
#include "robustness/top_ten_model.h"
#include "window/main_window.h"
#include "window/screen_state.h"

namespace {

int CountSounds(const std::string& name) {
    const auto& sounds = headless::Sounds();
    return static_cast<int>(
        std::count_if(sounds.begin(), sounds.end(), [&](const auto& s) { return s.name == name; }));
}

TEST(CloseMidGame, AWonGameIsRecordedWhenTheWindowClosesUnderItsBox) {
    struct Case {
        const char* name;
        const std::vector<std::string>* board;
        const char* boxText;
        int16_t points;
        bool recorded;  // a won game keeps its points; a lost one is placed with 0
    };
    const Case cases[] = {
        {"won", &robot::OneSwapClears(), "You cleared the game field !", 995, true},
        {"lost", &robot::OneSwapLoses(), "NO MORE GOOD MOVES, YOU LOSE !", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameScript script;
        currentScreen = EnterName;  // a new run of the program
        robot::AnswerName(script, "WINNER");
        robot::ChooseLevel(script, 0);
        int paintsAtClose = -1;
        script.Step([&] {
            ASSERT_EQ(currentScreen, Playing);
            LoadBoard(*c.board);
            mainWindow->score = 1000;
            headless::Expose();
        });
        script.Step([] { robot::ClickToEnd(); });
        script.Step([&] {
            ASSERT_FALSE(headless::MessageBoxes().empty());
            EXPECT_EQ(headless::MessageBoxes().back().text, c.boxText);
            paintsAtClose = headless::PaintCount();
            headless::CloseRequest();  // the box is still open
        });
        EXPECT_EQ(script.Run(), 0);
        EXPECT_EQ(script.StepsRun(), 5u);
        EXPECT_FALSE(headless::ScriptRanDry());
        model::TopTen table;
        table.Insert("WINNER", c.points);
        EXPECT_EQ(robot::ReadFile("p41score.esy"), table.FileText(false));
        // The program ended as the play screen's close ends it: no hall of fame, no question.
        EXPECT_EQ(headless::PaintCount(), paintsAtClose);
        EXPECT_EQ(headless::MessageBoxes().back().text, c.boxText);
        EXPECT_EQ(CountSounds("plyagain.wav"), 0);
    }
}

}  // namespace
