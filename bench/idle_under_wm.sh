#!/bin/sh
# The real game on the play screen, music on, under a window manager (openbox, as on a desktop):
# the processor share and wake-ups of the whole game and of its main thread, beside a process that
# only sleeps, measured at the same time. Measured twice: as the screen settled, and after the
# window manager changed the window's state (the player set and cleared "always on top"), which
# sends the game messages that are no input.
#   idle_under_wm.sh BUILD_DIR SOURCE_DIR [SECONDS per measurement, default 10]
# IDLE_WM_GAME=<program> measures another build of the game.
set -eu
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
seconds=${3:-10}
game_program=${IDLE_WM_GAME:-"$build/kelvane"}
work=$(mktemp -d /tmp/kelvane-wm-XXXXXX)
xvfb=""
wm=""
game=""
floor=""
end() {  # ends a process that is not our child and waits until it is gone
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || true
    for _ in $(seq 100); do [ -e "/proc/$1" ] || return 0; sleep 0.05; done
    kill -9 "$1" 2>/dev/null || true
}
cleanup() {
    end "$game"
    [ -n "$floor" ] && kill "$floor" 2>/dev/null || true
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy

Xvfb -displayfd 3 -screen 0 1024x768x24 -br -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
DISPLAY=:$(cat "$work/display")
export DISPLAY
# openbox with its default theme and no session of the machine's user.
mkdir -p "$work/home"
HOME="$work/home" XDG_CONFIG_HOME="$work/home" openbox >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.05; done

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n}'; }
main_switches() { awk '/ctxt_switches/ {n += $2} END {print n}' "/proc/$1/task/$1/status"; }
# "share% wakeups/s (main thread N/s) (sleeper share% N/s)" over $seconds.
idle_share() {
    b=$(cpu_ticks "$game") s=$(switches "$game") m=$(main_switches "$game")
    fb=$(cpu_ticks "$floor") fs=$(switches "$floor")
    t0=$(date +%s.%N)
    sleep "$seconds"
    a=$(cpu_ticks "$game") e=$(switches "$game") n=$(main_switches "$game")
    fa=$(cpu_ticks "$floor") fe=$(switches "$floor")
    t1=$(date +%s.%N)
    echo "$b $a $s $e $m $n $fb $fa $fs $fe $t0 $t1 $ticks" | awk '{d = $12 - $11;
        printf "%.2f%% %.1f/s (main thread %.1f/s) (sleeper %.2f%% %.1f/s)",
               100 * ($2 - $1) / $13 / d, ($4 - $3) / d, ($6 - $5) / d,
               100 * ($8 - $7) / $13 / d, ($10 - $9) / d}'
}
key() { xdotool key --delay 50 "$@"; sleep 0.3; }

mkdir -p "$work/game"
cp "$source"/assets/*.wav "$source"/assets/*.MID "$work/game/"
sleep 1000 &
floor=$!
out=$("$build/bench/first_paint" "$work/game" "$game_program")
game=$(echo "$out" | awk '/^pid/ {print $2}')
xdotool mousemove 512 700
sleep 1
xdotool type --delay 50 BENCH
key Return
key Return
sleep 4
settled=$(idle_share)
window=$(xdotool search --pid "$game" 2>/dev/null | head -n 1 || true)
if [ -n "$window" ]; then
    wmctrl -i -r "$window" -b add,above
    sleep 0.3
    wmctrl -i -r "$window" -b remove,above
fi
sleep 1
changed=$(idle_share)
echo "music on, play screen, under openbox: $settled"
echo "  after the window manager changed the window's state: $changed"
