#!/bin/sh
# The real program ends a game while another process holds the lock of its folder and never lets
# go (a second copy that hangs): the hall of fame still comes, and an ending signal during the wait
# ends the program at once, with exit status 0 and a whole score file.
# Usage: lock_wait_under_xvfb.sh <kelvane executable> <assets folder>
#        (run on an X server of its own, tests/support/with_x_server.sh)
set -eu
game=$1
assets=$2
work=$(mktemp -d)
pid=""
holder=""
cleanup() {
    if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null || true; fi
    if [ -n "$holder" ]; then kill -9 "$holder" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
cp "$assets"/* "$work"/
cd "$work"

fail() {
    echo "lock wait: $*" >&2
    [ -f game.log ] && sed 's/^/  game: /' game.log >&2
    exit 1
}

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# The stalled copy: takes the folder's lock and keeps it (the lock lives in the sleep's descriptor).
( exec 9<"$work" && flock 9 && : >"$work/locked" && exec sleep 600 ) &
holder=$!
for _ in $(seq 1 100); do
    [ -e locked ] && break
    sleep 0.05
done
[ -e locked ] || fail "the stalled copy did not take the lock"
rm locked

start_game() {
    SDL_AUDIODRIVER=dummy "$game" >game.log 2>&1 &
    pid=$!
}

await_title() {
    for _ in $(seq 1 150); do
        window=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1 || true)
        if [ -n "$window" ]; then
            xdotool windowactivate --sync "$window" 2>/dev/null ||
                xdotool windowfocus "$window" 2>/dev/null || true
            sleep 0.4  # past the input guard of the screen just entered
            return 0
        fi
        sleep 0.1
    done
    fail "no window titled '$1'"
}

# Plays to the quit question and answers it: the game ends (with 0 points) and is recorded.
quit_a_game() {
    await_title "Kelvane 1.1 - Enter your name."
    xdotool type --delay 60 "LOCK1"
    xdotool key Return
    await_title "Kelvane - Choose the difficulty level."
    xdotool key Return
    await_title "Kelvane"
    xdotool type q
    sleep 0.5
    xdotool key y
}

placeholders=$(printf 'xxxx 0\r\n%.0s' 1 2 3 4 5 6 7 8 9 10)
hall="How well did you do[?]    Hit the 'D' key to clear the bottom 5 scores"  # a pattern

# Without a signal the game goes on to the hall of fame after its second of waiting.
start_game
quit_a_game
t=$(now_ms)
await_title "$hall"
echo "lock wait: hall of fame $(($(now_ms) - t)) ms after the quit, the lock still held"
[ "$(cat p41score.esy)" = "$placeholders" ] || fail "the score file is not the table of the game"
kill -TERM "$pid"
wait "$pid" || fail "exit status $? after SIGTERM on the hall of fame"
pid=""
rm p41score.esy

# SIGTERM while the game waits: it ends within a second (three allowed on a busy machine, as for
# every other close), records the game, and leaves no temporary file.
start_game
quit_a_game
sleep 0.2
t=$(now_ms)
kill -TERM "$pid"
while kill -0 "$pid" 2>/dev/null; do
    [ $(($(now_ms) - t)) -le 3000 ] || fail "still running three seconds after SIGTERM"
    sleep 0.02
done
status=0
wait "$pid" || status=$?
pid=""
echo "lock wait: SIGTERM during the wait ended the game in $(($(now_ms) - t)) ms"
[ "$status" -eq 0 ] || fail "exit status $status after SIGTERM during the wait"
[ "$(cat p41score.esy)" = "$placeholders" ] || fail "the score file is not whole"
[ -z "$(ls -A | grep '^\.p41score')" ] || fail "a temporary file was left behind"
kill -0 "$holder" 2>/dev/null || fail "the stalled copy is gone; the test proved nothing"
echo "lock wait: all cases passed"
