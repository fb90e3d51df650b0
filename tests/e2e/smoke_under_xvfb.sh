#!/bin/sh
# One run of the real program on an X server of its own: types a name, starts an Easy game,
# quits it and expects the Easy score file to have been written.
# Usage: smoke_under_xvfb.sh <kelvane executable> <assets folder>   (run inside xvfb-run)
set -eu
game=$1
assets=$2
work=$(mktemp -d)
pid=""
cleanup() {
    if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
cp "$assets"/* "$work"/
cd "$work"

# No sound card is needed for this run.
SDL_AUDIODRIVER=dummy "$game" &
pid=$!

# Waits until the window's title is $1, then gives it the keyboard.
await_title() {
    for _ in $(seq 1 100); do
        window=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1 || true)
        if [ -n "$window" ]; then
            xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
            sleep 0.3  # past the input guard of the screen just entered
            return 0
        fi
        sleep 0.1
    done
    echo "smoke: no window titled '$1'" >&2
    return 1
}

await_title "Kelvane 1.1 - Enter your name."
xdotool type --delay 60 "SMOKE1"
xdotool key Return
await_title "Kelvane - Choose the difficulty level."
xdotool key Return  # OK, with Easy checked
await_title "Kelvane"
xdotool type q
sleep 0.5
xdotool key y  # "REALLY WANT TO QUIT ?"
for _ in $(seq 1 100); do
    if [ -s p41score.esy ]; then
        lines=$(wc -l < p41score.esy)
        if [ "$lines" -eq 10 ]; then
            echo "smoke: p41score.esy written"
            exit 0
        fi
    fi
    sleep 0.1
done
echo "smoke: p41score.esy was not written" >&2
exit 1
