// Whole runs of the game on the headless device, from the name to the end of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "dialogs/dialogs.h"
#include "halloffame/halloffame.h"
#include "platform/headless/headless.h"
#include "sound/sound.h"
#include "window/game_script.h"

namespace {

const uint32_t kLater = 1000;  // well past any input guard

std::string ReadFile(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

bool Played(const std::string& file, UINT flags) {
    const auto& sounds = headless::Sounds();
    return std::any_of(sounds.begin(), sounds.end(),
                       [&](const auto& s) { return s.name == file && s.flags == flags; });
}

// The pop effect's plays. Both effects play from memory without waiting; the squish of a line
// that the new level's first settle removes (the level is seeded from the clock) has another
// length than the pop, whose length the first effect of a run tells, as that is always a pop.
int PopsPlayed() {
    const auto& sounds = headless::Sounds();
    auto effect = [](const auto& s) {
        return s.name == "<memory>" && s.flags == (SND_MEMORY | SND_ASYNC);
    };
    const auto first = std::find_if(sounds.begin(), sounds.end(), effect);
    if (first == sounds.end())
        return 0;
    const uint32_t popLength = first->lengthMs;
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const auto& s) {
        return effect(s) && s.lengthMs == popLength;
    }));
}

bool HadCaption(const std::string& caption) {
    const auto& captions = headless::Captions();
    return std::find(captions.begin(), captions.end(), caption) != captions.end();
}

// Whether the hall of fame at 640 x 461 shows its first row darkened against the next two, as the
// game's own row is.
bool FirstPlaceHighlighted() {
    const uint32_t first = headless::ClientPixel(300, 155);
    const uint32_t second = headless::ClientPixel(300, 183);
    const uint32_t third = headless::ClientPixel(300, 211);
    EXPECT_EQ(second, third);
    return first != second;
}

// The name dialog and the difficulty dialog, answered with `name` and the level preselected
// (Easy in the first game of a run).
void EnterNameAndStart(GameScript& script, const std::string& name) {
    script.Step([name] {
        EXPECT_EQ(currentScreen, EnterName);
        EXPECT_EQ(headless::Captions().back(), "Kelvane 1.1 - Enter your name.");
        headless::Type(name);
        headless::Key(VK_RETURN);
    });
    script.Step([] {
        EXPECT_EQ(currentScreen, ChooseDifficulty);
        EXPECT_EQ(headless::Captions().back(), "Kelvane - Choose the difficulty level.");
        headless::Key(VK_RETURN);
    });
}

// On the play screen: puts a board of its own on the field and has it drawn.
void PlayOnBoard(GameScript& script, std::vector<std::string> columns) {
    script.Step([columns] {
        ASSERT_EQ(currentScreen, Playing);
        EXPECT_EQ(headless::Captions().back(), "Kelvane");
        EXPECT_EQ(mainWindow->score, 1000);
        LoadBoard(columns);
        headless::Expose();
    });
}

// The hall of fame is left with a click, then the play-again question gets `answer`.
void AnswerPlayAgain(GameScript& script, UINT answerKey) {
    script.Step([] {
        ASSERT_EQ(currentScreen, HallOfFame);
        headless::LeftClick(300, 300, headless::Ticks() + kLater);
    });
    script.Step([answerKey] {
        EXPECT_EQ(currentScreen, PlayAgain);
        EXPECT_EQ(playAgainOpen, 1);
        ASSERT_FALSE(headless::MessageBoxes().empty());
        EXPECT_TRUE(Played("plyagain.wav", SND_ASYNC));
        headless::Key(answerKey);
    });
}

TEST(GameRun, AQuitRecordsNoPointsAndNoToPlayAgainEndsTheProgram) {
    GameScript script;
    script.music = true;
    EnterNameAndStart(script, "ANNA");
    script.Step([] {
        EXPECT_EQ(currentScreen, Playing);
        headless::Char('q', headless::Ticks() + kLater);
    });
    script.Step([] {
        ASSERT_EQ(headless::MessageBoxes().size(), 1u);
        EXPECT_EQ(headless::MessageBoxes()[0].text, "REALLY WANT TO QUIT ?");
        headless::Key('Y');
    });
    script.Step([] {
        EXPECT_EQ(currentScreen, HallOfFame);
        EXPECT_EQ(mainWindow->score, 0);
        // The game was recorded with no points, so it takes no place.
        const std::string file = ReadFile("p41score.esy");
        EXPECT_NE(file.find("xxxx 0\r\n"), std::string::npos);
        EXPECT_EQ(file.find("ANNA"), std::string::npos);
        EXPECT_EQ(headless::Captions().back(),
                  "How well did you do?    Hit the 'D' key to clear the bottom 5 scores");
    });
    AnswerPlayAgain(script, 'N');
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 7u);
    EXPECT_EQ(currentScreen, Closing);
    const auto& boxes = headless::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "WANT TO PLAY AGAIN ?");
    EXPECT_EQ(boxes[1].caption, "ZORVEL'S GAME");
    EXPECT_EQ(boxes[1].style, 0x24u);
    EXPECT_EQ(boxes[1].answer, IDNO);
    // The music was started by the first idle moment.
    EXPECT_FALSE(headless::MciCommands().empty());
}

// Only the bottom row holds blocks; swapping the third and fourth makes two lines of three.
const std::vector<std::string> kOneSwapClears = {"......1", "......1", "......2",
                                                 "......1", "......2", "......2"};

TEST(GameRun, AClearedFieldKeepsItsPoints) {
    GameScript script;
    EnterNameAndStart(script, "Bo7");
    PlayOnBoard(script, kOneSwapClears);
    script.Step([] {
        headless::MouseMove(CellCentreX(2), CellCentreY(6));
        headless::LeftClick(CellCentreX(2), CellCentreY(6));
    });
    script.Step([] {
        // The voice has been heard before the box opens.
        ASSERT_EQ(headless::MessageBoxes().size(), 1u);
        const auto& box = headless::MessageBoxes()[0];
        EXPECT_EQ(box.text, "You cleared the game field !");
        EXPECT_EQ(box.caption, "WAY TO GO");
        EXPECT_EQ(box.style, MB_OK);
        EXPECT_TRUE(Played("waytogo.wav", SND_SYNC));
        EXPECT_EQ(currentScreen, Playing);
        headless::Key(VK_RETURN);
    });
    script.Step([] {
        EXPECT_EQ(currentScreen, HallOfFame);
        EXPECT_EQ(mainWindow->score, 995);
        const std::string file = ReadFile("p41score.esy");
        EXPECT_EQ(file.rfind("Bo7 995\r\n", 0), 0u) << file;
        EXPECT_EQ(scoreTable[0].score, 995);
        EXPECT_TRUE(FirstPlaceHighlighted());
        headless::SaveClientPng("/tmp/kelvane_hall_of_fame.png");
    });
    AnswerPlayAgain(script, 'Y');
    script.Step([] {
        // Yes leads back to the difficulty dialog; the name is not asked again.
        EXPECT_EQ(currentScreen, ChooseDifficulty);
        EXPECT_EQ(difficultyDialogOpen, 1);
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 9u);
    EXPECT_EQ(currentScreen, Closing);
}

// Three blocks on the bottom row; any swap leaves them without a line and nothing can fall.
const std::vector<std::string> kOneSwapLoses = {"......1", "......2", "......3",
                                                ".......", ".......", "......."};

TEST(GameRun, ALostGameRecordsNoPoints) {
    GameScript script;
    uint32_t leftAt = 0;
    EnterNameAndStart(script, "ANNA");
    PlayOnBoard(script, kOneSwapLoses);
    script.Step([] {
        headless::MouseMove(CellCentreX(0), CellCentreY(6));
        headless::LeftClick(CellCentreX(0), CellCentreY(6));
    });
    script.Step([] {
        ASSERT_EQ(headless::MessageBoxes().size(), 1u);
        const auto& box = headless::MessageBoxes()[0];
        EXPECT_EQ(box.text, "NO MORE GOOD MOVES, YOU LOSE !");
        EXPECT_EQ(box.caption, "TRY AGAIN");
        EXPECT_EQ(box.style, MB_OK);
        EXPECT_TRUE(Played("tryagain.wav", SND_SYNC));
        headless::Key(VK_RETURN);
    });
    script.Step([&] {
        EXPECT_EQ(currentScreen, HallOfFame);
        EXPECT_EQ(mainWindow->score, 0);
        EXPECT_EQ(ReadFile("p41score.esy").find("ANNA"), std::string::npos);
        EXPECT_FALSE(FirstPlaceHighlighted());
        leftAt = headless::Ticks() + kLater;
        headless::Char('x', leftAt);
    });
    script.Step([&] {
        // Any character but "d" leaves the hall of fame, and keys wait for the guard again.
        EXPECT_EQ(currentScreen, PlayAgain);
        EXPECT_EQ(inputGuardArmed, 1);
        EXPECT_GE(inputGuardTick, leftAt);
        ASSERT_EQ(headless::MessageBoxes().size(), 2u);
        // The window is covered and uncovered while the question is open: the screen is drawn
        // again, and no second question comes up.
        headless::Expose();
    });
    script.Step([] {
        EXPECT_EQ(headless::MessageBoxes().size(), 2u);
        const auto& sounds = headless::Sounds();
        EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(),
                                [](const auto& s) { return s.name == "plyagain.wav"; }),
                  1);
        headless::Key('N');
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 8u);
    EXPECT_EQ(currentScreen, Closing);
}

TEST(GameRun, DOnTheHallOfFameClearsTheBottomFive) {
    GameScript script;
    script.SetUp([] {
        // A full top ten from earlier runs.
        std::ofstream file("p41score.esy", std::ios::binary);
        for (int place = 0; place < 10; ++place) {
            file << "P" << place << " " << 900 - place * 10 << "\r\n";
        }
    });
    EnterNameAndStart(script, "ANNA");
    PlayOnBoard(script, kOneSwapClears);
    script.Step([] {
        headless::MouseMove(CellCentreX(2), CellCentreY(6));
        headless::LeftClick(CellCentreX(2), CellCentreY(6));
    });
    script.Step([] { headless::Key(VK_RETURN); });
    script.Step([] {
        ASSERT_EQ(currentScreen, HallOfFame);
        EXPECT_EQ(ReadFile("p41score.esy").rfind("ANNA 995\r\n", 0), 0u);
        EXPECT_NE(ReadFile("p41score.esy").find("P8 820"), std::string::npos);
        headless::Char('d', headless::Ticks() + kLater);
    });
    script.Step([] {
        EXPECT_EQ(currentScreen, HallOfFame);
        const std::string file = ReadFile("p41score.esy");
        EXPECT_EQ(file.find("P8"), std::string::npos) << file;
        EXPECT_NE(file.find("P3 870"), std::string::npos) << file;
        // Pressing Shift leaves before a capital could be typed.
        headless::KeyDown(VK_SHIFT, headless::Ticks() + kLater);
    });
    script.Step([] {
        EXPECT_EQ(currentScreen, PlayAgain);
        headless::KeyUp(VK_SHIFT);
        headless::Key('N');
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 8u);
}

TEST(GameRun, HelpInAndOutAndAQThatOnlyLeavesHelp) {
    GameScript script;
    EnterNameAndStart(script, "ANNA");
    script.Step([] {
        ASSERT_EQ(currentScreen, Playing);
        headless::Key(VK_F1, headless::Ticks() + kLater);
    });
    script.Step([] {
        EXPECT_EQ(currentScreen, Help);
        EXPECT_TRUE(HadCaption("Help is always one key stroke away - the F1 key."));
        EXPECT_EQ(headless::Captions().back(),
                  "KELVANE HELP  -  hit any key to return to the game.");
        headless::Key(VK_F1);
    });
    script.Step([] {
        // F1 on the help screen leaves it too.
        EXPECT_EQ(currentScreen, Playing);
        headless::Char('h', headless::Ticks() + kLater);
    });
    script.Step([] {
        EXPECT_EQ(currentScreen, Help);
        headless::Key('Q');
    });
    script.Step([] {
        EXPECT_EQ(currentScreen, Playing);
        EXPECT_TRUE(headless::MessageBoxes().empty());
        EXPECT_EQ(headless::Captions().back(), "Kelvane");
        headless::CloseRequest();
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 7u);
}

TEST(GameRun, QuitInTheDifficultyDialogClosesWithoutAPlayScreen) {
    GameScript script;
    script.Step([] {
        headless::Type("ANNA");
        headless::Key(VK_RETURN);
    });
    script.Step([] {
        EXPECT_EQ(currentScreen, ChooseDifficulty);
        headless::Key(VK_ESCAPE);
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 2u);
    EXPECT_EQ(currentScreen, Closing);
    EXPECT_FALSE(HadCaption("Kelvane"));
    EXPECT_TRUE(headless::MessageBoxes().empty());
}

TEST(GameRun, RepaintsUnderTheDialogsPopAndOpenNoSecondDialog) {
    GameScript script;
    script.Step([] {
        EXPECT_EQ(nameDialogOpen, 1);
        EXPECT_EQ(PopsPlayed(), 0);
        headless::SaveScreenPng("/tmp/kelvane_enter_name.png");
        headless::Expose();
    });
    script.Step([] {
        EXPECT_EQ(PopsPlayed(), 1);
        headless::Expose();
    });
    script.Step([] {
        EXPECT_EQ(PopsPlayed(), 2);
        // One name and one Return reach the difficulty screen: there was one dialog only.
        headless::Type("ANNA");
        headless::Key(VK_RETURN);
    });
    script.Step([] {
        EXPECT_EQ(currentScreen, ChooseDifficulty);
        EXPECT_EQ(nameDialogOpen, 0);
        EXPECT_EQ(PopsPlayed(), 2);
        headless::Expose();
    });
    script.Step([] {
        EXPECT_EQ(PopsPlayed(), 3);
        headless::SaveScreenPng("/tmp/kelvane_choose_difficulty.png");
        headless::Key(VK_RETURN);
    });
    script.Step([] {
        EXPECT_EQ(currentScreen, Playing);
        EXPECT_EQ(difficultyDialogOpen, 0);
        EXPECT_EQ(PopsPlayed(), 3);
        headless::CloseRequest();
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 6u);
}

// The hall of fame arms the guard when it has been drawn; a key 99 ms later is ignored, one at
// 100 ms leaves the screen.
TEST(GameRun, KeysOnTheHallOfFameWaitForTheGuard) {
    GameScript script(640, 480, 0);
    EnterNameAndStart(script, "ANNA");
    script.Step([] { headless::Char('q', headless::Ticks() + kLater); });
    script.Step([] { headless::Key('Y'); });
    uint32_t armedAt = 0;
    script.Step([&] {
        ASSERT_EQ(currentScreen, HallOfFame);
        ASSERT_EQ(inputGuardArmed, 1);
        armedAt = inputGuardTick;
        headless::KeyDown(VK_SPACE, armedAt + 99);
    });
    script.Step([&] {
        EXPECT_EQ(currentScreen, HallOfFame);
        headless::KeyDown(VK_SPACE, armedAt + 100);
    });
    script.Step([] {
        EXPECT_EQ(currentScreen, PlayAgain);
        EXPECT_EQ(inputGuardArmed, 0);
        headless::Key('N');
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 7u);
}

}  // namespace
