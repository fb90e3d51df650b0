#!/bin/sh
# Runs a command on a virtual X server of its own, as xvfb-run -a does, but without its race: the
# server picks a free display itself (-displayfd), so tests that run at the same time never take
# the same one, and the command starts only once the server answers.
# Usage: with_x_server.sh WIDTHxHEIGHT command [arguments...]
# The command finds the display in DISPLAY and the screen size in KELVANE_DESKTOP.
set -eu
size=$1
shift
work=$(mktemp -d)
xvfb=""
cleanup() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
start_server() {
    rm -f "$work/display"
    mkfifo "$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    number=""
    read -r number <"$work/display" || true
    [ -n "$number" ] || return 1
    DISPLAY=":$number"
    export DISPLAY
    for _ in $(seq 1 100); do
        if xdpyinfo >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.05
    done
    return 1
}
tries=0
until start_server; do
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=""
    tries=$((tries + 1))
    if [ "$tries" -ge 3 ]; then
        echo "with_x_server: no X server would start" >&2
        cat "$work/xvfb.log" >&2
        exit 1
    fi
done
export KELVANE_DESKTOP="$size"
status=0
"$@" || status=$?
exit $status
