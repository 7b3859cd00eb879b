#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher on its own, with a stand-in program that only tells what it
# was given: the pack is copied under a fresh name of its own (a link left
# at the old fixed name or any likely name is never written through), what
# stands at the pack's name and is not a file is refused with one line and
# at once, two launchers started together both start their program, and
# the arguments reach the program as they were given.
# Usage: launcher_races.sh <source folder>
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

programs="$work/lib"
mkdir -p "$programs" "$work/home"
head -c 200000 /dev/urandom >"$programs/OSTMERE.QXD"
cat >"$programs/stand-in" <<'PROGRAM'
#!/bin/sh
printf '%s|' "$@" >"started.$$"
PROGRAM
chmod +x "$programs/stand-in"
sed -e "s|@PROGRAM_DIR@|$programs|" -e 's|@PROGRAM@|stand-in|' -e 's|@LAUNCHER@|ostmere|g' -e 's|@TITLE@|Ostmere|' \
    "$source/packaging/launcher.sh.in" >"$work/launcher"
chmod +x "$work/launcher"
export HOME="$work/home"
unset XDG_DATA_HOME
folder="$HOME/.local/share/ostmere"
launch() { timeout 10 "$work/launcher" "$@"; }
fresh_folder() { rm -rf "$folder"; mkdir -p "$folder"; }

# The arguments pass through unchanged, blanks and all.
fresh_folder
launch "two words" "" "--flag=a b" || fail "the launcher failed"
cmp -s "$programs/OSTMERE.QXD" "$folder/OSTMERE.QXD" || fail "the pack was not put in the folder"
[ "$(cat "$folder"/started.*)" = "two words||--flag=a b|" ] || fail "the arguments arrived as [$(cat "$folder"/started.*)]"
echo "the arguments reach the program"

# Links left at the old fixed name and at names a guess would try: the
# files they point at stay as they were, and the pack is replaced.
fresh_folder
echo "an old pack" >"$folder/OSTMERE.QXD"
echo "outside" >"$work/victim"
for name in OSTMERE.QXD.new OSTMERE.QXD.tmp OSTMERE.QXD.XXXXXX; do ln -s "$work/victim" "$folder/$name"; done
launch || fail "the launcher failed beside the links"
[ "$(cat "$work/victim")" = outside ] || fail "a link was written through"
cmp -s "$programs/OSTMERE.QXD" "$folder/OSTMERE.QXD" || fail "the pack was not replaced"
[ "$(ls "$folder" | grep -c '^OSTMERE.QXD\.')" -eq 3 ] || fail "copies left behind: $(ls "$folder")"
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
    launch 2>"$work/err" || status=$?
    [ "$status" -eq 1 ] || fail "$kind at the pack's name: status $status (124 is a hang)"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$kind: not one line: $(cat "$work/err")"
    grep -q "OSTMERE.QXD is not a file" "$work/err" || fail "$kind: $(cat "$work/err")"
    ! ls "$folder"/started.* >/dev/null 2>&1 || fail "$kind: the program was started"
    [ "$kind" != link-to-folder ] || [ -z "$(ls -A "$work/elsewhere-$kind")" ] || fail "the pack went into the linked folder"
    [ "$(ls -A "$folder")" = OSTMERE.QXD ] || fail "$kind: the folder holds $(ls -A "$folder")"
done
echo "a FIFO, a folder or a link to one at the pack's name is refused at once"

# Two launchers at the same moment, each finding a pack to replace: both start.
for round in $(seq 1 20); do
    fresh_folder
    echo "an old pack" >"$folder/OSTMERE.QXD"
    launch first >"$work/one" 2>&1 & one=$!
    launch second >"$work/two" 2>&1 & two=$!
    wait "$one" || fail "round $round: the first launcher failed: $(cat "$work/one")"
    wait "$two" || fail "round $round: the second launcher failed: $(cat "$work/two")"
    [ "$(ls "$folder"/started.* | wc -l)" -eq 2 ] || fail "round $round: $(ls "$folder")"
    cmp -s "$programs/OSTMERE.QXD" "$folder/OSTMERE.QXD" || fail "round $round: the pack is not the installed one"
    [ "$(ls "$folder" | grep -c '^OSTMERE.QXD\.')" -eq 0 ] || fail "round $round: copies left: $(ls "$folder")"
done
echo "two launchers started together both start, 20 rounds"
echo "launcher test passed"
