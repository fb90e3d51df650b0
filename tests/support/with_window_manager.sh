#!/bin/sh
# Runs a command on an X server of its own with a window manager (openbox), as on a desktop.
# Usage: with_window_manager.sh WIDTHxHEIGHT command [arguments...]
# The command finds the desktop size in KELVANE_DESKTOP (WIDTHxHEIGHT) and the display in DISPLAY.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${KELVANE_ON_X_SERVER:-}" ]; then
    KELVANE_ON_X_SERVER=1 exec "$here/with_x_server.sh" "$1" "$0" "$@"
fi
shift
work=$(mktemp -d)
wm=""
cleanup() {
    if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM
# openbox with its default theme, and no session of the machine's user; started again once if it
# does not come up.
for attempt in 1 2; do
    HOME="$work" XDG_CONFIG_HOME="$work" openbox >"$work/openbox.log" 2>&1 &
    wm=$!
    for _ in $(seq 1 100); do
        if wmctrl -m >/dev/null 2>&1; then
            break 2
        fi
        sleep 0.05
    done
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    wm=""
done
if ! wmctrl -m >/dev/null 2>&1; then
    echo "with_window_manager: openbox did not start" >&2
    cat "$work/openbox.log" >&2
    exit 1
fi
status=0
"$@" || status=$?
exit $status
