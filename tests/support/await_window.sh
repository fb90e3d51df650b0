# Waiting for the real window's state in the shell tests under Xvfb, sourced by them. A test sets
# `pixels` (the window_pixels program) before it calls these; await_title sets `window`.
# They wait for what the game shows, never for a fixed time, so that a machine busy with other
# builds and tests slows them down but does not fail them.

await_fail() {
    echo "$(basename "$0" .sh): $*" >&2
    exit 1
}

# Waits until the window's picture in the area $1 $2 $3 $4 (x y width height; the top-left
# 1024 x 749 by default) has stayed the same for $5 further readings 0.15 s apart (3 by default):
# the screen drawn, with its dialog or box, and the input guard of the screen just entered long
# past.
await_still() {
    last=""
    same=0
    unread=0
    for _ in $(seq 1 300); do
        now=$("$pixels" "$window" digest "${1:-0}" "${2:-0}" "${3:-1024}" "${4:-749}" 2>/dev/null ||
            true)
        [ -n "$now" ] || unread=$((unread + 1))
        if [ -n "$now" ] && [ "$now" = "$last" ]; then
            same=$((same + 1))
            [ "$same" -ge "${5:-3}" ] && return 0
        else
            same=0
        fi
        last=$now
        sleep 0.15
    done
    # What the failure was, for whoever reads the log: a picture that moved, or a window gone.
    running="the game still runs"
    [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null && running="the game has ended"
    await_fail "await_still ${*:-(the whole window)}: the picture kept changing or could not be" \
        "read ($unread of 300 readings of window $window unreadable, $running; windows: $(xdotool search --name . getwindowname %@ 2>/dev/null | tr '\n' '|'))"
}

# Waits until the area $1 $2 $3 $4 no longer shows the digest $5 (what it showed before an input),
# at most 30 s.
await_change() {
    for _ in $(seq 1 200); do
        now=$("$pixels" "$window" digest "$1" "$2" "$3" "$4" 2>/dev/null || true)
        [ -n "$now" ] && [ "$now" != "$5" ] && return 0
        sleep 0.15
    done
    return 1
}

# Waits until the area $1 $2 $3 $4 shows the digest $5, at most 30 s.
await_digest() {
    for _ in $(seq 1 200); do
        now=$("$pixels" "$window" digest "$1" "$2" "$3" "$4" 2>/dev/null || true)
        [ "$now" = "$5" ] && return 0
        sleep 0.15
    done
    return 1
}

# Waits until the window's title is $1, gives it the keyboard, then waits until what the screen
# opens (a dialog, a box) is drawn and still ($2: "moving" for a screen that never stands still).
await_title() {
    for _ in $(seq 1 150); do
        window=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1 || true)
        if [ -n "$window" ]; then
            xdotool windowactivate --sync "$window" 2>/dev/null ||
                xdotool windowfocus --sync "$window" 2>/dev/null ||
                xdotool windowfocus "$window" 2>/dev/null || true
            [ "${2:-}" = moving ] || await_still
            return 0
        fi
        sleep 0.1
    done
    await_fail "no window titled '$1'"
}
