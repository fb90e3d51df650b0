// What a swap costs on the real window (run it under an X server, with the effects beside it and
// the music off): the processor time of the whole process for each executed swap with its
// animation (one line of three vanishing, one falling step held for a frame), and how long the
// vanishing of one line lasts against its nominal time (10 ms a ring, half a cell of rings, three
// cells). The game runs whole on the SDL device, straight on the play screen of an Easy level; the
// swaps are made from the idle hook, one per idle call, so the window is presented and its
// events handled between them as in play.
//
//   swap_cost [SWAPS, default 10]    (prints the figures)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

#include "platform/core/core.h"
#include "platform/framework/framework.h"
#include "platform/sdl/sdl_device.h"
#include "playfield/playfield.h"
#include "resources/game_resources.h"
#include "sound/sound.h"
#include "window/game_module.h"
#include "window/main_window.h"
#include "window/screen_state.h"

namespace {

int swapsWanted = 10;
std::vector<double> swapCpuMs;
std::vector<double> swapWallMs;
std::vector<double> lineWallMs;
std::vector<double> lineCpuMs;
double lineNominalMs = 0;

double CpuMs() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
}

double WallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// A board without lines (five colours in a pattern that never repeats three in a row or column).
void LoadPatternBoard() {
    for (int c = 0; c < playField.columns; ++c) {
        for (int r = 0; r < playField.rows; ++r) {
            playField.cells[c][r] = static_cast<int16_t>(1 + (c + 2 * r) % 5);
        }
    }
}

// The pattern with a swap of the bottom row's pair (2, 3) that lines up three of a sixth colour;
// after the line the three columns above fall one row and the field is stable again.
void LoadOneLineBoard() {
    LoadPatternBoard();
    const int bottom = playField.rows - 1;
    playField.cells[0][bottom] = 6;
    playField.cells[1][bottom] = 6;
    playField.cells[3][bottom] = 6;
}

int16_t CellCentreX(int c) {
    return static_cast<int16_t>(playField.left + c * playField.cellWidth + playField.cellWidth / 2);
}
int16_t CellCentreY(int r) {
    return static_cast<int16_t>(playField.top + r * playField.cellHeight +
                                playField.cellHeight / 2);
}

// One horizontal line of three at the bottom left on an empty field, removed on its own.
void TimeOneLine() {
    for (int c = 0; c < playField.columns; ++c) {
        for (int r = 0; r < playField.rows; ++r) {
            playField.cells[c][r] = 0;
        }
    }
    const int bottom = playField.rows - 1;
    for (int c = 0; c < 3; ++c) {
        playField.cells[c][bottom] = 1;
    }
    mainWindow->DrawBoard();
    int rings = 0;
    for (int x0 = 0, x1 = playField.cellWidth - 1; x0 < x1; ++x0, --x1) {
        ++rings;
    }
    lineNominalMs = 3.0 * rings * 10.0;
    const double cpu = CpuMs();
    const double wall = WallMs();
    RemoveLines();
    lineWallMs.push_back(WallMs() - wall);
    lineCpuMs.push_back(CpuMs() - cpu);
}

class SwapWindow : public TMyWindow {
  public:
    SwapWindow() : TMyWindow(nullptr, "Wendora") {}

    bool IdleAction(long idleCount) override {
        const bool result = TMyWindow::IdleAction(idleCount);
        if (currentScreen != Playing || !painted_) {
            return result;  // the play screen's first paint comes first
        }
        if (static_cast<int>(swapCpuMs.size()) < swapsWanted) {
            LoadOneLineBoard();
            mainWindow->DrawBoard();
            const int bottom = playField.rows - 1;
            TrackCursor(CellCentreX(2), CellCentreY(bottom));
            const double cpu = CpuMs();
            const double wall = WallMs();
            SwapAtCursor();
            swapWallMs.push_back(WallMs() - wall);
            swapCpuMs.push_back(CpuMs() - cpu);
        } else if (static_cast<int>(lineWallMs.size()) < swapsWanted) {
            TimeOneLine();
        } else {
            CloseWindow(0);
        }
        return result;
    }

    void Paint(TDC& dc, bool erase, TRect& rect) override {
        TMyWindow::Paint(dc, erase, rect);
        painted_ = true;
    }

    // Straight on to the next swap once the screen is drawn.
    std::optional<uint32_t> NextIdleTick() override { return GetTickCount(); }

  private:
    bool painted_ = false;
};

class SwapApp : public TMyApp {
  public:
    void InitMainWindow() override {
        auto* window = new SwapWindow;
        SetMainWindow(window);
        nCmdShow = SW_SHOWMAXIMIZED;
        EnableCtl3d(true);
        musicStartPending = 0;  // the music off
        currentDifficulty = Easy;
        SeedRandom(7);
        SetUpField(window->clientWidth, window->clientHeight);
        while (GenerateLevel() == 0) {
        }
        window->score = 1000;
        currentScreen = Playing;
    }
};

void Spread(const char* what, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    if (values.empty()) {
        std::printf("%s: none\n", what);
        return;
    }
    std::printf("%s: median %.1f ms (of %zu: %.1f ... %.1f)\n", what, values[values.size() / 2],
                values.size(), values.front(), values.back());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        swapsWanted = std::max(1, std::atoi(argv[1]));
    }
    if (!platform::StartSdlDevice()) {
        return 1;
    }
    platform::ResetSound();
    RegisterGameResources();
    int result = 0;
    {
        SwapApp app;
        result = app.Run();
    }
    platform::ShutdownSound();
    platform::StopSdlDevice();
    if (result != 0) {
        return result;
    }
    std::printf("cells of %d pixels, one line of three: %.0f ms nominal\n", playField.cellWidth,
                lineNominalMs);
    Spread("processor per executed swap (line, fall, held frame)", swapCpuMs);
    Spread("  its wall time", swapWallMs);
    Spread("one line's vanishing, wall time", lineWallMs);
    Spread("  its processor time", lineCpuMs);
    std::vector<double> sortedLines = lineWallMs;
    std::sort(sortedLines.begin(), sortedLines.end());
    if (!sortedLines.empty() && lineNominalMs > 0) {
        std::printf("  median against nominal: %+.2f %%\n",
                    100.0 * (sortedLines[sortedLines.size() / 2] - lineNominalMs) / lineNominalMs);
    }
    return 0;
}
