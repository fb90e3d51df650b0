// A robot plays whole games on every level with random moves, gives some up, wins others, and
// clears the bottom five now and then. After every game and every clearing the level's score
// file must be valid and hold exactly what the rules put there, checked against a model of the
// three top tens that the test keeps itself.
//
// KELVANE_SOAK_GAMES sets the number of games (30 by default; 300 for the long form) and
// KELVANE_SOAK_SEED the robot's seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "dialogs/dialogs.h"
#include "halloffame/halloffame.h"
#include "platform/headless/headless.h"
#include "robustness/robot_steps.h"
#include "robustness/top_ten_model.h"
#include "window/main_window.h"
#include "window/screen_state.h"

namespace {

int EnvNumber(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

enum class Plan { PlayOut, GiveUp, Win };

class Robot {
  public:
    Robot(GameScript& script, int games, uint32_t seed) : script_(script), games_(games) {
        random_.seed(seed);
    }

    void Start() {
        robot::AnswerName(script_, "ROBOT");
        script_.Step([this] { NewGame(); });
    }

    int GamesPlayed() const { return played_; }
    int Wins() const { return wins_; }
    int Clearings() const { return clearings_; }
    int Moves() const { return moves_; }

  private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::string RandomName() {
        static const char letters[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        std::string name;
        for (int i = Pick(1, 8); i > 0; --i) {
            name += letters[Pick(0, 61)];
        }
        return name;
    }

    // On the difficulty screen: a level, and a name of its own for this game (as if a new player
    // had sat down), so that equal scores of different games can be told apart in the files.
    void NewGame() {
        ASSERT_EQ(currentScreen, ChooseDifficulty);
        level_ = Pick(0, 2);
        name_ = RandomName();
        std::memset(playerName, 0, sizeof playerName);
        std::memcpy(playerName, name_.data(), name_.size());
        const int roll = Pick(0, 9);
        plan_ = roll < 5 ? Plan::PlayOut : roll < 7 ? Plan::GiveUp : Plan::Win;
        movesLeft_ = plan_ == Plan::PlayOut ? 80 : Pick(0, 6);
        headless::Key(VK_TAB, robot::Later());
        headless::Key(VK_TAB);
        headless::Key(VK_SPACE);
        for (int i = 0; i < level_; ++i) {
            headless::Key(VK_DOWN);
        }
        headless::Key(VK_RETURN);
        script_.Step([this] { Play(); });
    }

    void Play() {
        ASSERT_EQ(currentScreen, Playing);
        ASSERT_EQ(currentDifficulty, level_);
        boxes_ = headless::MessageBoxes().size();
        if (movesLeft_ > 0) {
            --movesLeft_;
            ++moves_;
            const int c = Pick(0, playField.columns - 2);
            const int r = Pick(0, playField.rows - 1);
            headless::MouseMove(CellCentreX(c), CellCentreY(r));
            headless::LeftClick(CellCentreX(c), CellCentreY(r));
            script_.Step([this] { AfterMove(); });
            return;
        }
        if (plan_ == Plan::Win) {
            // A field one swap from empty: the two lines of the bottom row vanish together.
            for (int c = 0; c < playField.columns; ++c) {
                for (int r = 0; r < playField.rows; ++r) {
                    playField.cells[c][r] = 0;
                }
            }
            const int bottom = playField.rows - 1;
            const int16_t row[6] = {1, 1, 2, 1, 2, 2};
            for (int c = 0; c < 6; ++c) {
                playField.cells[c][bottom] = row[c];
            }
            headless::MouseMove(CellCentreX(2), CellCentreY(bottom));
            headless::LeftClick(CellCentreX(2), CellCentreY(bottom));
            script_.Step([this] { AfterMove(); });
            return;
        }
        // Give up.
        headless::Char('q', robot::Later());
        script_.Step([this] {
            ASSERT_EQ(headless::MessageBoxes().size(), boxes_ + 1);
            ASSERT_EQ(headless::MessageBoxes().back().text, "REALLY WANT TO QUIT ?");
            headless::Key('Y');
            script_.Step([this] { AtHallOfFame(0); });
        });
    }

    void AfterMove() {
        if (headless::MessageBoxes().size() == boxes_) {
            ASSERT_EQ(currentScreen, Playing);
            Play();
            return;
        }
        const std::string text = headless::MessageBoxes().back().text;
        int32_t points = 0;
        if (text == "You cleared the game field !") {
            points = mainWindow->score;
            ++wins_;
        } else {
            ASSERT_EQ(text, "NO MORE GOOD MOVES, YOU LOSE !");
        }
        headless::Key(VK_RETURN);
        script_.Step([this, points] { AtHallOfFame(points); });
    }

    void CheckFile(bool cleared) {
        const std::string file = robot::ReadFile(ScoreFileName(static_cast<int16_t>(level_)));
        ASSERT_TRUE(model::ParseScoreFile(file).has_value()) << file;
        ASSERT_EQ(file, tables_[level_].FileText(cleared)) << "game " << played_;
        const auto& places = tables_[level_].Places();
        for (size_t i = 0; i < 10; ++i) {
            const std::string name = i < places.size() ? places[i].name : "xxxx";
            ASSERT_STREQ(scoreTable[i].name, name.c_str()) << "place " << i + 1;
            ASSERT_EQ(scoreTable[i].score, i < places.size() ? places[i].score : 0);
        }
    }

    void AtHallOfFame(int32_t points) {
        ASSERT_EQ(currentScreen, HallOfFame);
        ASSERT_EQ(headless::MessageBoxes().size(), boxes_ + 1) << "no other box";
        ++played_;
        points_ = points;
        // The game reads the level's file back (equal scores come back reversed) and places
        // the game among its entries.
        tables_[level_] = model::AfterGame(files_[level_], name_, points);
        CheckFile(false);
        files_[level_] = tables_[level_].FileText(false);
        clearsLeft_ = Pick(0, 9) < 3 ? Pick(1, 2) : 0;
        LeaveOrClear();
    }

    void LeaveOrClear() {
        if (clearsLeft_ > 0) {
            --clearsLeft_;
            ++clearings_;
            headless::Char('d', robot::Later());
            script_.Step([this] {
                ASSERT_EQ(currentScreen, HallOfFame);
                tables_[level_].ClearBottomFive(name_, points_);
                CheckFile(true);
                files_[level_] = tables_[level_].FileText(true);
                LeaveOrClear();
            });
            return;
        }
        if (Pick(0, 1) == 0) {
            headless::LeftClick(300, 300, robot::Later());
        } else {
            headless::Char('x', robot::Later());
        }
        script_.Step([this] {
            ASSERT_EQ(currentScreen, PlayAgain);
            const bool again = played_ < games_;
            headless::Key(again ? 'Y' : 'N');
            if (again) {
                script_.Step([this] { NewGame(); });
            }
        });
    }

    GameScript& script_;
    const int games_;
    std::mt19937 random_;
    model::TopTen tables_[3];
    std::optional<std::string> files_[3];  // what each level's file holds; none before its game
    int level_ = 0;
    std::string name_;
    Plan plan_ = Plan::PlayOut;
    int movesLeft_ = 0;
    int clearsLeft_ = 0;
    int32_t points_ = 0;
    size_t boxes_ = 0;
    int played_ = 0;
    int wins_ = 0;
    int clearings_ = 0;
    int moves_ = 0;
};

TEST(Soak, RobotGamesKeepEveryScoreFileExactlyAsTheRulesSay) {
    const int games = EnvNumber("KELVANE_SOAK_GAMES", 30);
    const uint32_t seed = static_cast<uint32_t>(EnvNumber("KELVANE_SOAK_SEED", 20240531));
    GameScript script;
    Robot robot(script, games, seed);
    robot.Start();
    ASSERT_EQ(script.Run(), 0) << "seed " << seed;
    EXPECT_FALSE(headless::ScriptRanDry());
    EXPECT_EQ(robot.GamesPlayed(), games) << "seed " << seed;
    EXPECT_EQ(currentScreen, Closing);
    // The run covered what it is meant to: won games and clearings among the others.
    if (games >= 30) {
        EXPECT_GT(robot.Wins(), 0);
        EXPECT_GT(robot.Clearings(), 0);
    }
    std::printf("soak: %d games, %d won, %d clearings, %d random moves (seed %u)\n",
                robot.GamesPlayed(), robot.Wins(), robot.Clearings(), robot.Moves(), seed);
}

}  // namespace
