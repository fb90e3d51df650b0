// The hall-of-fame screen on the headless device: the panel pixel by pixel, the game's row lit,
// the sounds in their order, and the flashing heading.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/core_state.h"
#include "platform/headless/headless.h"
#include "playfield/random.h"
#include "screen_script.h"
#include "sound/sound.h"
#include "support/screen_text.h"
#include "window/main_window.h"
#include "window/screen_state.h"

namespace {

using headless::ClientPixel;
using support::TextMismatch;

// The game's row inverted over the list: NOT (dark red OR screen).
uint32_t Lit(uint32_t screen) {
    return ~(Pixel(4) | screen) & 0xFFFFFF;
}

int RowTop(int place) {
    return layoutOriginY + 156 + 28 * (place - 1);
}

// How many pixels of the row of `place` differ from its rank, name and score as the list shows
// them, dark red on light grey (`lit`: the whole row inverted). The separator below a row covers
// the last two rows of its text cells.
int RowMismatch(int place, const std::string& name, int32_t score, bool lit = false) {
    const int x = layoutOriginX;
    const int top = RowTop(place);
    const uint32_t ink = lit ? Lit(Pixel(4)) : Pixel(4);
    const uint32_t ground = lit ? Lit(Pixel(7)) : Pixel(7);
    return TextMismatch(x + 206, top, std::to_string(place), 7, 18, ink, ground, 2, 16) +
           TextMismatch(x + 243, top, name, 7, 18, ink, ground, 2, 16) +
           TextMismatch(x + 358, top, std::to_string(score), 7, 18, ink, ground, 2, 16);
}

// A background pixel of the row of `place`, right of the names and left of the scores.
uint32_t RowGround(int place) {
    return ClientPixel(layoutOriginX + 320, RowTop(place) + 8);
}

const std::vector<ScoreEntry> sevenGames = {{"A", 900}, {"B", 800}, {"C", 700},   {"D", 600},
                                            {"E", 500}, {"F", 400}, {"KID1", 300}};

// The sounds of one drawing: "pop" for an effect from memory, else the file name.
std::vector<std::string> SoundsHeard() {
    std::vector<std::string> heard;
    for (const headless::SoundRecord& sound : headless::Sounds()) {
        heard.push_back(sound.name == "<memory>" ? "pop" : sound.name);
    }
    return heard;
}

std::vector<std::string> PopsWithVoiceAfter(int place, const std::string& voice) {
    std::vector<std::string> heard;
    for (int p = 1; p <= 10; ++p) {
        heard.push_back("pop");
        if (p == place) {
            heard.push_back(voice);
        }
    }
    return heard;
}

TEST(HallOfFameScreen, DrawsThePanel) {
    ScreenScript script;
    HallOfFameGame game;
    game.score = 0;
    game.table = sevenGames;
    script.Run(
        game, {[] {
            const int x = layoutOriginX;
            const int y = layoutOriginY;
            ASSERT_FALSE(headless::Captions().empty());
            EXPECT_EQ(headless::Captions().back(),
                      "How well did you do?    Hit the 'D' key to clear the bottom 5 scores");
            // Head of the panel in grey, list in light grey.
            EXPECT_EQ(ClientPixel(x + 195, y + 40), Pixel(19));
            EXPECT_EQ(ClientPixel(x + 437, y + 140), Pixel(19));
            EXPECT_EQ(ClientPixel(x + 200, y + 152), Pixel(7));
            EXPECT_EQ(ClientPixel(x + 437, y + 420), Pixel(7));
            // The wide blue frame and the black one outside it.
            EXPECT_EQ(ClientPixel(x + 190, y + 250), Pixel(1));
            EXPECT_EQ(ClientPixel(x + 443, y + 250), Pixel(1));
            EXPECT_EQ(ClientPixel(x + 300, y + 32), Pixel(1));
            EXPECT_EQ(ClientPixel(x + 300, y + 429), Pixel(1));
            EXPECT_EQ(ClientPixel(x + 187, y + 250), Pixel(0));
            EXPECT_EQ(ClientPixel(x + 446, y + 250), Pixel(0));
            EXPECT_EQ(ClientPixel(x + 300, y + 29), Pixel(0));
            EXPECT_EQ(ClientPixel(x + 300, y + 431), Pixel(0));
            // Band lines, three rows of dark blue across the panel.
            for (int band : {62, 90, 118, 146}) {
                EXPECT_EQ(CountPixels(x + 192, y + band, x + 440, y + band + 2, Pixel(1)), 249 * 3)
                    << band;
                EXPECT_NE(ClientPixel(x + 300, y + band + 3), Pixel(1)) << band;
            }
            // Column bars: dark blue in the title row, dark red down the list.
            EXPECT_EQ(CountPixels(x + 235, y + 121, x + 237, y + 145, Pixel(1)), 3 * 25);
            EXPECT_EQ(CountPixels(x + 350, y + 121, x + 352, y + 145, Pixel(1)), 3 * 25);
            EXPECT_EQ(CountPixels(x + 235, y + 149, x + 237, y + 425, Pixel(4)), 3 * 277);
            EXPECT_EQ(CountPixels(x + 350, y + 149, x + 352, y + 425, Pixel(4)), 3 * 277);
            // Heading, level, the game's points and the list's titles are blue text on grey. The
            // heading flashes as soon as the loop idles, so it is looked at right after a drawing
            // of its own.
            soundsOn = 0;
            mainWindow->ShowHallOfFame(0, "KID1", 0);
            EXPECT_EQ(TextMismatch(x + 208, y + 38, "HALL OF FAME", 14, 22, Pixel(9), Pixel(19)),
                      0);
            EXPECT_EQ(CountPixels(x + 193, y + 38, x + 207, y + 59, Pixel(9)), 0);
            EXPECT_EQ(TextMismatch(x + 255, y + 69, "EASY LEVELS", 8, 18, Pixel(9), Pixel(19)), 0);
            EXPECT_EQ(TextMismatch(x + 243, y + 97, "Your Score:", 7, 18, Pixel(9), Pixel(19)), 0);
            EXPECT_EQ(TextMismatch(x + 358, y + 97, "0", 7, 18, Pixel(9), Pixel(19)), 0);
            EXPECT_EQ(TextMismatch(x + 196, y + 125, "TOP", 7, 18, Pixel(9), Pixel(19)), 0);
            EXPECT_EQ(TextMismatch(x + 243, y + 125, "NAME", 7, 18, Pixel(9), Pixel(19)), 0);
            EXPECT_EQ(TextMismatch(x + 358, y + 125, "SCORE", 7, 18, Pixel(9), Pixel(19)), 0);
            // Separators below rows 1 to 9, none below row 10.
            for (int place = 1; place <= 9; ++place) {
                const int below = RowTop(place) + 16;
                EXPECT_EQ(CountPixels(x + 193, below, x + 439, below + 1, Pixel(4)), 2 * 247)
                    << place;
            }
            EXPECT_EQ(CountPixels(x + 290, RowTop(10) + 16, x + 345, RowTop(10) + 17, Pixel(4)), 0);
            // Ranks, names and scores in dark red on light grey, the empty places as "xxxx" and
            // 0; a quit lights no row.
            for (int place = 1; place <= 10; ++place) {
                const bool taken = place <= static_cast<int>(sevenGames.size());
                EXPECT_EQ(RowMismatch(place, taken ? sevenGames[place - 1].name : "xxxx",
                                      taken ? sevenGames[place - 1].score : 0),
                          0)
                    << place;
                EXPECT_EQ(RowGround(place), Pixel(7)) << place;
            }
        }});
}

// The heading, written at X+208 in glyphs 14 wide, is centred in the panel (X+192 to X+440) at
// every screen size: as much grey is left of it as right of it.
TEST(HallOfFameScreen, HeadingIsCentredInThePanel) {
    for (auto [width, height] : {std::pair{640, 480}, std::pair{800, 600}, std::pair{1024, 768}}) {
        SCOPED_TRACE(width);
        ScreenScript script(width, height);
        HallOfFameGame game;
        game.score = 0;
        game.table = sevenGames;
        script.Run(game, {[] {
                       const int x = layoutOriginX;
                       const int y = layoutOriginY;
                       soundsOn = 0;
                       mainWindow->ShowHallOfFame(0, "KID1", 0);
                       const support::InkSpan ink =
                           support::InkColumns(x + 192, y + 38, x + 440, y + 59, Pixel(9));
                       const int leftMargin = ink.left - (x + 192);
                       const int rightMargin = x + 440 - ink.right;
                       EXPECT_GE(leftMargin, 16);
                       EXPECT_LE(std::abs(leftMargin - rightMargin), 3)
                           << leftMargin << " / " << rightMargin;
                   }});
    }
}

TEST(HallOfFameScreen, LightsTheWholeRowOfTheGame) {
    ScreenScript script;
    HallOfFameGame game;
    game.score = 300;
    game.table = sevenGames;
    script.Run(game, {[] {
                   headless::SaveClientPng("/tmp/kelvane-hall-of-fame.png");
                   const int x = layoutOriginX;
                   const int top = RowTop(7);
                   // Every pixel of the box is inverted: no light grey and no dark red is left in
                   // it.
                   EXPECT_EQ(CountPixels(x + 193, top, x + 439, top + 15, Pixel(7)), 0);
                   EXPECT_EQ(CountPixels(x + 193, top, x + 439, top + 15, Pixel(4)), 0);
                   EXPECT_GT(CountPixels(x + 193, top, x + 439, top + 15, Lit(Pixel(7))), 3000);
                   // Text and column bars turn into the inverse of dark red.
                   EXPECT_EQ(CountPixels(x + 235, top, x + 237, top + 15, Lit(Pixel(4))), 3 * 16);
                   EXPECT_EQ(RowMismatch(7, "KID1", 300, true), 0);
                   EXPECT_EQ(RowMismatch(6, "F", 400), 0);
                   // Just outside the box the frame and the separator are untouched.
                   EXPECT_EQ(ClientPixel(x + 192, top + 8), Pixel(1));
                   EXPECT_EQ(ClientPixel(x + 440, top + 8), Pixel(1));
                   EXPECT_EQ(ClientPixel(x + 320, top + 16), Pixel(4));
                   EXPECT_EQ(ClientPixel(x + 320, top - 1), Pixel(7));
               }});
}

TEST(HallOfFameScreen, AQuitLightsNoRow) {
    ScreenScript script;
    HallOfFameGame game;
    game.score = 0;
    game.table = {{"KID1", 500}, {"B", 400}};  // placeholders "xxxx" 0 below
    script.Run(game, {[] {
                   for (int place = 1; place <= 10; ++place) {
                       EXPECT_EQ(RowGround(place), Pixel(7)) << place;
                   }
                   // "Your Score:" shows the 0 of the quit game.
                   EXPECT_EQ(TextMismatch(layoutOriginX + 358, layoutOriginY + 97, "0", 7, 18,
                                          Pixel(9), Pixel(19)),
                             0);
                   EXPECT_EQ(SoundsHeard(), PopsWithVoiceAfter(0, ""));
               }});
}

TEST(HallOfFameScreen, LightsOnlyTheUpperOfTwoMatchingRows) {
    ScreenScript script;
    HallOfFameGame game;
    game.score = 500;
    game.table = {{"A", 900}, {"KID1", 500}, {"KID1", 500}, {"B", 100}};
    script.Run(game, {[] {
                   EXPECT_EQ(RowGround(1), Pixel(7));
                   EXPECT_EQ(RowGround(2), Lit(Pixel(7)));
                   EXPECT_EQ(RowGround(3), Pixel(7));
                   EXPECT_EQ(SoundsHeard(), PopsWithVoiceAfter(2, "top10.wav"));
               }});
}

TEST(HallOfFameScreen, MatchesNameExactly) {
    ScreenScript script;
    HallOfFameGame game;
    game.player = "kid1";
    game.score = 500;
    game.table = {{"KID1", 500}, {"kid1", 400}};
    script.Run(game, {[] {
                   EXPECT_EQ(RowGround(1), Pixel(7));
                   EXPECT_EQ(RowGround(2), Pixel(7));
                   EXPECT_EQ(SoundsHeard(), PopsWithVoiceAfter(0, ""));
               }});
}

struct SoundCase {
    const char* what;
    int16_t soundsOn;
    int16_t voicesOn;
    int place;  // of the game
    std::vector<std::string> heard;
};
void PrintTo(const SoundCase& c, std::ostream* out) {
    *out << c.what;
}

const SoundCase soundCases[] = {
    {"place 1 greets with topscore after the first pop", 1, 1, 1,
     PopsWithVoiceAfter(1, "topscore.wav")},
    {"place 7 greets with top10 after the seventh pop", 1, 1, 7,
     PopsWithVoiceAfter(7, "top10.wav")},
    {"place 10 greets with top10 after the last pop", 1, 1, 10,
     PopsWithVoiceAfter(10, "top10.wav")},
    {"sounds off leaves only the voice", 0, 1, 7, {"top10.wav"}},
    {"voices off leaves only the pops", 1, 0, 7, PopsWithVoiceAfter(0, "")},
    {"both off is silent", 0, 0, 1, {}},
};

class HallOfFameSounds : public ::testing::TestWithParam<SoundCase> {};

TEST_P(HallOfFameSounds, PlayInRowOrder) {
    const SoundCase& c = GetParam();
    ScreenScript script;
    HallOfFameGame game;
    game.soundsOn = c.soundsOn;
    game.voicesOn = c.voicesOn;
    const std::vector<ScoreEntry> ten = {{"A", 1000}, {"B", 900}, {"C", 800}, {"D", 700},
                                         {"E", 600},  {"F", 500}, {"G", 400}, {"H", 300},
                                         {"I", 200},  {"J", 100}};
    game.table = ten;
    game.score = static_cast<int16_t>(ten[c.place - 1].score);
    std::snprintf(game.table[c.place - 1].name, sizeof game.table[0].name, "KID1");
    script.Run(
        game, {[&] {
            EXPECT_EQ(SoundsHeard(), c.heard);
            // Every sound is synchronous: the next starts when the one before has ended.
            const auto& sounds = headless::Sounds();
            for (size_t i = 0; i < sounds.size(); ++i) {
                EXPECT_EQ(sounds[i].flags,
                          sounds[i].name == "<memory>" ? SND_MEMORY | SND_SYNC : SND_SYNC);
                if (i > 0) {
                    EXPECT_GE(sounds[i].tick, sounds[i - 1].tick + sounds[i - 1].lengthMs) << i;
                }
            }
            // The highlight is drawn whether or not the voice is heard.
            for (int place = 1; place <= 10; ++place) {
                EXPECT_EQ(RowGround(place), place == c.place ? Lit(Pixel(7)) : Pixel(7)) << place;
            }
        }});
}

INSTANTIATE_TEST_SUITE_P(Switches, HallOfFameSounds, ::testing::ValuesIn(soundCases),
                         [](const auto& test) {
                             std::string name;
                             bool upper = true;
                             for (const char* p = test.param.what; *p != '\0'; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p))) {
                                     name += upper ? static_cast<char>(std::toupper(*p)) : *p;
                                     upper = false;
                                 } else {
                                     upper = true;
                                 }
                             }
                             return name;
                         });

TEST(HallOfFameScreen, ArmsTheInputGuard) {
    ScreenScript script;
    HallOfFameGame game;
    game.soundsOn = 0;
    game.voicesOn = 0;
    script.Run(game, {[] {
                   inputGuardArmed = 0;
                   mainWindow->ShowHallOfFame(0, "KID1", 0);
                   EXPECT_EQ(inputGuardArmed, 1);
                   EXPECT_FALSE(InputGuardPasses());
               }});
}

struct LevelCase {
    int16_t difficulty;
    int left;
    const char* text;
};

TEST(HallOfFameScreen, NamesTheLevel) {
    for (const LevelCase& level :
         {LevelCase{0, 255, "EASY LEVELS"}, LevelCase{1, 251, "MEDIUM LEVELS"},
          LevelCase{2, 255, "HARD LEVELS"}}) {
        ScreenScript script;
        HallOfFameGame game;
        game.difficulty = level.difficulty;
        game.soundsOn = 0;
        script.Run(
            game, {[&] {
                const int x = layoutOriginX;
                const int y = layoutOriginY;
                // The level's name at its left edge, nothing of it further left.
                EXPECT_EQ(
                    TextMismatch(x + level.left, y + 69, level.text, 8, 18, Pixel(9), Pixel(19)), 0)
                    << level.difficulty;
                EXPECT_EQ(CountPixels(x + 193, y + 66, x + level.left - 1, y + 89, Pixel(9)), 0)
                    << level.difficulty;
            }});
    }
}

TEST(HallOfFameScreen, FlashesTheHeadingInARandomColour) {
    ScreenScript script;
    HallOfFameGame game;
    game.soundsOn = 0;
    script.Run(
        game, {[] {
            const int x = layoutOriginX;
            const int y = layoutOriginY;
            for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
                SeedRandom(seed);
                const int16_t colour = static_cast<int16_t>(20 * NextRandom() / 32768);
                SeedRandom(seed);
                mainWindow->FlashHallOfFameTitle();
                const int glyphs = CountPixels(x + 210, y + 38, x + 400, y + 59, Pixel(colour));
                if (colour == 19) {
                    EXPECT_EQ(CountPixels(x + 210, y + 38, x + 400, y + 59, Pixel(9)), 0) << seed;
                } else {
                    EXPECT_GT(glyphs, 100) << seed << " colour " << colour;
                }
                // Nothing below the heading changes.
                EXPECT_EQ(ClientPixel(x + 300, y + 63), Pixel(1));
            }
        }});
}

TEST(HallOfFameScreen, IdlesAMinuteOnOneCallPerTitleFlash) {
    ScreenScript script;
    HallOfFameGame game;
    game.soundsOn = 0;
    game.voicesOn = 0;
    int callsBefore = 0;
    size_t waitsBefore = 0;
    uint32_t start = 0;
    script.Run(game, {[&] {
                          callsBefore = headless::IdleCalls();
                          waitsBefore = headless::Waits().size();
                          start = headless::Ticks();
                          headless::IdleUntil(start + 60000);
                      },
                      [&] {
                          // A flash every 301 ms: 199 in the minute, and the call before them.
                          const int calls = headless::IdleCalls() - callsBefore;
                          EXPECT_GE(calls, 199);
                          EXPECT_LE(calls, 201);
                          // Each wait runs from one flash to 301 ms after it, where the next
                          // wait starts.
                          const auto& waits = headless::Waits();
                          ASSERT_GT(waits.size(), waitsBefore + 2);
                          for (size_t i = waitsBefore + 1; i + 1 < waits.size(); ++i) {
                              EXPECT_TRUE(waits[i].timed);
                              EXPECT_EQ(waits[i].until - waits[i].tick, 301u);
                              EXPECT_EQ(waits[i + 1].tick, waits[i].until);
                          }
                      }});
}

// An idle screen sends the window the rows of the heading at each flash, nothing else.
TEST(HallOfFameScreen, AFlashPresentsOnlyTheRowsOfTheHeading) {
    ScreenScript script(1024, 768, true);
    HallOfFameGame game;
    game.soundsOn = 0;
    game.voicesOn = 0;
    size_t before = 0;
    script.Run(game,
               {[&] {
                    before = headless::Presents().size();
                    headless::IdleUntil(headless::Ticks() + 3000);
                },
                [&] {
                    const auto& presents = headless::Presents();
                    // A flash every 301 ms: nine or ten in 3 s.
                    ASSERT_GE(presents.size(), before + 9);
                    EXPECT_LE(presents.size(), before + 10);
                    for (size_t i = before; i < presents.size(); ++i) {
                        // The heading's glyph cells are 22 rows high from Y + 38.
                        EXPECT_EQ(presents[i].top, layoutOriginY + 38) << i;
                        EXPECT_EQ(presents[i].bottom, layoutOriginY + 60) << i;
                    }
                    EXPECT_TRUE(headless::PresentedView().pixels == platform::ComposedView().pixels)
                        << "the window shows all that was drawn";
                }});
}

TEST(HallOfFameScreen, FollowsTheLayoutOrigin) {
    ScreenScript script(1024, 768);
    HallOfFameGame game;
    game.score = 500;
    game.table = {{"KID1", 500}};
    script.Run(game, {[] {
                   ASSERT_EQ(layoutOriginX, 192);
                   ASSERT_EQ(layoutOriginY, 134);
                   const int x = layoutOriginX;
                   const int y = layoutOriginY;
                   EXPECT_EQ(CountPixels(x + 192, y + 62, x + 440, y + 64, Pixel(1)), 249 * 3);
                   EXPECT_EQ(ClientPixel(x + 446, y + 250), Pixel(0));
                   EXPECT_EQ(RowGround(1), Lit(Pixel(7)));
                   EXPECT_EQ(RowGround(2), Pixel(7));
               }});
}

// The "d" key on the screen clears places 6 to 10 and draws the list again, with the game that
// was on place 8 now lit on place 6.
TEST(HallOfFameScreen, DrawsAgainAfterTheBottomFiveAreCleared) {
    ScreenScript script;
    std::ofstream("p41score.esy", std::ios::binary)
        << "A 900\r\nB 800\r\nC 700\r\nD 600\r\nE 500\r\nF 400\r\nG 300\r\nH 200\r\n"
           "I 150\r\nJ 100\r\n";
    HallOfFameGame game;
    game.score = 250;
    game.recorded = true;
    script.Run(game, {[] {
                          EXPECT_EQ(RowGround(8), Lit(Pixel(7)));
                          EXPECT_EQ(SoundsHeard(), PopsWithVoiceAfter(8, "top10.wav"));
                          headless::Char('d', headless::Ticks() + 200);
                      },
                      [] {
                          for (int place = 1; place <= 10; ++place) {
                              EXPECT_EQ(RowGround(place), place == 6 ? Lit(Pixel(7)) : Pixel(7))
                                  << place;
                          }
                          std::vector<std::string> twice = PopsWithVoiceAfter(8, "top10.wav");
                          for (const std::string& sound : PopsWithVoiceAfter(6, "top10.wav")) {
                              twice.push_back(sound);
                          }
                          EXPECT_EQ(SoundsHeard(), twice);
                          std::ifstream in("p41score.esy", std::ios::binary);
                          std::string text((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
                          EXPECT_EQ(text,
                                    "A 900 \r\nB 800 \r\nC 700 \r\nD 600 \r\nE 500 \r\n"
                                    "KID1 250 \r\nxxxx 0 \r\nxxxx 0 \r\nxxxx 0 \r\nxxxx 0 \r\n");
                      }});
}

}  // namespace
