// The game's two clocks on the real window (run it under an X server, with the songs and the
// sound font at hand): the hall-of-fame title's flashes, which must come 301-320 ms apart, and the
// song changes, each of which must close the song within 20 ms after its (seconds + 1) x 1000 ms.
// The game runs whole on the SDL device, straight on the hall of fame with the music on; each
// song's start is moved back so that it ends 2 s after it began, and the program ends itself
// after 51 flashes (50 intervals) and at least 6 song changes.
//
//   real_clocks    (prints the figures; exit status 1 when a goal is missed)
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "dialogs/dialogs.h"
#include "halloffame/halloffame.h"
#include "platform/core/core.h"
#include "platform/framework/framework.h"
#include "platform/sdl/sdl_device.h"
#include "playfield/play_field.h"
#include "resources/game_resources.h"
#include "sound/sound.h"
#include "window/game_module.h"
#include "window/main_window.h"
#include "window/screen_state.h"

namespace {

constexpr size_t kFlashes = 51;
constexpr size_t kSongChanges = 6;
constexpr uint32_t kSongRestMs = 2000;  // how long each song plays here

std::vector<uint32_t> flashTicks;
std::vector<int> songLateness;     // the idle call that closed the song, after its end (ms)
std::vector<int> songChangeSpans;  // from its end to the next song's start (ms)

class ClockedWindow : public TMyWindow {
  public:
    ClockedWindow() : TMyWindow(nullptr, "Wendora") {}

    bool IdleAction(long idleCount) override {
        const uint32_t called = GetTickCount();
        const uint32_t flash = titleFlashTick;
        const uint32_t start = songStartTick;
        const int16_t song = currentSong;
        const bool playing = musicPlaying == 1 && musicStartPending == 0;
        const bool result = TMyWindow::IdleAction(idleCount);
        if (currentScreen == HallOfFame && titleFlashTick != flash) {
            flashTicks.push_back(titleFlashTick);
        }
        if (songStartTick != start && musicPlaying == 1) {
            if (playing) {
                const uint32_t end = start + (static_cast<uint32_t>(songSeconds[song]) + 1) * 1000;
                songLateness.push_back(static_cast<int32_t>(called - end));
                songChangeSpans.push_back(static_cast<int32_t>(songStartTick - end));
            }
            // The song just started ends kSongRestMs from now, by the table's rule.
            songStartTick -=
                (static_cast<uint32_t>(songSeconds[currentSong]) + 1) * 1000 - kSongRestMs;
        }
        if (flashTicks.size() >= kFlashes && songLateness.size() >= kSongChanges) {
            CloseWindow(0);
        }
        return result;
    }
};

class ClockedApp : public TMyApp {
  public:
    void InitMainWindow() override {
        auto* window = new ClockedWindow;
        SetMainWindow(window);
        nCmdShow = SW_SHOWMAXIMIZED;
        EnableCtl3d(true);
        // Straight to the hall of fame of a quit game, without the row sounds.
        soundsOn = 0;
        voicesOn = 0;
        std::strcpy(playerName, "BENCH");
        currentDifficulty = Easy;
        window->score = 0;
        for (ScoreEntry& entry : scoreTable) {
            entry = ScoreEntry{"xxxx", 0};
        }
        currentScreen = HallOfFame;
    }
};

void Spread(const char* what, std::vector<int> values) {
    std::sort(values.begin(), values.end());
    if (values.empty()) {
        std::printf("%s: none\n", what);
        return;
    }
    std::printf("%s: %zu, min %d ms, median %d ms, max %d ms\n", what, values.size(),
                values.front(), values[values.size() / 2], values.back());
}

}  // namespace

int main() {
    if (!platform::StartSdlDevice()) {
        return 1;
    }
    platform::ResetSound();
    RegisterGameResources();
    int result = 0;
    {
        ClockedApp app;
        result = app.Run();
    }
    platform::ShutdownSound();
    platform::StopSdlDevice();
    if (result != 0) {
        return result;
    }
    std::vector<int> intervals;
    for (size_t i = 1; i < flashTicks.size(); ++i) {
        intervals.push_back(static_cast<int32_t>(flashTicks[i] - flashTicks[i - 1]));
    }
    Spread("title flash intervals (goal 301-320 ms)", intervals);
    Spread("song closed after (seconds + 1) x 1000 ms (goal at most 20 ms)", songLateness);
    Spread("  next song started after it", songChangeSpans);
    const bool flashesMet = !intervals.empty() &&
                            *std::min_element(intervals.begin(), intervals.end()) >= 301 &&
                            *std::max_element(intervals.begin(), intervals.end()) <= 320;
    const bool songsMet =
        !songLateness.empty() && *std::max_element(songLateness.begin(), songLateness.end()) <= 20;
    std::printf("goals: flashes %s, song changes %s\n", flashesMet ? "met" : "NOT MET",
                songsMet ? "met" : "NOT MET");
    return flashesMet && songsMet ? 0 : 1;
}
