#!/bin/sh
# Installs the build into a staging folder (DESTDIR), checks that every file is where a desktop
# looks for it, then starts the installed launcher with a stand-in for the game that reports where
# it ran and with what files.
#   install_test.sh BUILD_DIR SOURCE_DIR
set -eu
build=$1
source=$2
stage=$(mktemp -d /tmp/kelvane-install-XXXXXX)
trap 'rm -rf "$stage"' EXIT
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

DESTDIR="$stage/root" cmake --install "$build" --prefix /usr >"$stage/install.log"
prefix="$stage/root/usr"

# ---- the installed tree ----
check "launcher in bin/ and executable" test -x "$prefix/bin/kelvane"
check "game in libexec/kelvane/" test -x "$prefix/libexec/kelvane/kelvane"
check "game is the built program" cmp -s "$build/kelvane" "$prefix/libexec/kelvane/kelvane"
for asset in squish.wav pop.wav topscore.wav top10.wav waytogo.wav tryagain.wav plyagain.wav \
    A.MID 2.MID BNEW.MID 8.MID 1.MID 5.MID; do
    check "asset $asset" cmp -s "$source/assets/$asset" "$prefix/share/kelvane/$asset"
done
check "no score file shipped" sh -c "! ls '$prefix/share/kelvane' | grep -q p41score"
desktop="$prefix/share/applications/kelvane.desktop"
check "desktop entry" test -f "$desktop"
check "desktop entry runs the launcher" grep -qx "Exec=kelvane" "$desktop"
check "desktop entry names the icon" grep -qx "Icon=kelvane" "$desktop"
if command -v desktop-file-validate >/dev/null; then
    check "desktop entry is valid" desktop-file-validate "$desktop"
fi
icon="$prefix/share/icons/hicolor/32x32/apps/kelvane.png"
check "icon installed" test -f "$icon"
# A PNG signature, then an IHDR of 32 x 32.
check "icon is a 32x32 PNG" sh -c \
    "od -An -tx1 -N24 '$icon' | tr -d ' \n' | grep -q '^89504e470d0a1a0a0000000d4948445200000020' &&
     od -An -tx1 -j20 -N4 '$icon' | tr -d ' \n' | grep -qx '00000020'"

# ---- first start, with a stand-in for the game ----
cat >"$prefix/libexec/kelvane/kelvane" <<'STUB'
#!/bin/sh
{ pwd; echo "args:$*"; ls; } >"$KELVANE_STUB_REPORT"
echo "a game was played" >>p41score.esy
STUB
chmod +x "$prefix/libexec/kelvane/kelvane"
export KELVANE_STUB_REPORT="$stage/report"

data="$stage/xdg/kelvane"
XDG_DATA_HOME="$stage/xdg" "$prefix/bin/kelvane" one two
check "game ran in the data folder" test "$(head -n1 "$stage/report")" = "$data"
check "arguments reach the game" grep -qx "args:one two" "$stage/report"
check "assets copied on first start" cmp -s "$source/assets/BNEW.MID" "$data/BNEW.MID"
check "all 13 assets there when the game ran" test "$(grep -c -e '\.wav$' -e '\.MID$' "$stage/report")" -eq 13

# A second start keeps the score file and a sound the player replaced, and restores a lost one.
echo "KID1 735" >"$data/p41score.med"
echo "my own squish" >"$data/squish.wav"
rm "$data/pop.wav"
XDG_DATA_HOME="$stage/xdg" "$prefix/bin/kelvane"
check "score file kept" grep -qx "KID1 735" "$data/p41score.med"
check "the game's own score file grows" test "$(grep -c 'a game was played' "$data/p41score.esy")" -eq 2
check "a replaced sound is kept" grep -qx "my own squish" "$data/squish.wav"
check "a lost sound is restored" cmp -s "$source/assets/pop.wav" "$data/pop.wav"

# Without XDG_DATA_HOME (or with a relative one) the folder is ~/.local/share/kelvane.
mkdir -p "$stage/home"
env -u XDG_DATA_HOME HOME="$stage/home" "$prefix/bin/kelvane"
check "default data folder" test "$(head -n1 "$stage/report")" = "$stage/home/.local/share/kelvane"
XDG_DATA_HOME="relative/path" HOME="$stage/home" "$prefix/bin/kelvane"
check "a relative XDG_DATA_HOME is ignored" \
    test "$(head -n1 "$stage/report")" = "$stage/home/.local/share/kelvane"

# A data folder that cannot be made is a clear error, not a game in the wrong place.
touch "$stage/blocker"
rm -f "$stage/report"
if XDG_DATA_HOME="$stage/blocker" "$prefix/bin/kelvane" 2>"$stage/err"; then status=0; else status=$?; fi
check "unusable data folder fails" test "$status" -ne 0
check "and says why" grep -q "cannot create the data folder" "$stage/err"
check "and does not start the game" test ! -e "$stage/report"

# The launcher still works when started through a symbolic link (as from a desktop's PATH).
ln -s "$prefix/bin/kelvane" "$stage/link"
XDG_DATA_HOME="$stage/xdg" "$stage/link"
check "launcher through a link" test "$(head -n1 "$stage/report")" = "$data"

echo "$passes passed, $failures failed"
test "$failures" -eq 0
