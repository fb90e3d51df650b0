#!/bin/sh
# Records the game's sounds over each song through SDL's disk driver (bench/mix_recording) and
# prints, per song, the samples at full scale and sox's figures of the recording: the mix, the song
# alone and the sounds alone. Each recording lasts as long as its song (three of each: about 45
# minutes for all six songs); MIX_SECONDS=N records only each song's first N seconds.
#   mix_levels.sh BUILD_DIR SOURCE_DIR [SONG.MID ...]
set -eu
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
songs=${*:-"A.MID 2.MID BNEW.MID 8.MID 1.MID 5.MID"}
for song in $songs; do
    seconds=$(grep -l "FILE = \"$song\"" "$source"/tools/music/*.py |
        xargs sed -n 's/^SECONDS = //p')
    seconds=${MIX_SECONDS:-$seconds}
    for mode in mix music effects; do
        SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw" SDL_DISKAUDIODELAY=0 \
            "$build/bench/mix_recording" "$source/assets/$song" "$seconds" "$source/assets" \
            "$mode" 2>/dev/null >"$work/log"
        grep -v '^start ' "$work/log"
        skip=$(sed -n 's/^start //p' "$work/log")
        sox -t raw -r 22050 -e signed -b 16 -c 2 "$work/out.raw" -n trim "${skip}s" "${seconds}" \
            stats 2>&1 |
            grep -E '^(Pk lev dB|RMS lev dB|RMS Pk dB)' | sed 's/^/    /'
    done
done
