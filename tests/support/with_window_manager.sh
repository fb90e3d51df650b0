#!/bin/sh
# Runs a command on an X server of its own with a window manager (openbox), as on a desktop.
# Usage: with_window_manager.sh WIDTHxHEIGHT command [arguments...]
# The command finds the desktop size in KELVANE_DESKTOP (WIDTHxHEIGHT) and the display in DISPLAY.
set -eu
size=$1
shift
work=$(mktemp -d)
xvfb=""
wm=""
cleanup() {
    if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; fi
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
# The server picks a free display and writes its number to the pipe.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r number <"$work/display"
export DISPLAY=":$number"
export KELVANE_DESKTOP="$size"
# openbox with its default theme, and no session of the machine's user
HOME="$work" XDG_CONFIG_HOME="$work" openbox >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 1 100); do
    if wmctrl -m >/dev/null 2>&1; then
        break
    fi
    sleep 0.05
done
if ! wmctrl -m >/dev/null 2>&1; then
    echo "with_window_manager: openbox did not start" >&2
    cat "$work/openbox.log" >&2
    exit 1
fi
status=0
"$@" || status=$?
exit $status
