#!/bin/sh
# Processor share of the idle game, screen by screen, with the music on and off. Starts the real
# program on a virtual X server of its own for each case, drives it to the screen with xdotool,
# lets it settle and reads its processor time from /proc over the measured seconds.
# Goals: at most 0.5 % of one core with the music off, at most 3 % with it on.
# Usage: bench/idle_share.sh [build directory] [seconds] [case ...]
#   cases: floor name-on name-off play-on play-off fame-on fame-off (default: all of them)
#   floor is build/bench/sleep_floor (make bench): a process that only sleeps 2 ms at a time, the
#   least an idle loop that yields for at most 2 ms can cost on this machine at this moment.
# Two figures: clock ticks from /proc/<pid>/stat (resolution 1 tick, 0.1 % over 10 s) and the
# sum of the threads' run times from /proc/<pid>/task/*/schedstat (nanoseconds).
# IDLE_SHARE_GAME=<program> measures another build of the game (the sleep floor stays).
# IDLE_SHARE_SHOT=<file> saves the X screen of each case as <file>.<case>.xwd.
# IDLE_SHARE_STRACE=<file> counts the main thread's system calls into <file>.<case>.
# IDLE_SHARE_PERF=<file> records a perf profile of each case into <file>.<case>.
# With the music off on the name screen the program runs without its MIDI files: the first song
# then fails to open, its error box is answered, and the name dialog comes up with no music.
set -eu
build=${1:-build}
seconds=${2:-10}
[ $# -gt 2 ] && shift 2 || set --
cases=${*:-"floor name-on name-off play-on play-off fame-on fame-off"}
here=$(cd "$(dirname "$0")" && pwd)
game=${IDLE_SHARE_GAME:-"$(cd "$build" && pwd)/kelvane"}
assets="$here/../assets"
[ -x "$game" ] || { echo "build it first: make" >&2; exit 1; }
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (make deps)" >&2; exit 1; }
done
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
hz=$(getconf CLK_TCK)

xpid=""
gpid=""
work=""
stop() {
    [ -n "$gpid" ] && kill -9 "$gpid" 2>/dev/null && wait "$gpid" 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null || true
    [ -n "$work" ] && rm -rf "$work"
    gpid=""
    xpid=""
    work=""
}
trap stop EXIT INT TERM

# Waits until the window's title matches $1 (a pattern), then gives it the keyboard.
await_title() {
    for _ in $(seq 1 150); do
        window=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1 || true)
        if [ -n "$window" ]; then
            xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
            sleep 0.4  # past the input guard of the screen just entered
            return 0
        fi
        sleep 0.1
    done
    echo "idle_share: no window titled '$1'" >&2
    return 1
}

# Tab, Tab, Tab, Tab to "Music on", Space unchecks it, Return is OK.
music_off() {
    xdotool key o
    sleep 0.5
    xdotool key Tab Tab Tab Tab space Return
    sleep 0.5
}

start_game() {
    work=$(mktemp -d)
    cp "$assets"/* "$work"/
    [ "$1" = without-music ] && rm -f "$work"/*.MID
    fdfile="$work/display"
    Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$fdfile" 2>/dev/null &
    xpid=$!
    for _ in $(seq 1 50); do
        [ -s "$fdfile" ] && break
        sleep 0.1
    done
    DISPLAY=":$(cat "$fdfile")"
    export DISPLAY
    (cd "$work" && exec "$game") >/dev/null 2>&1 &
    gpid=$!
}

drive() {
    case $1 in
        floor)
            floor="$(cd "$build" && pwd)/bench/sleep_floor"
            [ -x "$floor" ] || { echo "build it first: make bench" >&2; exit 1; }
            "$floor" $((seconds + 5)) &
            gpid=$!
            sleep 1
            return
            ;;
        name-on)
            start_game with-music
            await_title "Kelvane 1.1 - Enter your name."
            ;;
        name-off)
            start_game without-music
            await_title "Kelvane 1.1 - Enter your name."
            sleep 1
            xdotool key Return  # the music's error box, over the name dialog
            ;;
        play-* | fame-*)
            start_game with-music
            await_title "Kelvane 1.1 - Enter your name."
            xdotool type --delay 60 "IDLE1"
            xdotool key Return
            await_title "Kelvane - Choose the difficulty level."
            xdotool key Return
            await_title "Kelvane"
            case $1 in *-off) music_off ;; esac
            case $1 in
                fame-*)
                    xdotool type q
                    sleep 0.5
                    xdotool key y
                    await_title "How well did you do.*"
                    ;;
            esac
            ;;
        *)
            echo "idle_share: unknown case $1" >&2
            exit 1
            ;;
    esac
    # Let the busy start of the screen (the rows of the hall of fame, a song loading) pass, and
    # move the pointer out of the way so that no motion event falls into the measurement.
    sleep 3
}

# User and system clock ticks of the whole process (fields 14 and 15 of its stat line).
cputicks() { awk '{ print $14 + $15 }' "/proc/$gpid/stat"; }

# Processor nanoseconds of each thread, by name, for the picture of where the time goes.
threadtimes() {
    for task in /proc/"$gpid"/task/*; do
        printf '%s %s %s\n' "${task##*/}" "$(tr ' ' '_' <"$task/comm")" "$(cut -d' ' -f1 "$task/schedstat")"
    done
}

printf '%-9s %7s %7s  %s\n' case "ticks %" "sched %" "threads (% of one core)"
for c in $cases; do
    drive "$c"
    kill -0 "$gpid" 2>/dev/null || { echo "idle_share: the game ended in $c" >&2; exit 1; }
    if [ -n "${IDLE_SHARE_SHOT:-}" ] && [ "$c" != floor ]; then
        # What the screen shows, to see that the case reached its screen.
        xwd -root -silent >"$IDLE_SHARE_SHOT.$c.xwd" || true
    fi
    before=$(cputicks)
    tb=$(threadtimes)
    if [ -n "${IDLE_SHARE_STRACE:-}" ]; then
        # The system calls of the main thread over the measured seconds.
        timeout "$seconds" strace -c -p "$gpid" -o "$IDLE_SHARE_STRACE.$c" 2>/dev/null || true
    elif [ -n "${IDLE_SHARE_PERF:-}" ]; then
        # A profile of the measured seconds, for `perf report -i <file>.<case>`.
        perf record -q -g -p "$gpid" -o "$IDLE_SHARE_PERF.$c" -- sleep "$seconds" 2>/dev/null
    else
        sleep "$seconds"
    fi
    after=$(cputicks)
    ta=$(threadtimes)
    share=$(echo "$before $after" | awk -v hz="$hz" -v s="$seconds" '{ printf "%.2f", ($2 - $1) * 100 / hz / s }')
    threads=$(printf '%s\n--\n%s\n' "$tb" "$ta" | awk -v s="$seconds" '
        $0 == "--" { second = 1; next }
        !second { start[$1] = $3; next }
        { v = ($3 - ($1 in start ? start[$1] : 0)) / 1e7 / s; if (v >= 0.01) printf "%s %.2f  ", $2, v }')
    total=$(printf '%s\n--\n%s\n' "$tb" "$ta" | awk -v s="$seconds" '
        $0 == "--" { second = 1; next }
        !second { start[$1] = $3; next }
        { sum += $3 - ($1 in start ? start[$1] : 0) }
        END { printf "%.2f", sum / 1e7 / s }')
    printf '%-9s %7s %7s  %s\n' "$c" "$share" "$total" "$threads"
    stop
done
