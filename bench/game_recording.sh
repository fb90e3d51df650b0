#!/bin/sh
# Records what a player hears during a real game: the game on a virtual X server of its own with
# SDL's disk driver (real time), music on, driven by xdotool through the name and difficulty
# dialogs, a minute of clicks on the field (swaps, squish effects), quitting into the hall of fame
# (pops and voices) and playing again, for about SECONDS. Prints the samples at full scale and
# sox's figures of the recording.
#   game_recording.sh GAME SOURCE_DIR [SECONDS]
set -eu
game=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source=$(cd "$2" && pwd)
seconds=${3:-90}
work=$(mktemp -d)
xpid=""
gpid=""
stop() {
    [ -n "$gpid" ] && kill "$gpid" 2>/dev/null && wait "$gpid" 2>/dev/null || true
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null || true
    rm -rf "$work"
}
trap stop EXIT INT TERM
cp "$source"/assets/* "$work"/
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$work/display" 2>/dev/null &
xpid=$!
for _ in $(seq 1 50); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(cat "$work/display")"
export DISPLAY
(cd "$work" && SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw" exec "$game") \
    >/dev/null 2>&1 &
gpid=$!

await_title() {
    for _ in $(seq 1 150); do
        window=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1 || true)
        if [ -n "$window" ]; then
            xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
            sleep 0.4
            return 0
        fi
        sleep 0.1
    done
    echo "game_recording: no window titled '$1'" >&2
    return 1
}

start=$(date +%s)
await_title "Kelvane 1.1 - Enter your name."
xdotool type --delay 60 "REC1"
xdotool key Return
while [ $(($(date +%s) - start)) -lt "$seconds" ]; do
    await_title "Kelvane - Choose the difficulty level."
    xdotool key Return
    await_title "Kelvane"
    # Clicks over the middle of the window, where the field lies.
    i=0
    while [ $i -lt 60 ] && [ $(($(date +%s) - start)) -lt "$seconds" ]; do
        x=$((380 + (i * 37) % 520))
        y=$((180 + (i * 53) % 500))
        xdotool mousemove --window "$window" $x $y click 1
        sleep 0.35
        i=$((i + 1))
    done
    xdotool type q
    sleep 0.5
    xdotool key y
    await_title "How well did you do.*" || true
    sleep 6  # the rows with their pops, the voice
    xdotool key space
    sleep 2
    xdotool key y  # play again
done
kill "$gpid" 2>/dev/null && wait "$gpid" 2>/dev/null || true
gpid=""
/usr/bin/python3 - "$work/out.raw" <<'PY'
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
full = sum(1 for s in samples if s >= 32767 or s <= -32767)
print(f"{len(samples) / 2 / 22050:.1f} s recorded, peak {max(map(abs, samples))}, "
      f"{full} samples at full scale")
PY
sox -t raw -r 22050 -e signed -b 16 -c 2 "$work/out.raw" -n stats 2>&1 |
    grep -E '^(Pk lev dB|RMS lev dB|RMS Pk dB)' | sed 's/^/    /'
