#!/bin/sh
# The real game under Xvfb with SDL's dummy audio driver: time to the first painted screen, the
# processor share while it idles on the name, play and hall-of-fame screens with music on and off,
# and its peak memory.
#   game_figures.sh BUILD_DIR SOURCE_DIR [SECONDS per idle measurement, default 10]
set -eu
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
seconds=${3:-10}
work=$(mktemp -d /tmp/kelvane-figures-XXXXXX)
display=:$((80 + $$ % 100))
Xvfb "$display" -screen 0 1024x768x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display SDL_AUDIODRIVER=dummy
for i in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# Percentage of one core the game used over $seconds of idling.
idle_share() {
    before=$(cpu_ticks "$game")
    t0=$(date +%s.%N)
    sleep "$seconds"
    after=$(cpu_ticks "$game")
    t1=$(date +%s.%N)
    echo "$before $after $t0 $t1 $ticks" | awk '{printf "%.2f", 100 * ($2 - $1) / $5 / ($4 - $3)}'
}
key() { xdotool key --delay 50 "$@"; sleep 0.3; }

run() {  # run music|nomusic
    folder="$work/$1"
    mkdir -p "$folder"
    cp "$source"/assets/*.wav "$folder/"
    [ "$1" = music ] && cp "$source"/assets/*.MID "$folder/"
    out=$("$build/bench/first_paint" "$folder" "$build/kelvane")
    game=$(echo "$out" | awk '/^pid/ {print $2}')
    paint=$(echo "$out" | awk '/^first_paint_ms/ {print $2}')
    xdotool mousemove 512 700
    sleep 1
    # Without the songs the first one cannot start: its box comes first.
    [ "$1" = nomusic ] && key Return
    name=$(idle_share)
    xdotool type --delay 50 BENCH
    key Return
    key Return
    sleep 1
    play=$(idle_share)
    key q
    key y
    sleep 6  # the rows come up one by one with their sounds
    fame=$(idle_share)
    peak=$(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$game/status")
    kill "$game"
    wait "$game" 2>/dev/null || true
    game=""
    # Without the songs the first thing shown is the song's error box, not the name screen.
    [ "$1" = music ] && first="first_paint_ms=$paint" || first="first_box_ms=$paint"
    echo "music=$1 $first idle_name=$name% idle_play=$play% idle_hall_of_fame=$fame% peak_memory_mb=$peak"
}

run music
run nomusic
