#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher and the game folder's making, without an install or a
# display: the launcher made from its template for a folder holding the
# built game and a pack. The arguments reach the program as they were
# given; --help, --version and an unknown option make nothing in HOME; the
# program puts the pack in the game folder under a fresh name of its own
# (a link at a likely temporary name is never written through); what
# stands at the pack's name and is not a file is refused with one line and
# at once; two programs started together both get the pack there.
# Usage: launcher_races.sh <source folder> <game build folder>
set -euo pipefail
source=$1
game_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

programs="$work/lib's games"
mkdir -p "$programs" "$work/home"
ln -s "$game_dir/ostmere" "$programs/ostmere"
# Another pack than any a folder holds: the program must put this one there.
cp "$game_dir/OSTMERE.QXD" "$programs/OSTMERE.QXD"
cat >"$programs/stand-in" <<'PROGRAM'
#!/bin/sh
printf '%s|' "$@" "$OSTMERE_INSTALLED_PACK" >"$ARGUMENTS_TO"
PROGRAM
chmod +x "$programs/stand-in"
dir=$(printf '%s' "$programs" | sed "s/'/'\\\\\\\\''/g")
make_launcher() {  # <program> <launcher file>
    sed -e "s|@PROGRAM_DIR@|$dir|" -e "s|@PROGRAM@|$1|" -e 's|@LAUNCHER@|ostmere|g' -e 's|@TITLE@|Ostmere|' \
        "$source/packaging/launcher.sh.in" >"$2"
    chmod +x "$2"
}
make_launcher stand-in "$work/stand-in-launcher"
make_launcher ostmere "$work/launcher"
export HOME="$work/home"
unset XDG_DATA_HOME
folder="$HOME/.local/share/ostmere"
# Without a display the game ends at once after its unpack (its failed
# machine check leaves the working files, as it should): what counts here
# is the folder apart from the 25 working files.
launch() { env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 20 "$work/launcher" "$@" </dev/null; }
fresh_folder() { rm -rf "$folder"; mkdir -p "$folder"; }
working='^(ARR2?|BACKGRND|BUT[12]|CASTLE|FIVE|GRAPHICS|MENU|NEW-[0-9]+|OLOG|SCREEN|TREE)\.PCX$|^(BOLD\.FNT|FEMALE\.QXM|OCUL\.TXT|OGAM\.TXT|OHIS\.TXT|OSTMERE\.MAP)$'
others() { ls -A "$folder" | grep -Ev "$working" || true; }

# The arguments pass through unchanged, blanks and all, with the installed pack named.
ARGUMENTS_TO="$work/arguments" "$work/stand-in-launcher" "two words" "" "--flag=a b" || fail "the launcher failed"
[ "$(cat "$work/arguments")" = "two words||--flag=a b|$programs/OSTMERE.QXD|" ] ||
    fail "the arguments arrived as [$(cat "$work/arguments")]"
[ -z "$(ls -A "$HOME")" ] || fail "the launcher itself wrote in HOME: $(ls -A "$HOME")"
echo "the arguments reach the program, and the launcher writes nothing"

# Answers touch nothing in HOME: no game folder, no pack.
for option in --help --version --colour-me-pink; do
    launch "$option" >/dev/null 2>&1 || true
    [ -z "$(ls -A "$HOME")" ] || fail "ostmere $option wrote in HOME: $(find "$HOME")"
done
echo "--help, --version and an unknown option leave HOME untouched"

# A fresh HOME: the program makes the folder and puts the pack there.
launch >/dev/null 2>&1 || true
cmp -s "$programs/OSTMERE.QXD" "$folder/OSTMERE.QXD" || fail "the pack was not put in the game folder"
[ "$(others)" = OSTMERE.QXD ] || fail "the game folder holds $(others)"
echo "the program makes the game folder and puts the pack there"

# Links left at the old fixed name and at names a guess would try: the
# files they point at stay as they were, and the pack is replaced.
fresh_folder
echo "an old pack" >"$folder/OSTMERE.QXD"
echo "outside" >"$work/victim"
for name in OSTMERE.QXD.new OSTMERE.QXD.tmp OSTMERE.QXD.XXXXXX OSTMERE.QXD.OSTMERE-TMP-XXXXXX; do
    ln -s "$work/victim" "$folder/$name"
done
launch >/dev/null 2>&1 || true
[ "$(cat "$work/victim")" = outside ] || fail "a link was written through"
cmp -s "$programs/OSTMERE.QXD" "$folder/OSTMERE.QXD" || fail "the pack was not replaced"
[ "$(ls "$folder" | grep -c '^OSTMERE.QXD\.')" -eq 4 ] || fail "copies left behind: $(ls "$folder")"
echo "links at likely temporary names are never written through"

# What stands at the pack's name and is not a file: one line, at once, nothing moved.
for kind in fifo folder link-to-folder dangling-link; do
    fresh_folder
    case $kind in
        fifo) mkfifo "$folder/OSTMERE.QXD" ;;
        folder) mkdir "$folder/OSTMERE.QXD" ;;
        link-to-folder) mkdir "$work/elsewhere-$kind"; ln -s "$work/elsewhere-$kind" "$folder/OSTMERE.QXD" ;;
        dangling-link) ln -s "$work/nothing-here" "$folder/OSTMERE.QXD" ;;
    esac
    status=0
    launch >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 1 ] || fail "$kind at the pack's name: status $status (124 is a hang)"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$kind: not one line: $(cat "$work/err")"
    grep -q "OSTMERE.QXD is not a file" "$work/err" || fail "$kind: $(cat "$work/err")"
    [ "$kind" != link-to-folder ] || [ -z "$(ls -A "$work/elsewhere-$kind")" ] || fail "the pack went into the linked folder"
    [ "$(ls -A "$folder")" = OSTMERE.QXD ] || fail "$kind: the folder holds $(ls -A "$folder")"
done
echo "a FIFO, a folder or a link to one at the pack's name is refused at once"

# Two programs at the same moment, each finding a pack to replace: both get the pack.
for round in $(seq 1 10); do
    fresh_folder
    echo "an old pack" >"$folder/OSTMERE.QXD"
    launch >"$work/one" 2>&1 & one=$!
    launch >"$work/two" 2>&1 & two=$!
    wait "$one" || true
    wait "$two" || true
    for said in one two; do
        ! grep -q "data pack\|not a file" "$work/$said" || fail "round $round: $(cat "$work/$said")"
    done
    cmp -s "$programs/OSTMERE.QXD" "$folder/OSTMERE.QXD" || fail "round $round: the pack is not the installed one"
    [ "$(others)" = OSTMERE.QXD ] || fail "round $round: left: $(others)"
done
echo "two programs started together both put the pack in place, 10 rounds"
echo "launcher test passed"
