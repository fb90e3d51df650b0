#!/bin/sh
# What a swap costs on the real window under a virtual X server of its own (SDL's dummy audio
# driver, the effects beside it, no songs): bench/swap_cost.cpp prints the figures; beside them the
# processor time that a process which only sleeps took over the same run.
#   swap_cost.sh BUILD_DIR SOURCE_DIR [SWAPS]
set -eu
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
swaps=${3:-10}
work=$(mktemp -d /tmp/kelvane-swaps-XXXXXX)
xvfb=""
sleeper=""
cleanup() {
    [ -n "$sleeper" ] && kill "$sleeper" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -br -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
cp "$source"/assets/*.wav "$work/"
cd "$work"
sleep 1000 &
sleeper=$!
ticks=$(getconf CLK_TCK)
before=$(awk '{print $14 + $15}' "/proc/$sleeper/stat")
t0=$(date +%s.%N)
DISPLAY=:$(cat "$work/display") SDL_AUDIODRIVER=dummy "$build/bench/swap_cost" "$swaps"
t1=$(date +%s.%N)
after=$(awk '{print $14 + $15}' "/proc/$sleeper/stat")
echo "$before $after $t0 $t1 $ticks" | awk '{printf "  sleeping process over the same %.1f s: %.3f s of processor\n", $4 - $3, ($2 - $1) / $5}'
