// The hall-of-fame list with and without its pop effect: with the effect every row waits for it,
// without it the list is drawn at once and only the voice is heard.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include "halloffame/halloffame.h"
#include "platform/headless/headless.h"
#include "sound/sound.h"
#include "tests/sound/sound_fixture.h"
#include "window/main_window.h"
#include "window/screen_state.h"

namespace {

struct RowCase {
    bool popThere;
    int16_t sounds;
    int pops;
};

class HallOfFameSoundTest : public SoundTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(HallOfFameSoundTest, RowsWaitForThePopOnlyWhenItIsHeard) {
    const RowCase& c = GetParam();
    WriteAllWavs();
    if (!c.popThere) {
        std::filesystem::remove("pop.wav");
    }
    auto window = std::make_unique<TMyWindow>(nullptr, "Wendora");
    currentScreen = HallOfFame;
    for (int place = 0; place < 10; ++place) {
        std::snprintf(scoreTable[place].name, sizeof scoreTable[place].name, "P%d", place);
        scoreTable[place].score = 1000 - 10 * place;
    }
    std::strcpy(scoreTable[2].name, "KID1");  // the game's row: place 3
    scoreTable[2].score = 980;
    soundsOn = c.sounds;
    const uint32_t before = headless::Ticks();

    window->ShowHallOfFame(0, "KID1", 980);

    const auto& sounds = headless::Sounds();
    const auto pops = std::count_if(sounds.begin(), sounds.end(),
                                    [](const auto& s) { return s.name == "<memory>"; });
    EXPECT_EQ(pops, c.pops);
    // The voice of the game's place is heard either way, once.
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(),
                            [](const auto& s) { return s.name == "top10.wav"; }),
              1);
    EXPECT_EQ(sounds.size(), static_cast<size_t>(c.pops) + 1);
    // Each pop holds the list for its length (50 ms), the voice for its own (800 ms).
    const uint32_t held = headless::Ticks() - before;
    EXPECT_GE(held, 800u + 50u * static_cast<uint32_t>(c.pops));
    EXPECT_LT(held, 800u + 50u * static_cast<uint32_t>(c.pops) + 50u);
}

INSTANTIATE_TEST_SUITE_P(Effects, HallOfFameSoundTest,
                         ::testing::Values(RowCase{true, 1, 10}, RowCase{false, 1, 0},
                                           RowCase{true, 0, 0}),
                         [](const auto& test) {
                             return std::string(test.param.popThere ? "Pop" : "NoPop") + "Sounds" +
                                    std::to_string(test.param.sounds);
                         });

}  // namespace
