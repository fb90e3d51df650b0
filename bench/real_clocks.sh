#!/bin/sh
# The game's clocks on the real window under a virtual X server of its own (SDL's dummy audio
# driver, the songs and effects beside it): bench/real_clocks.cpp prints the figures.
#   real_clocks.sh BUILD_DIR SOURCE_DIR
set -eu
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d /tmp/kelvane-clocks-XXXXXX)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -br -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
cp "$source"/assets/* "$work/"
cd "$work"
DISPLAY=:$(cat "$work/display") SDL_AUDIODRIVER=dummy "$build/bench/real_clocks"
