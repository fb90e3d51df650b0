#!/bin/sh
# Builds nothing: runs every benchmark of a build folder and prints its figures.
#   run_all.sh BUILD_DIR SOURCE_DIR
set -eu
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
export KELVANE_SOURCE_DIR="$source"
# The peer game measured beside ours (only here, never for the tests).
"$source/scripts/install-deps" "$source/scripts/packages-bench.txt" >/dev/null 2>&1 ||
    echo "(gweled could not be installed: the peer figures are left out)"
echo "machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"
echo "== repaint and animation timing (headless device, real clock)"
for size in "640 480" "800 600" "1024 768"; do
    # shellcheck disable=SC2086
    "$build/bench/screen_timing" $size --benchmark_min_time=0.5 2>/dev/null |
        grep -E '^(PlayScreen|HelpScreen)|^line animation'
done
echo "== scaling the view to the window"
"$build/bench/view_scaler_bench" --benchmark_min_time=0.3 2>/dev/null | grep -E '^Scale'
echo "== the real game under Xvfb (start-up, idle processor share, peak memory)"
"$source/bench/game_figures.sh" "$build" "$source" 10 2>/dev/null
"$source/bench/idle_under_wm.sh" "$build" "$source" 10 2>/dev/null
"$build/bench/effect_latency" 40 2>/dev/null
echo "== a swap on the real window (processor per swap, one line's vanishing time)"
"$source/bench/swap_cost.sh" "$build" "$source" 10 2>/dev/null
echo "== the game's clocks on the real window (title flashes, song changes)"
"$source/bench/real_clocks.sh" "$build" "$source" 2>/dev/null
echo "== the synthesizer's settings (offline rendering)"
"$build/bench/synth_cost" "$source/assets" 30 2>/dev/null
echo "== loading a song (the sound font seen through the song's view, and whole)"
"$build/bench/song_load" "$source/assets" 10 2>/dev/null
echo "machine: load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
echo "== the browser build in headless Chromium (load, idle share, clocks, a swap)"
if [ -f "$source/build/web/index.html" ] && [ -d "$source/build/web-test/node_modules" ]; then
    NODE_PATH="$source/build/web-test/node_modules" node "$source/bench/web_figures.js" 3
else
    echo "(make web and make test first: the page and the browser tests' driver are missing)"
fi
