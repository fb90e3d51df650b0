#!/bin/sh
# Processor time of an idle game window over 10 seconds, from /proc, under a virtual X server.
# Goal: at most 0.5 % of one core. Usage: bench/idle_cpu.sh [build directory]
set -eu
build=${1:-build}
program="$build/bench/idle_window"
[ -x "$program" ] || { echo "build it first: make bench" >&2; exit 1; }
export SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 1280x1024x24" "$program" 16 &
runner=$!
# The window's process, not the xvfb-run shell.
pid=""
for _ in $(seq 50); do
    pid=$(pgrep -n -x idle_window || true)
    [ -n "$pid" ] && break
    sleep 0.1
done
[ -n "$pid" ] || { echo "idle window did not start" >&2; exit 1; }
sleep 2  # start-up is not idle time
# User and system clock ticks of the process (fields 14 and 15 of its stat line).
cputicks() { awk '{ print $14, $15 }' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(cputicks)
sleep 10
after=$(cputicks)
wait "$runner" || true
echo "$before $after" | awk -v hz="$hz" '{
    user = ($3 - $1) * 100 / hz / 10; sys = ($4 - $2) * 100 / hz / 10
    printf "idle window: %.2f %% of one core over 10 s (user %.2f %%, system %.2f %%; goal: at most 0.5 %%)\n", user + sys, user, sys
}'
