// Drawing and animation timing of the game itself, on the headless device with a real clock:
//  - a full repaint of the play screen (every level) and of the help screen, per screen size, as
//    Google Benchmark cases; the goal is 2 ms;
//  - how long the vanishing animation of one removed line takes against its nominal time (10 ms
//    per ring, half a cell of rings, three cells: 720 ms for 48-pixel cells); the goal is 2 %.
//
//   screen_timing WIDTH HEIGHT [benchmark options]
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/core.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_device.h"
#include "platform/sdl/device_clock.h"
#include "playfield/playfield.h"
#include "robustness/robot_steps.h"
#include "sound/sound.h"
#include "window/game_script.h"
#include "window/main_window.h"
#include "window/screen_state.h"

namespace {

// The headless device with the real window's clock and sleep in place of the virtual clock, so
// that busy waits last as long as they would on screen.
class RealClockDevice : public platform::HeadlessDevice {
  public:
    using HeadlessDevice::HeadlessDevice;
    uint32_t ReadClock() override { return platform::sdl::ClockMs(); }
    void SleepUntil(uint32_t tick) override { platform::sdl::SleepUntilMs(tick); }
};

void Repaint() {
    TRect rect(0, 0, mainWindow->clientWidth, mainWindow->clientHeight);
    HDC handle = GetDC(*mainWindow);
    TDC dc(handle);
    mainWindow->Paint(dc, false, rect);
    ReleaseDC(*mainWindow, handle);
}

void PlayScreenRepaint(benchmark::State& state) {
    StartGame(static_cast<Difficulty>(state.range(0)), 7);
    Repaint();  // the first paint settles any line the new level holds
    for (auto _ : state) {
        Repaint();
    }
    state.counters["cell"] = playField.cellWidth;
}

void HelpScreenRepaint(benchmark::State& state) {
    currentScreen = Help;
    for (auto _ : state) {
        Repaint();
    }
    currentScreen = Playing;
}

// One horizontal line of three at the bottom left; everything else empty.
double TimeOneLine(Difficulty level, double& nominal) {
    StartGame(level, 7);
    for (int c = 0; c < playField.columns; ++c) {
        for (int r = 0; r < playField.rows; ++r) {
            playField.cells[c][r] = 0;
        }
    }
    const int bottom = playField.rows - 1;
    for (int c = 0; c < 3; ++c) {
        playField.cells[c][bottom] = 1;
    }
    mainWindow->DrawBoard();  // a repaint would settle the field, removing the line itself
    int rings = 0;
    for (int x0 = 0, x1 = playField.cellWidth - 1; x0 < x1; ++x0, --x1) {
        ++rings;
    }
    nominal = 3.0 * rings * 10.0;
    const auto start = std::chrono::steady_clock::now();
    RemoveLines();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: screen_timing WIDTH HEIGHT [benchmark options]\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    argv[2] = argv[0];
    argc -= 2;
    argv += 2;
    benchmark::Initialize(&argc, argv);

    GameScript script(width, height);
    headless::Options options;
    options.screenWidth = width;
    options.screenHeight = height;
    platform::InstallDevice(new RealClockDevice(options));
    soundsOn = 0;  // the squish is recorded, not heard; leave it out of the timing

    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    robot::AnswerName(script, "BENCH");
    robot::ChooseLevel(script, 0);
    script.Step([&] {
        for (int level = 0; level < 3; ++level) {
            benchmark::RegisterBenchmark(("PlayScreenRepaint/" + size).c_str(), PlayScreenRepaint)
                ->Arg(level)
                ->Unit(benchmark::kMicrosecond);
        }
        benchmark::RegisterBenchmark(("HelpScreenRepaint/" + size).c_str(), HelpScreenRepaint)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RunSpecifiedBenchmarks();

        static const char* const names[] = {"Easy", "Medium", "Hard"};
        for (int level = 0; level < 3; ++level) {
            double nominal = 0;
            const double measured = TimeOneLine(static_cast<Difficulty>(level), nominal);
            std::printf(
                "line animation %s %s: %d-pixel cells, %.1f ms against %.0f ms (%+.2f %%)\n",
                size.c_str(), names[level], playField.cellWidth, measured, nominal,
                100.0 * (measured - nominal) / nominal);
        }
    });
    const int result = script.Run();
    benchmark::Shutdown();
    return result;
}
