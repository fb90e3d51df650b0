// The scaler on the sizes the game's window meets: the whole client view scaled to a maximised
// window (1366x768 and 1920x1080 desktops under openbox), to a full screen, and down to a small
// window; and one changed band of 40 view rows, as a falling block sends.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/presentation/view_scaler.h"

namespace {

using platform::presentation::Pixels;
using platform::presentation::ViewScaler;

void Scale(benchmark::State& state) {
    const int fromW = static_cast<int>(state.range(0));
    const int fromH = static_cast<int>(state.range(1));
    const int toW = static_cast<int>(state.range(2));
    const int toH = static_cast<int>(state.range(3));
    const bool band = state.range(4) != 0;
    std::vector<uint32_t> from(static_cast<size_t>(fromW) * fromH);
    for (size_t i = 0; i < from.size(); ++i) {
        from[i] = (i * 2654435761u) & 0xFFFFFF;
    }
    std::vector<uint32_t> to(static_cast<size_t>(toW) * toH);
    ViewScaler scaler(fromW, fromH, toW, toH);
    int top = 0, bottom = toH;
    if (band) {
        scaler.RowsReached(fromH / 2, fromH / 2 + 40, top, bottom);
    }
    for (auto _ : state) {
        scaler.Scale(Pixels{from.data(), fromW, fromH, fromW}, Pixels{to.data(), toW, toH, toW},
                     top, bottom);
        benchmark::DoNotOptimize(to.data());
    }
}

}  // namespace

BENCHMARK(Scale)
    ->ArgNames({"fromW", "fromH", "toW", "toH", "band"})
    ->Args({800, 581, 1031, 749, 0})    // 1366x768 maximised
    ->Args({1024, 749, 1450, 1061, 0})  // 1920x1080 maximised
    ->Args({1024, 749, 1476, 1080, 0})  // 1920x1080 full screen
    ->Args({1024, 749, 2048, 1498, 0})  // a whole factor
    ->Args({1024, 749, 614, 449, 0})    // a small window
    ->Args({1024, 749, 1450, 1061, 1})  // one band at 1920x1080
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
