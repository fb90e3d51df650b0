#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game_script.h"
#include "halloffame/halloffame.h"
#include "platform/headless/headless.h"
#include "sound/sound.h"
#include "window/playfield_connection.h"

namespace {

using headless::ClientPixel;

const uint32_t kBlack = 0x000000;
const uint32_t kWhite = 0xFFFFFF;

// The colour a cell's inside shows for its current value.
uint32_t CellColour(int c, int r) {
    return Pixel(BlockColourNumber(playField.cells[c][r]));
}

void SetUpPatternGame() {
    StartGame(Easy);
    LoadPatternBoard();
}

TEST(Cursor, OutlinesThePairAndRedrawsWhatItLeaves) {
    GameScript script;
    script.SetUp(SetUpPatternGame);
    const int w = 46;
    auto x0 = [&](int c) { return playField.left + c * w + 1; };
    auto y0 = [&](int r) { return playField.top + r * w + 1; };
    script.Step([&] {
        ASSERT_EQ(playField.cellWidth, w);
        headless::MouseMove(CellCentreX(2), CellCentreY(3));
    });
    script.Step([&] {
        EXPECT_EQ(playField.cursorColumn, 2);
        EXPECT_EQ(playField.cursorRow, 3);
        // A white two-pixel outline over both cells, on the path from (x0, y0) to
        // (x0 + 2w - 2, y0 + w - 2).
        const int left = x0(2);
        const int right = x0(2) + 2 * w - 2;
        const int top = y0(3);
        const int bottom = y0(3) + w - 2;
        const int midY = top + w / 2;
        EXPECT_EQ(ClientPixel(left, midY), kWhite);
        EXPECT_EQ(ClientPixel(right, midY), kWhite);
        EXPECT_EQ(ClientPixel(left + w, top), kWhite);
        EXPECT_EQ(ClientPixel(left + w, bottom), kWhite);
        EXPECT_EQ(CountPixels(left - 3, midY, right + 3, midY, kWhite), 4);
        EXPECT_EQ(ClientPixel(left + 3, midY), CellColour(2, 3));
        EXPECT_EQ(ClientPixel(right - 3, midY), CellColour(3, 3));
        // A mark on the outline shows whether anything is redrawn.
        mainWindow->FillBox(static_cast<int16_t>(left), static_cast<int16_t>(midY),
                            static_cast<int16_t>(left), static_cast<int16_t>(midY), 13);
        // Elsewhere in the pair's left cell.
        headless::MouseMove(CellCentreX(2) + 15, CellCentreY(3) - 15);
    });
    script.Step([&] {
        const int midY = y0(3) + w / 2;
        EXPECT_EQ(ClientPixel(x0(2), midY), Pixel(13));
        // Over the last column the cursor takes the last pair.
        headless::MouseMove(CellCentreX(5), CellCentreY(1));
    });
    script.Step([&] {
        EXPECT_EQ(playField.cursorColumn, 4);
        // Moving between the last two columns stays on that pair: nothing is redrawn.
        mainWindow->FillBox(static_cast<int16_t>(x0(4)), static_cast<int16_t>(y0(1) + 10),
                            static_cast<int16_t>(x0(4)), static_cast<int16_t>(y0(1) + 10), 13);
        headless::MouseMove(CellCentreX(4), CellCentreY(1));
    });
    script.Step([&] {
        EXPECT_EQ(playField.cursorColumn, 4);
        EXPECT_EQ(playField.cursorRow, 1);
        EXPECT_EQ(ClientPixel(x0(4), y0(1) + 10), Pixel(13));
        // The old pair is drawn again, mark and outline gone (the outline's right side lies on
        // the cell's own black border).
        const int midY = y0(3) + w / 2;
        EXPECT_EQ(ClientPixel(x0(2), midY), CellColour(2, 3));
        EXPECT_EQ(ClientPixel(x0(2) + 2 * w - 2, midY), kBlack);
        EXPECT_EQ(ClientPixel(x0(2) + 2 * w - 4, midY), CellColour(3, 3));
        EXPECT_EQ(ClientPixel(x0(4), y0(1) + w / 2), kWhite);
        // The field's first pixel column counts as outside: the cursor goes.
        headless::MouseMove(playField.left, CellCentreY(1));
    });
    script.Step([&] {
        EXPECT_EQ(playField.cursorColumn, -1);
        EXPECT_EQ(ClientPixel(x0(4), y0(1) + w / 2), CellColour(4, 1));
        EXPECT_EQ(ClientPixel(x0(4) + 2 * w - 4, y0(1) + w / 2), CellColour(5, 1));
        EXPECT_EQ(CountPixels(x0(4) - 2, y0(1) + w / 2, x0(4) + 2 * w - 2, y0(1) + w / 2, kWhite),
                  0);
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 6u);
}

// Watches every ring of a vanishing cell as it is drawn.
class RingWatcher : public WindowHooks {
  public:
    struct Ring {
        int inset;
        bool ringBlack;
        bool insideKept;
    };
    std::vector<Ring> rings;
    int16_t column = 0;
    int16_t row = 0;
    uint32_t blockColour = 0;

    void DrawFrame(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour,
                   int16_t penWidth) override {
        WindowHooks::DrawFrame(x1, y1, x2, y2, colour, penWidth);
        if (colour != 0 || penWidth != 1) {
            return;
        }
        const int cellX = playField.left + column * playField.cellWidth;
        const int inset = x1 - cellX;
        const bool black = CountPixels(x1, y1, x2, y1, kBlack) == x2 - x1 + 1 &&
                           CountPixels(x1, y2, x2, y2, kBlack) == x2 - x1 + 1 &&
                           CountPixels(x1, y1, x1, y2, kBlack) == y2 - y1 + 1 &&
                           CountPixels(x2, y1, x2, y2, kBlack) == y2 - y1 + 1;
        const bool kept = x2 - x1 < 2 || CountPixels(x1 + 1, y1 + 1, x2 - 1, y2 - 1, blockColour) ==
                                             (x2 - x1 - 1) * (y2 - y1 - 1);
        rings.push_back({inset, black, kept});
    }
};

TEST(Vanishing, ShrinkingBlackRingsTenMillisecondsApart) {
    GameScript script;
    script.SetUp(SetUpPatternGame);
    RingWatcher watcher;
    script.Step([&] {
        watcher.column = 2;
        watcher.row = 4;
        watcher.blockColour = CellColour(2, 4);
        ASSERT_NE(watcher.blockColour, kBlack);
        SetPlayFieldHooks(&watcher);
        const uint32_t start = headless::Ticks();
        FlashCell(2, 4);
        const uint32_t elapsed = headless::Ticks() - start;
        ConnectPlayField();

        // A 46-pixel cell shows 23 rings, each one pixel further in, the inside kept until then.
        ASSERT_EQ(watcher.rings.size(), 23u);
        for (size_t i = 0; i < watcher.rings.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(watcher.rings[i].inset, static_cast<int>(i));
            EXPECT_TRUE(watcher.rings[i].ringBlack);
            EXPECT_TRUE(watcher.rings[i].insideKept);
        }
        EXPECT_GE(elapsed, 230u);
        // In the end the cell is black like an empty one.
        const int x = playField.left + 2 * 46;
        const int y = playField.top + 4 * 46;
        EXPECT_EQ(CountPixels(x, y, x + 45, y + 45, kBlack), 46 * 46);
    });
    EXPECT_EQ(script.Run(), 0);
}

// A board where swapping the pair (2, 6)-(3, 6) lines up three 3s on the bottom row; everything
// above falls one row and play goes on (a row then holds three 5s).
void SetUpOneLineGame() {
    StartGame(Easy);
    LoadPatternBoard();
    playField.cells[0][6] = 3;
    playField.cells[1][6] = 3;
    playField.cells[2][6] = 5;
    playField.cells[3][6] = 3;
    playField.cells[5][3] = 5;
}

TEST(PlayedWithTheMouse, BlocksVanishAndFall) {
    GameScript script;
    script.SetUp(SetUpOneLineGame);
    int16_t above[3][6];
    uint32_t clickedAt = 0;
    script.Step([&] {
        EXPECT_EQ(mainWindow->score, 1000);
        for (int c = 0; c < 3; ++c) {
            for (int r = 0; r < 6; ++r) {
                above[c][r] = playField.cells[c][r];
            }
        }
        headless::MouseMove(CellCentreX(2), CellCentreY(6));
        headless::LeftClick(CellCentreX(2), CellCentreY(6));
        clickedAt = headless::Ticks();
    });
    script.Step([&] {
        EXPECT_EQ(currentScreen, Playing);
        // Three cells of 23 rings, 10 ms apart, vanished before the blocks fell.
        EXPECT_GE(headless::Ticks() - clickedAt, 3u * 23u * 10u);
        // Each ring's pause is one sleep to its deadline, not a spin on the clock.
        const std::vector<headless::SleepRecord>& sleeps = headless::Sleeps();
        ASSERT_EQ(sleeps.size(), 3u * 23u);
        for (size_t i = 0; i < sleeps.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(sleeps[i].tick, clickedAt);
            EXPECT_GT(sleeps[i].until - sleeps[i].tick, 0u);
            EXPECT_LE(sleeps[i].until - sleeps[i].tick, 10u);
            if (i > 0) {
                EXPECT_GE(sleeps[i].until - sleeps[i - 1].until, 10u);
            }
        }
        EXPECT_EQ(mainWindow->score, 995);
        // One line of three: one squish, from memory, not waited for.
        ASSERT_EQ(headless::Sounds().size(), 1u);
        EXPECT_EQ(headless::Sounds()[0].name, "<memory>");
        EXPECT_EQ(headless::Sounds()[0].flags, SND_MEMORY | SND_ASYNC);
        EXPECT_FALSE(headless::Sounds()[0].refused);
        // One falling step, held on screen for a frame.
        EXPECT_EQ(headless::FramesHeld(), 1);
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(playField.cells[c][0], 0);
            EXPECT_EQ(ClientPixel(CellCentreX(c), CellCentreY(0)), kBlack);
            for (int r = 1; r < 7; ++r) {
                EXPECT_EQ(playField.cells[c][r], above[c][r - 1]);
                EXPECT_EQ(ClientPixel(CellCentreX(c), CellCentreY(r)), CellColour(c, r));
            }
        }
        EXPECT_EQ(ClientPixel(CellCentreX(3), CellCentreY(6)), Pixel(5));
        EXPECT_TRUE(headless::MessageBoxes().empty());
        // The cursor went with the swap; a second click without moving does nothing.
        EXPECT_EQ(playField.cursorColumn, -1);
        headless::LeftClick(CellCentreX(2), CellCentreY(6));
    });
    script.Step([&] {
        EXPECT_EQ(mainWindow->score, 995);
        headless::SaveClientPng("/tmp/kelvane_play_after_swap.png");
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 3u);
}

// Hands the window a mouse message through its response table, as the message loop does.
void SendMouse(UINT message, int x, int y) {
    TMessage m;
    m.message = message;
    m.point = TPoint(x, y);
    for (const TResponseTableEntry* e = mainWindow->GetResponseTable(); e->message != 0; ++e) {
        if (e->message == message) {
            e->dispatch(mainWindow, m);
            return;
        }
    }
    ADD_FAILURE() << "no handler for message " << message;
}

// The second press of a double click is a click of its own: it swaps when the cursor has been
// shown again since the first press, and does nothing when the first press's swap hid it.
TEST(DoubleClick, SecondPressCountsOnceAsAClick) {
    GameScript script;
    script.SetUp(SetUpPatternGame);
    int x = 0;
    int y = 0;
    script.Step([&] {
        x = CellCentreX(2);
        y = CellCentreY(6);
        // The pattern's bottom row: 3 4 5 1 2 3.
        headless::MouseMove(x, y);
        headless::LeftDoubleClick(x, y);
    });
    script.Step([&] {
        EXPECT_EQ(mainWindow->score, 995);
        EXPECT_EQ(playField.cells[2][6], 1);
        EXPECT_EQ(playField.cells[3][6], 5);
        EXPECT_EQ(playField.cursorColumn, -1);
        // The pointer wanders off and back between the two presses: the cursor shows again.
        headless::MouseMove(CellCentreX(0), CellCentreY(0));
        headless::MouseMove(x, y);
    });
    script.Step([&] {
        ASSERT_EQ(playField.cursorColumn, 2);
        SendMouse(WM_LBUTTONDBLCLK, x, y);
        EXPECT_EQ(mainWindow->score, 990);
        EXPECT_EQ(playField.cells[2][6], 5);
        EXPECT_EQ(playField.cells[3][6], 1);
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 3u);
}

struct SpotCase {
    int x;
    int y;
    const char* expected;  // "help", "options", "music", "quit", "swap" or "none"
};

class StatusBarClick : public ::testing::TestWithParam<SpotCase> {};

// The hot spots are strict on both sides; rows 0 to 19 belong to the bar.
TEST_P(StatusBarClick, ReachesItsSpotOnly) {
    const SpotCase sc = GetParam();
    GameScript script;
    script.SetUp(SetUpPatternGame);
    script.Step([&] {
        // A cursor on the top row, so that a click below the bar swaps.
        headless::MouseMove(CellCentreX(0), playField.top + 2);
        headless::LeftClick(sc.x, sc.y);
    });
    const std::string what = sc.expected;
    script.Step([&] {
        EXPECT_EQ(currentScreen == Help, what == "help");
        EXPECT_EQ(mainWindow->score, what == "swap" ? 995 : 1000);
        // The dialogs arm the input guard as they open.
        const bool dialog = what == "options" || what == "music";
        EXPECT_EQ(inputGuardArmed, dialog ? 1 : 0);
        if (what == "quit") {
            ASSERT_EQ(headless::MessageBoxes().size(), 1u);
            // Answer no: the game goes on.
            headless::Key('N');
        } else {
            EXPECT_TRUE(headless::MessageBoxes().empty());
        }
        if (dialog) {
            // The third tab stop: "Voices on" in the options, the first song in the music
            // dialog. Checking it and OK tells the two apart.
            headless::Key(VK_TAB);
            headless::Key(VK_TAB);
            headless::Key(VK_SPACE);
            headless::Key(VK_RETURN);
        }
    });
    script.Step([&] {
        EXPECT_EQ(voicesOn, what == "options" ? 0 : 1);
        const auto& mci = headless::MciCommands();
        const bool songOpened = std::any_of(mci.begin(), mci.end(), [](const auto& m) {
            return m.message == MCI_OPEN && m.element == "A.MID";
        });
        EXPECT_EQ(songOpened, what == "music");
        if (what == "quit") {
            ASSERT_FALSE(headless::MessageBoxes().empty());
            const auto& box = headless::MessageBoxes()[0];
            EXPECT_EQ(box.text, "REALLY WANT TO QUIT ?");
            EXPECT_EQ(box.caption, "Kelvane");
            EXPECT_EQ(box.style, 0x24u);
            EXPECT_EQ(box.answer, IDNO);
            EXPECT_EQ(currentScreen, Playing);
            // Nothing was recorded.
            EXPECT_EQ(std::fopen(ScoreFileName(Easy).c_str(), "r"), nullptr);
        }
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Spots, StatusBarClick,
                         ::testing::Values(SpotCase{455, 10, "none"}, SpotCase{456, 10, "help"},
                                           SpotCase{526, 10, "help"}, SpotCase{527, 10, "none"},
                                           SpotCase{456, 19, "help"}, SpotCase{456, 20, "swap"},
                                           SpotCase{342, 5, "none"}, SpotCase{343, 5, "options"},
                                           SpotCase{422, 5, "options"}, SpotCase{423, 5, "none"},
                                           SpotCase{250, 0, "none"}, SpotCase{251, 0, "music"},
                                           SpotCase{312, 0, "music"}, SpotCase{313, 0, "none"},
                                           SpotCase{553, 10, "none"}, SpotCase{554, 10, "quit"},
                                           SpotCase{606, 10, "quit"}, SpotCase{607, 10, "none"},
                                           SpotCase{100, 10, "none"}),
                         [](const auto& test) {
                             return std::string(test.param.expected) + "_" +
                                    std::to_string(test.param.x) + "_" +
                                    std::to_string(test.param.y);
                         });

TEST(HelpFromPlay, InAndOutByKeyAndMouse) {
    GameScript script;
    script.SetUp(SetUpPatternGame);
    auto expectHelp = [](bool shown) {
        EXPECT_EQ(currentScreen, shown ? Help : Playing);
        if (shown) {
            EXPECT_EQ(screenBeforeHelp, Playing);
            // Drawn on the erased window: white between the border and the text.
            EXPECT_EQ(ClientPixel(10, 10), kWhite);
            ASSERT_FALSE(headless::Captions().empty());
            EXPECT_EQ(headless::Captions().back(),
                      "KELVANE HELP  -  hit any key to return to the game.");
        } else {
            ASSERT_FALSE(headless::Captions().empty());
            EXPECT_EQ(headless::Captions().back(), "Kelvane");
            EXPECT_EQ(ClientPixel(0, 0), Pixel(4));
        }
    };
    const uint32_t later = 1000;  // well past any input guard
    script.Step([&] { headless::KeyDown(VK_F1); });
    script.Step([&] {
        expectHelp(true);
        headless::SaveClientPng("/tmp/kelvane_help_from_play.png");
        headless::Key(VK_SPACE);
    });
    script.Step([&] {
        expectHelp(false);
        EXPECT_EQ(inputGuardArmed, 1);
        headless::Key('H', headless::Ticks() + later);
    });
    script.Step([&] {
        expectHelp(true);
        headless::RightDown(300, 300);
    });
    script.Step([&] {
        expectHelp(false);
        headless::Char('h', headless::Ticks() + later);
    });
    script.Step([&] {
        expectHelp(true);
        headless::LeftClick(300, 300);
    });
    script.Step([&] {
        expectHelp(false);
        headless::Key(VK_F1, headless::Ticks() + later);
    });
    script.Step([&] {
        expectHelp(true);
        // Q leaves help; the "q" typed with it falls within the guard and asks nothing.
        headless::Key('Q');
    });
    script.Step([&] {
        expectHelp(false);
        EXPECT_TRUE(headless::MessageBoxes().empty());
        // Once the guard has passed, "q" asks.
        headless::Char('q', headless::Ticks() + later);
    });
    script.Step([&] {
        ASSERT_EQ(headless::MessageBoxes().size(), 1u);
        headless::Key('N');
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 10u);
}

TEST(KeysOnPlay, MusicAndOptionsByLetter) {
    GameScript script;
    script.SetUp(SetUpPatternGame);
    auto checkThirdTabStop = [] {
        headless::Key(VK_TAB);
        headless::Key(VK_TAB);
        headless::Key(VK_SPACE);
        headless::Key(VK_RETURN);
    };
    const uint32_t later = 1000;
    script.Step([] { headless::Char('x'); });
    script.Step([] {
        EXPECT_EQ(inputGuardArmed, 0);
        headless::Char('m');
    });
    script.Step(checkThirdTabStop);  // in the music dialog
    script.Step([&] {
        ASSERT_FALSE(headless::MciCommands().empty());
        EXPECT_EQ(headless::MciCommands()[0].message, MCI_OPEN);
        EXPECT_EQ(headless::MciCommands()[0].element, "A.MID");
        EXPECT_EQ(voicesOn, 1);
        headless::Char('O', headless::Ticks() + later);
    });
    script.Step(checkThirdTabStop);  // in the options dialog
    script.Step([] {
        EXPECT_EQ(voicesOn, 0);
        EXPECT_EQ(currentScreen, Playing);
    });
    EXPECT_EQ(script.Run(), 0);
    EXPECT_EQ(script.StepsRun(), 6u);
}

}  // namespace
