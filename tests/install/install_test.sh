#!/bin/sh
# Installs the build into a staging folder (DESTDIR), checks that every file is where a desktop
# looks for it, then starts the installed launcher with a stand-in for the game that reports where
# it ran, with what files and which data folder.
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
check "launcher in games/ and executable" test -x "$prefix/games/kelvane"
check "program in lib/games/kelvane/" test -x "$prefix/lib/games/kelvane/kelvane"
check "program is the built one" cmp -s "$build/kelvane" "$prefix/lib/games/kelvane/kelvane"
for asset in squish.wav pop.wav topscore.wav top10.wav waytogo.wav tryagain.wav plyagain.wav \
    A.MID 2.MID BNEW.MID 8.MID 1.MID 5.MID; do
    check "asset $asset" cmp -s "$source/assets/$asset" "$prefix/share/games/kelvane/$asset"
done
check "no score file shipped" sh -c "! ls '$prefix/share/games/kelvane' | grep -q p41score"
desktop="$prefix/share/applications/org.kelvane.Kelvane.desktop"
check "desktop entry" test -f "$desktop"
check "desktop entry runs the launcher by its full path" grep -qx "Exec=/usr/games/kelvane" "$desktop"
check "desktop entry names the icon" grep -qx "Icon=kelvane" "$desktop"
check "desktop entry names the window's class" grep -qx "StartupWMClass=org.kelvane.Kelvane" "$desktop"
if command -v desktop-file-validate >/dev/null; then
    check "desktop entry is valid" desktop-file-validate "$desktop"
fi
# Each icon is a PNG (signature, then an IHDR) of its size.
for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/kelvane.png"
    hex=$(printf '%08x' "$size")
    check "icon of $size pixels" sh -c \
        "od -An -tx1 -N24 '$icon' | tr -d ' \n' | grep -qx '89504e470d0a1a0a0000000d49484452${hex}${hex}'"
done
check "scalable icon" grep -q "^<svg " "$prefix/share/icons/hicolor/scalable/apps/kelvane.svg"
metainfo="$prefix/share/metainfo/org.kelvane.Kelvane.metainfo.xml"
check "metainfo installed" test -f "$metainfo"
if command -v appstreamcli >/dev/null; then
    check "metainfo is valid" appstreamcli validate --no-net "$metainfo" >/dev/null
fi
check "manual page names the data folder" sh -c \
    "gzip -dc '$prefix/share/man/man6/kelvane.6.gz' | grep -q 'games/kelvane'"
check "manual page lists the full-screen keys" sh -c \
    "gzip -dc '$prefix/share/man/man6/kelvane.6.gz' | grep -q 'F11' && gzip -dc '$prefix/share/man/man6/kelvane.6.gz' | grep -q 'Alt+Enter'"
check "copyright file" grep -q "Kelvane developers" "$prefix/share/doc/kelvane/copyright"

# ---- starts, with a stand-in for the game ----
cat >"$prefix/lib/games/kelvane/kelvane" <<'STUB'
#!/bin/sh
{ pwd; echo "args:$*"; echo "data:$KELVANE_DATA_DIR"; ls; } >"$KELVANE_STUB_REPORT"
echo "a game was played" >>p41score.esy
STUB
chmod +x "$prefix/lib/games/kelvane/kelvane"
export KELVANE_STUB_REPORT="$stage/report"
reported_data() { sed -n 's/^data://p' "$stage/report"; }

data="$stage/xdg/kelvane"
XDG_DATA_HOME="$stage/xdg" "$prefix/games/kelvane" one two
check "game ran in the data folder" test "$(head -n1 "$stage/report")" = "$data"
check "arguments reach the game" grep -qx "args:one two" "$stage/report"
check "the game is told the installed data folder" \
    test "$(readlink -f "$(reported_data)")" = "$(readlink -f "$prefix/share/games/kelvane")"
check "no sound or song copied" sh -c "! grep -q -e '\.wav\$' -e '\.MID\$' '$stage/report'"

# A second start keeps the score file and a sound the player put there.
echo "KID1 735" >"$data/p41score.med"
echo "my own squish" >"$data/squish.wav"
XDG_DATA_HOME="$stage/xdg" "$prefix/games/kelvane"
check "score file kept" grep -qx "KID1 735" "$data/p41score.med"
check "the game's own score file grows" test "$(grep -c 'a game was played' "$data/p41score.esy")" -eq 2
check "the player's sound is kept" grep -qx "my own squish" "$data/squish.wav"
# A data folder the player names is passed on as it is.
KELVANE_DATA_DIR="$stage/mine" XDG_DATA_HOME="$stage/xdg" "$prefix/games/kelvane"
check "KELVANE_DATA_DIR is kept" test "$(reported_data)" = "$stage/mine"

# Without XDG_DATA_HOME (or with a relative one) the folder is ~/.local/share/kelvane.
mkdir -p "$stage/home"
env -u XDG_DATA_HOME HOME="$stage/home" "$prefix/games/kelvane"
check "default data folder" test "$(head -n1 "$stage/report")" = "$stage/home/.local/share/kelvane"
XDG_DATA_HOME="relative/path" HOME="$stage/home" "$prefix/games/kelvane"
check "a relative XDG_DATA_HOME is ignored" \
    test "$(head -n1 "$stage/report")" = "$stage/home/.local/share/kelvane"

# A data folder that cannot be made is a clear error, not a game in the wrong place.
touch "$stage/blocker"
rm -f "$stage/report"
if XDG_DATA_HOME="$stage/blocker" "$prefix/games/kelvane" 2>"$stage/err"; then status=0; else status=$?; fi
check "unusable data folder fails" test "$status" -ne 0
check "and says why" grep -q "cannot create the data folder" "$stage/err"
check "and does not start the game" test ! -e "$stage/report"

# A data folder in which another user could lay links or files in the place of the score files:
# the launcher says so in one line and starts no game. `shared` is the XDG_DATA_HOME of each case.
refuses() {  # refuses DESCRIPTION: the data folder $stage/shared/kelvane, as the case left it
    rm -f "$stage/report"
    if XDG_DATA_HOME="$stage/shared" "$prefix/games/kelvane" 2>"$stage/err"; then
        status=0
    else
        status=$?
    fi
    check "$1: exit status 1" test "$status" -eq 1
    check "$1: one line on standard error" test "$(wc -l <"$stage/err")" -eq 1
    check "$1: says why" grep -q "$2" "$stage/err"
    check "$1: no game started" test ! -e "$stage/report"
}
mkdir -p "$stage/shared/kelvane"
chmod 1777 "$stage/shared/kelvane"
refuses "a shared folder like /tmp" "others can write in the data folder $stage/shared/kelvane"
chmod 0777 "$stage/shared/kelvane"
refuses "a folder everyone can write" "others can write"
chmod 0775 "$stage/shared/kelvane"
refuses "a folder the group can write" "others can write"
chmod 0755 "$stage/shared/kelvane"
if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$stage/shared/kelvane"
    refuses "a folder of another user" "belongs to another user"
    # A link of the player's own to such a folder is no way round the rule.
    rm -rf "$stage/shared/kelvane"
    mkdir -p "$stage/theirs"
    chown 65534:65534 "$stage/theirs"
    ln -s "$stage/theirs" "$stage/shared/kelvane"
    refuses "a link to a folder of another user" "belongs to another user"
    rm -f "$stage/shared/kelvane"
else
    echo "SKIPPED: a data folder of another user (needs root to give a folder away)"
fi
# The player's own link to a private folder of theirs is followed.
mkdir -p "$stage/mine-elsewhere"
chmod 0700 "$stage/mine-elsewhere"
rm -rf "$stage/shared/kelvane"
ln -s "$stage/mine-elsewhere" "$stage/shared/kelvane"
rm -f "$stage/report"
XDG_DATA_HOME="$stage/shared" "$prefix/games/kelvane"
check "a link to a private folder of the player's" \
    grep -q "a game was played" "$stage/mine-elsewhere/p41score.esy"
# A folder the launcher makes is writable by the player alone, whatever the umask.
rm -f "$stage/report"
(umask 000 && XDG_DATA_HOME="$stage/fresh" "$prefix/games/kelvane")
check "a new data folder is made 0755 under umask 000" \
    test "$(stat -c %a "$stage/fresh/kelvane")" = 755
check "and the game starts in it" test "$(head -n1 "$stage/report")" = "$stage/fresh/kelvane"

# The launcher still works when started through a symbolic link (as from a desktop's PATH).
ln -s "$prefix/games/kelvane" "$stage/link"
XDG_DATA_HOME="$stage/xdg" "$stage/link"
check "launcher through a link" test "$(head -n1 "$stage/report")" = "$data"

# ---- an install under another prefix, whose games/ is on no PATH ----
other="$stage/other"
cmake --install "$build" --prefix "$other" >>"$stage/install.log"
cp "$prefix/lib/games/kelvane/kelvane" "$other/lib/games/kelvane/kelvane"
exec_line=$(sed -n 's/^Exec=//p' "$other/share/applications/org.kelvane.Kelvane.desktop")
check "desktop entry of another prefix names its launcher" test "$exec_line" = "$other/games/kelvane"
rm -f "$stage/report"
env PATH=/usr/bin:/bin XDG_DATA_HOME="$stage/xdg" $exec_line
check "the menu's command starts the game without PATH" test "$(head -n1 "$stage/report")" = "$data"
check "and tells it that prefix's data folder" \
    test "$(readlink -f "$(reported_data)")" = "$(readlink -f "$other/share/games/kelvane")"

echo "$passes passed, $failures failed"
test "$failures" -eq 0
