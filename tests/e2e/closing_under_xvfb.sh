#!/bin/sh
# The real program on an X server of its own with a window manager (openbox): the close button,
# Alt+F4 and the ending signals end it within a second from every screen, dialogs and boxes
# included, with exit status 0; the system keys (Alt, F10, Alt+letter) reach neither the game nor
# its dialogs.
# Usage: closing_under_xvfb.sh <kelvane executable> <assets folder> <window_pixels>
#        (run on an X server of its own, tests/support/with_x_server.sh)
set -eu
game=$1
assets=$2
pixels=$3
work=$(mktemp -d)
pid=""
wm=""
cleanup() {
    if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null || true; fi
    if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
cp "$assets"/* "$work"/
cd "$work"

fail() {
    echo "closing: $*" >&2
    exit 1
}
. "$(dirname "$0")/../support/await_window.sh"

# Openbox without key bindings of its own: Alt+F4 and Alt+Space reach the window, as on a desktop
# whose manager leaves them to it (the close button stays the manager's).
cat >openbox.xml <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <keyboard></keyboard>
</openbox_config>
XML
openbox --sm-disable --config-file "$work/openbox.xml" >/dev/null 2>&1 &
wm=$!
for _ in $(seq 1 100); do
    wmctrl -m >/dev/null 2>&1 && break
    sleep 0.1
done
wmctrl -m >/dev/null 2>&1 || fail "openbox did not start"

start_game() {
    SDL_AUDIODRIVER=dummy "$game" >game.log 2>&1 &
    pid=$!
}

now_ms() {
    echo $(($(date +%s%N) / 1000000))
}

# Waits for the game to end after $t (the moment of the request, in ms) and expects the exit
# status 0. The game ends within a second (it takes 110-400 ms on an idle machine, printed below);
# the test allows ten, as a machine running other builds and tests at several times its core count
# can stretch the end past three, while a close or signal that is dropped still fails it.
expect_end() {
    what=$1
    since=$t
    while kill -0 "$pid" 2>/dev/null; do
        if [ $(($(now_ms) - since)) -gt 10000 ]; then
            fail "$what: still running after ten seconds"
        fi
        sleep 0.02
    done
    status=0
    wait "$pid" || status=$?
    pid=""
    took=$(($(now_ms) - since))
    [ "$status" -eq 0 ] || fail "$what: exit status $status"
    echo "closing: $what ended in $took ms"
}

to_difficulty() {
    await_title "Kelvane 1.1 - Enter your name."
    xdotool type --delay 60 "CLOSE1"
    xdotool key Return
    await_title "Kelvane - Choose the difficulty level."
}

to_quit_question() {
    to_difficulty
    xdotool key Return
    await_title "Kelvane"
    xdotool type q
    await_still
}

# The close button (the window manager's close) with the name dialog open.
start_game
await_title "Kelvane 1.1 - Enter your name."
t=$(now_ms)
wmctrl -c "Kelvane 1.1 - Enter your name."
expect_end "close button in the name dialog"

# Alt+F4 in the difficulty dialog.
start_game
to_difficulty
t=$(now_ms)
xdotool key alt+F4
expect_end "Alt+F4 in the difficulty dialog"

# Alt+F4 under the quit question.
start_game
to_quit_question
t=$(now_ms)
xdotool key alt+F4
expect_end "Alt+F4 under the quit question"

# The ending signals: in the name dialog, the difficulty dialog and under the quit question.
for signal in TERM INT HUP; do
    start_game
    case $signal in
        TERM) await_title "Kelvane 1.1 - Enter your name." ;;
        INT) to_difficulty ;;
        HUP) to_quit_question ;;
    esac
    t=$(now_ms)
    kill -s "$signal" "$pid"
    expect_end "SIG$signal"
done

# System keys: Alt+C types nothing into the name box (the box looks as with ZED typed), Alt+Space
# and F10 press no button, Alt+Q opens no quit question, Alt on the hall of fame stays there.
start_game
await_title "Kelvane 1.1 - Enter your name."
# The box with ZED is taken once it has stood still for 1.5 s (a slow game may still be typing);
# the second typing may take as long as it needs to show the same.
xdotool type --delay 60 "ZED"
await_still 0 0 1024 749 10
typed=$("$pixels" "$window" digest 0 0 1024 749)
xdotool key BackSpace BackSpace BackSpace
xdotool type --delay 60 "ZE"
xdotool key alt+c
xdotool type --delay 60 "D"
await_digest 0 0 1024 749 "$typed" || fail "Alt+C typed into the name box"
xdotool key Return
await_title "Kelvane - Choose the difficulty level."
# The focus starts on OK: Alt+Space and F10 must not press it.
xdotool key alt+space
xdotool key F10
sleep 0.5
xdotool search --name "^Kelvane - Choose the difficulty level.\$" >/dev/null ||
    fail "Alt+Space or F10 pressed a button of the difficulty dialog"
xdotool key Return
await_title "Kelvane"
# The quit question would cover the middle of the play field with its grey box. (The new level's
# first settle may still be removing lines when the title shows: await_title waits it out.)
before=$("$pixels" "$window" digest 412 300 200 100)
xdotool key alt+q
sleep 0.5
after=$("$pixels" "$window" digest 412 300 200 100)
[ "$before" = "$after" ] || fail "Alt+Q opened the quit question"
xdotool type q
sleep 0.5
xdotool key y
hall="How well did you do[?]    Hit the 'D' key to clear the bottom 5 scores"  # a pattern
# The heading flashes; the rows, which appear one by one, are watched below it.
await_title "$hall" moving
await_still 0 400 1024 349
xdotool key alt
sleep 0.5
xdotool search --name "^$hall\$" >/dev/null || fail "Alt left the hall of fame"
t=$(now_ms)
wmctrl -c "How well did you do?"
expect_end "close button on the hall of fame"
echo "closing: all cases passed"
