#!/bin/sh
# Builds the Debian package of a build folder into a scratch folder, checks its file list, control
# fields and stripped program, runs lintian, then unpacks it (dpkg -x) and starts the unpacked game
# on a virtual X server with a scratch XDG_DATA_HOME: the name screen must come up, a quit game
# must write its score file there, and the sounds and music must be read from the unpacked data
# folder without a copy.
#   package_test.sh BUILD_DIR SOURCE_DIR VERSION DATA_DIR
# DATA_DIR is the data folder the build was made for (/usr/share/games/kelvane for `make package`).
set -eu
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
version=$3
built_data=$4
scratch=$(mktemp -d /tmp/kelvane-package-XXXXXX)
trap 'rm -rf "$scratch"' EXIT
failures=0
passes=0

check() {  # check DESCRIPTION COMMAND...
    what=$1
    shift
    if "$@"; then
        passes=$((passes + 1))
    else
        echo "FAILED: $what"
        failures=$((failures + 1))
    fi
}

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    echo "FAILED: cpack"
    exit 1
fi
deb="$scratch/out/kelvane_${version}_amd64.deb"
check "package kelvane_${version}_amd64.deb" test -f "$deb"
test -f "$deb" || exit 1

# ---- control fields ----
field() { dpkg-deb -f "$deb" "$1"; }
check "Package" test "$(field Package)" = kelvane
check "Version" test "$(field Version)" = "$version"
check "Architecture" test "$(field Architecture)" = amd64
check "Section" test "$(field Section)" = games
check "Maintainer" sh -c "dpkg-deb -f '$deb' Maintainer | grep -q '^Kelvane developers <.*@.*>$'"
depends=$(field Depends)
for needed in "libc6 (" "libsdl2-2.0-0 (" "libsdl2-mixer-2.0-0 (" "libsdl2-ttf-2.0-0 (" \
    "libfluidsynth3 (" "libfontconfig1 (" "fonts-liberation | fonts-liberation2" \
    "timgm6mb-soundfont | sf2-soundfont-gm"; do
    check "Depends has $needed" sh -c "printf '%s' '$depends' | grep -qF '$needed'"
done
check "a summary and a description" test "$(field Description | wc -l)" -ge 3

# ---- the files ----
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort >"$scratch/files"
sort >"$scratch/expected" <<'LIST'
./usr/games/kelvane
./usr/lib/games/kelvane/kelvane
./usr/share/applications/org.kelvane.Kelvane.desktop
./usr/share/doc/kelvane/changelog.gz
./usr/share/doc/kelvane/copyright
./usr/share/games/kelvane/1.MID
./usr/share/games/kelvane/2.MID
./usr/share/games/kelvane/5.MID
./usr/share/games/kelvane/8.MID
./usr/share/games/kelvane/A.MID
./usr/share/games/kelvane/BNEW.MID
./usr/share/games/kelvane/plyagain.wav
./usr/share/games/kelvane/pop.wav
./usr/share/games/kelvane/squish.wav
./usr/share/games/kelvane/top10.wav
./usr/share/games/kelvane/topscore.wav
./usr/share/games/kelvane/tryagain.wav
./usr/share/games/kelvane/waytogo.wav
./usr/share/icons/hicolor/128x128/apps/kelvane.png
./usr/share/icons/hicolor/16x16/apps/kelvane.png
./usr/share/icons/hicolor/256x256/apps/kelvane.png
./usr/share/icons/hicolor/32x32/apps/kelvane.png
./usr/share/icons/hicolor/48x48/apps/kelvane.png
./usr/share/icons/hicolor/64x64/apps/kelvane.png
./usr/share/icons/hicolor/scalable/apps/kelvane.svg
./usr/share/man/man6/kelvane.6.gz
./usr/share/metainfo/org.kelvane.Kelvane.metainfo.xml
LIST
if ! cmp -s "$scratch/expected" "$scratch/files"; then
    diff "$scratch/expected" "$scratch/files" || true
    check "the package holds exactly the game's files" false
else
    check "the package holds exactly the game's files" true
fi
check "every file belongs to root" sh -c \
    "dpkg-deb -c '$deb' | awk '\$2 != \"root/root\" { bad = 1 } END { exit bad }'"

# ---- lintian: no error (warnings are listed for the reader) ----
if lintian --fail-on error "$deb" >"$scratch/lintian.log" 2>/dev/null; then status=0; else status=$?; fi
cat "$scratch/lintian.log"
check "lintian reports no error" test "$status" -eq 0

# ---- unpacked ----
root="$scratch/root"
dpkg -x "$deb" "$root"
check "the program is stripped" sh -c "file -b '$root/usr/lib/games/kelvane/kelvane' | grep -q ', stripped'"
check "the manual page names the data folder the program was built for" sh -c \
    "gzip -dc '$root/usr/share/man/man6/kelvane.6.gz' | grep -qF '$built_data/'"
check "which is the program's" grep -qF "$built_data" "$build/kelvane"
check "the desktop entry starts /usr/games/kelvane" \
    grep -qx "Exec=/usr/games/kelvane" "$root/usr/share/applications/org.kelvane.Kelvane.desktop"
if command -v desktop-file-validate >/dev/null; then
    check "the desktop entry is valid" \
        desktop-file-validate "$root/usr/share/applications/org.kelvane.Kelvane.desktop"
fi
check "the metainfo is valid" \
    appstreamcli validate --no-net "$root/usr/share/metainfo/org.kelvane.Kelvane.metainfo.xml"

# ---- the unpacked game, started as the menu would, on a virtual X server ----
mkdir -p "$scratch/xdg"
if "$source/tests/support/with_x_server.sh" 1024x768 sh "$source/tests/package/first_game.sh" \
    "$root/usr/games/kelvane" "$scratch/xdg" "$scratch/trace" >"$scratch/game.log" 2>&1; then
    status=0
else
    status=$?
fi
cat "$scratch/game.log"
check "the unpacked game showed its name screen and quit a game" test "$status" -eq 0
data="$scratch/xdg/kelvane"
check "the score file is in the player's data folder" \
    test "$(wc -l <"$data/p41score.esy" 2>/dev/null || echo 0)" -eq 10
check "no sound or song was copied there" \
    test -z "$(find "$data" \( -name '*.wav' -o -name '*.MID' \) -print)"
# The files the game opened, with the unpacked tree's prefix. A successful open returns a file
# number; a failed one -1.
unpacked_data="$root/usr/games/../share/games/kelvane"
for file in squish.wav pop.wav; do
    check "$file read from the unpacked data folder" \
        grep -qE "\"$unpacked_data/$file\", O_RDONLY[|A-Z_]*\\) = [0-9]" "$scratch/trace"
done
check "a song read from the unpacked data folder" \
    grep -qE "\"$unpacked_data/[A-Z0-9]+\\.MID\", O_RDONLY[|A-Z_]*\\) = [0-9]" "$scratch/trace"
check "no installed sound opened from anywhere else" \
    sh -c "! grep -E '\.(wav|MID)\"' '$scratch/trace' | grep -v -F '$unpacked_data/' | grep -q ' = [0-9]'"

echo "$passes passed, $failures failed"
test "$failures" -eq 0
