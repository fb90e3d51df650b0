#!/bin/sh
# One run of the real program on an X server of its own: types a name, starts an Easy game, makes
# one swap with the mouse (the score in the status bar must change), quits the game and expects
# the Easy score file to have been written.
# Usage: smoke_under_xvfb.sh <kelvane executable> <assets folder> <window_pixels>
#        (run on an X server of its own with a 1024x768 screen)
set -eu
game=$1
assets=$2
pixels=$3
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

. "$(dirname "$0")/../support/await_window.sh"

await_title "Kelvane 1.1 - Enter your name."
xdotool type --delay 60 "SMOKE1"
xdotool key Return
await_title "Kelvane - Choose the difficulty level."
xdotool key Return  # OK, with Easy checked
await_title "Kelvane"

# The Easy field on a 1024 x 749 client: 74-pixel cells, left 290, top 115; the bottom row's
# centres lie at y 596. The first pair of different colours there is swapped with the mouse.
swapped=""
for column in 0 1 2 3 4; do
    x=$((290 + column * 74 + 37))
    left=$("$pixels" "$window" pixel "$x" 596)
    right=$("$pixels" "$window" pixel $((x + 74)) 596)
    if [ "$left" != "$right" ]; then
        xdotool mousemove --window "$window" "$x" 596
        await_still
        before=$("$pixels" "$window" digest 142 2 58 16)
        xdotool click 1
        if ! await_change 142 2 58 16 "$before"; then
            echo "smoke: the swap did not change the score" >&2
            exit 1
        fi
        swapped=yes
        break
    fi
done
if [ -z "$swapped" ]; then
    echo "smoke: no pair of different colours in the bottom row" >&2
    exit 1
fi
echo "smoke: swapped with the mouse"
# Should the swap have ended the game, Return answers its box and the hall of fame follows.
await_still
xdotool key Return
await_still 0 400 1024 349
if xdotool search --name "^Kelvane\$" >/dev/null 2>&1; then
    xdotool type q
    await_still
    xdotool key y  # "REALLY WANT TO QUIT ?"
fi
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
