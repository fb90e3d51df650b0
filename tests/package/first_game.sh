#!/bin/sh
# Starts an unpacked game's launcher on an X server of its own, as the desktop's menu would:
# waits for the name screen, types a name, starts an Easy game and quits it, then waits for the
# score file. The launcher and the game run under strace, whose record of opened files goes to
# TRACE.
#   first_game.sh LAUNCHER XDG_DATA_HOME TRACE
set -eu
launcher=$1
xdg=$2
trace=$3
pid=""
# The game is asked to end with SIGTERM, and made to after five seconds; strace, its parent,
# then ends with it.
cleanup() {
    if [ -n "$pid" ]; then
        children=$(pgrep -P "$pid" || true)
        for child in $children; do kill "$child" 2>/dev/null || true; done
        for _ in $(seq 1 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        for child in $children; do kill -9 "$child" 2>/dev/null || true; done
        wait "$pid" 2>/dev/null || true
    fi
}
trap cleanup EXIT

# No sound card is needed; the sounds and songs are still opened and read.
env -u KELVANE_DATA_DIR XDG_DATA_HOME="$xdg" SDL_AUDIODRIVER=dummy PATH=/usr/bin:/bin \
    strace -f -qq -e trace=open,openat -o "$trace" "$launcher" &
pid=$!

# Waits until a window's title is $1, then gives it the keyboard.
await_title() {
    for _ in $(seq 1 150); do
        window=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1 || true)
        if [ -n "$window" ]; then
            xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
            sleep 0.3  # past the input guard of the screen just entered
            return 0
        fi
        sleep 0.1
    done
    echo "first game: no window titled '$1'" >&2
    return 1
}

await_title "Kelvane 1.1 - Enter your name."
echo "first game: the name screen is up"
xdotool type --delay 60 "DEBIAN1"
xdotool key Return
await_title "Kelvane - Choose the difficulty level."
xdotool key Return  # OK, with Easy checked
await_title "Kelvane"
xdotool type q
sleep 0.5
xdotool key y  # "REALLY WANT TO QUIT ?"
for _ in $(seq 1 100); do
    if [ -s "$xdg/kelvane/p41score.esy" ] && [ "$(wc -l <"$xdg/kelvane/p41score.esy")" -eq 10 ]; then
        echo "first game: p41score.esy written"
        exit 0
    fi
    sleep 0.1
done
echo "first game: p41score.esy was not written" >&2
exit 1
