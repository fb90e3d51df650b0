#!/bin/sh
# The real game under Xvfb with SDL's dummy audio driver: time to the first painted screen, the
# processor share and wake-ups while it idles on the name, play and hall-of-fame screens with music
# on and off, and its peak memory. Each idle figure is printed beside the same figure of a process
# that only sleeps, measured at the same time (the floor of the machine at that moment).
#   game_figures.sh BUILD_DIR SOURCE_DIR [SECONDS per idle measurement, default 10]
set -eu
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
seconds=${3:-10}
work=$(mktemp -d /tmp/kelvane-figures-XXXXXX)
xvfb=""
game=""
floor=""
# Ends a process that is not our child and waits until it is gone.
end() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || true
    for _ in $(seq 100); do [ -e "/proc/$1" ] || return 0; sleep 0.05; done
    kill -9 "$1" 2>/dev/null || true
}
stop_x() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null || true
    xvfb=""
}
cleanup() {
    end "$game"
    [ -n "$floor" ] && kill "$floor" 2>/dev/null || true
    stop_x
    rm -rf "$work"
}
trap cleanup EXIT
# A fresh X server of our own, on a display number it picks itself.
start_x() {
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -br -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    DISPLAY=:$(cat "$work/display")
    export DISPLAY
}
export SDL_AUDIODRIVER=dummy

ticks=$(getconf CLK_TCK)
# Processor ticks and context switches (wake-ups) of every thread of a process.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n}'; }
# "share% wakeups/s" of the game and of the sleeping process over $seconds.
idle_share() {
    b=$(cpu_ticks "$game") s=$(switches "$game") fb=$(cpu_ticks "$floor") fs=$(switches "$floor")
    t0=$(date +%s.%N)
    sleep "$seconds"
    a=$(cpu_ticks "$game") e=$(switches "$game") fa=$(cpu_ticks "$floor") fe=$(switches "$floor")
    t1=$(date +%s.%N)
    echo "$b $a $s $e $fb $fa $fs $fe $t0 $t1 $ticks" | awk '{d = $10 - $9;
        printf "%.2f%% %.1f/s (sleeper %.2f%% %.1f/s)", 100 * ($2 - $1) / $11 / d, ($4 - $3) / d,
               100 * ($6 - $5) / $11 / d, ($8 - $7) / d}'
}
key() { xdotool key --delay 50 "$@"; sleep 0.3; }

run() {  # run music|nomusic
    start_x
    folder="$work/$1"
    mkdir -p "$folder"
    cp "$source"/assets/*.wav "$folder/"
    [ "$1" = music ] && cp "$source"/assets/*.MID "$folder/"
    sleep 1000 &
    floor=$!
    out=$("$build/bench/first_paint" "$folder" "$build/kelvane")
    game=$(echo "$out" | awk '/^pid/ {print $2}')
    paint=$(echo "$out" | awk '/^first_paint_ms/ {print $2}')
    xdotool mousemove 512 700
    sleep 1
    # Without the songs the first one cannot start: its box comes first.
    [ "$1" = nomusic ] && key Return
    sleep 4  # past the audio device's rest after the name screen's pop
    name=$(idle_share)
    xdotool type --delay 50 BENCH
    key Return
    key Return
    sleep 4
    play=$(idle_share)
    peak=$(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$game/status")
    if [ "$1" = music ]; then
        # The music dialog: Shift+Tab from OK reaches "Music off", Space checks it, Return is OK.
        # Once the audio device has rested, the peak is measured anew (clear_refs 5 resets it)
        # for the rest of the run.
        key m
        key shift+Tab
        key space
        key Return
        sleep 4  # past the audio device's rest, which lets the synthesizer go
        echo 5 >"/proc/$game/clear_refs"
        off=$(idle_share)
    fi
    key q
    key y
    sleep 6  # the rows come up one by one with their sounds
    fame=$(idle_share)
    [ "$1" = music ] && after=$(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$game/status")
    end "$game"
    game=""
    kill "$floor" 2>/dev/null || true
    floor=""
    stop_x
    # Without the songs the first thing shown is the song's error box, not the name screen.
    [ "$1" = music ] && first="first_paint_ms=$paint" || first="first_box_ms=$paint"
    if [ "$1" = music ]; then
        echo "music=$1 $first peak_memory_mb=$peak (music on) $after (after the music was turned off)"
    else
        echo "music=$1 (no song files) $first peak_memory_mb=$peak"
    fi
    echo "  idle name:         $name"
    echo "  idle play:         $play"
    [ "$1" = music ] && echo "  idle play, music turned off: $off"
    echo "  idle hall of fame: $fame"
}

# Start to the first painted screen, music on: the median of 10 fresh starts, each of ours
# followed by one of gweled's (Debian's package, installed by `make bench`) on the same X server,
# so that both see the same machine. gweled gets a home of its own whose sound goes to ALSA's null
# device (without a sound card it stops at start).
median() {
    sort -n | awk '{v[NR] = $1} END {if (NR == 0) {print "none"; exit}
        printf "%s (of %d: %s ... %s)\n", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), NR, v[1], v[NR]}'
}
first_paint_of() {  # first_paint_of FOLDER PROGRAM: prints the time, ends the program
    out=$("$build/bench/first_paint" "$1" "$2" 2>/dev/null) || true
    echo "$out" | awk '/^first_paint_ms/ {print $2}'
    end "$(echo "$out" | awk '/^pid/ {print $2}')"
    sleep 0.3  # the root window shows black again
}
first_paints() {
    start_x
    folder="$work/start"
    mkdir -p "$folder" "$work/peer"
    cp "$source"/assets/* "$folder/"
    printf 'pcm.!default { type null }\n' >"$work/peer/.asoundrc"
    peer=$(command -v gweled || ls /usr/games/gweled 2>/dev/null || true)
    : >"$work/ours"
    : >"$work/theirs"
    for _ in $(seq 10); do
        first_paint_of "$folder" "$build/kelvane" >>"$work/ours"
        [ -n "$peer" ] && HOME="$work/peer" first_paint_of "$work/peer" "$peer" >>"$work/theirs"
    done
    ours=$(median <"$work/ours")
    echo "first_paint_ms median $ours"
    if [ -n "$peer" ]; then
        theirs=$(median <"$work/theirs")
        echo "  gweled, same run: median $theirs"
        echo "$ours $theirs" | awk '$1 != "none" && $7 != "none" && $7 > 0 {
            printf "  ours against gweled: %.2f\n", $1 / $7}'
    fi
    stop_x
}

# The music on an audio output that never blocks (ALSA's null device takes every period at once):
# the name screen's share beside the sleeping process.
alsa_null() {
    start_x
    folder="$work/null"
    mkdir -p "$folder"
    cp "$source"/assets/* "$folder/"
    sleep 1000 &
    floor=$!
    out=$(SDL_AUDIODRIVER=alsa AUDIODEV=null "$build/bench/first_paint" "$folder" "$build/kelvane")
    game=$(echo "$out" | awk '/^pid/ {print $2}')
    sleep 4
    echo "music on, ALSA's null device, name screen: $(idle_share)"
    end "$game"
    game=""
    kill "$floor" 2>/dev/null || true
    floor=""
    stop_x
}

run music
run nomusic
alsa_null
first_paints
