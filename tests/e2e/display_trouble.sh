#!/bin/sh
# The real program without a usable display: with DISPLAY unset or naming no server it must not
# fall back to an invisible driver and wait for ever, but say so and end with status 1; when the
# X server it runs on goes away, it ends with a message and status 1 (not an abort), leaving the
# score files whole.
# Usage: display_trouble.sh <kelvane executable> <assets folder>
set -u
game=$1
assets=$2
work=$(mktemp -d)
xvfb=""
pid=""
cleanup() {
    if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null || true; fi
    if [ -n "$xvfb" ]; then kill -9 "$xvfb" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
cp "$assets"/* "$work"/
cd "$work"
failed=0

# A guard against the old behaviour: a run that waits for ever is ended after 20 seconds.
no_display() {
    what=$1
    shift
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$@" \
        timeout 20 "$game" >out.txt 2>err.txt
    status=$?
    if [ "$status" -ne 1 ] || ! grep -q "no display to show the game on" err.txt; then
        echo "display_trouble: $what: status $status, said: $(cat err.txt)" >&2
        failed=1
    fi
}
no_display "DISPLAY unset" env -u DISPLAY
no_display "DISPLAY naming no server" env DISPLAY=:987654

# The X server goes away under the running game.
fifo=$work/displayfd
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
xvfb=$!
read -r display <"$fifo"
printf 'KID1 700\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\nxxxx 0\r\n' \
    >p41score.esy
cp p41score.esy before.txt
DISPLAY=:$display SDL_AUDIODRIVER=dummy "$game" >out.txt 2>err.txt &
pid=$!
for _ in $(seq 1 100); do
    if DISPLAY=:$display xdotool search --name "Enter your name" >/dev/null 2>&1; then break; fi
    sleep 0.1
done
kill -9 "$xvfb"
xvfb=""
status=0
for _ in $(seq 1 200); do
    if ! kill -0 "$pid" 2>/dev/null; then break; fi
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "display_trouble: the game goes on without its X server" >&2
    failed=1
else
    wait "$pid"
    status=$?
fi
pid=""
if [ "$status" -ne 1 ] || ! grep -q "connection to the display server was lost" err.txt; then
    echo "display_trouble: lost X server: status $status, said: $(cat err.txt)" >&2
    failed=1
fi
if ! cmp -s p41score.esy before.txt || ls -a | grep -q '^\.p41score'; then
    echo "display_trouble: the score file changed" >&2
    failed=1
fi
exit $failed
