#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game and the help viewer in one folder: either may end first, the
# other keeps all 25 working files, and the last one out deletes them; a
# program starting while another ends gets its files too. Every end is an
# orderly one (status 0), and after the last the folder holds only the pack.
# Needs a display (ctest runs under Xvfb).
# Usage: two_programs.sh <game folder>
set -euo pipefail
game_dir=$(cd "$1" && pwd)

[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 77; }
command -v xdotool >/dev/null || { echo "xdotool missing"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$game_dir/OSTMERE.QXD" "$work/"
cd "$work"
logs=$(mktemp -d)
trap 'rm -rf "$work" "$logs"' EXIT

fail() { echo "$1"; for f in "$logs"/*; do [ -s "$f" ] && { echo "== $f"; cat "$f"; }; done; exit 1; }

# start <program> <window title>: runs it in the background, waits for its window; sets $started.
start() {
    "$game_dir/$1" </dev/null >"$logs/$1.$$.$RANDOM" 2>&1 &
    started=$!
    for _ in $(seq 1 100); do
        xdotool search --all --pid "$started" --name "^$2\$" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    kill -9 "$started"
    fail "$1: its window did not appear"
}

# finish <pid> <name>: an orderly end from outside, status 0.
finish() {
    kill -TERM "$1"
    local status=0
    wait "$1" || status=$?
    [ "$status" -eq 0 ] || fail "$2 ended with status $status"
}

working_files() { ls -A | grep -cvx 'OSTMERE.QXD' || true; }

expect_all_files() {
    [ "$(working_files)" -eq 25 ] || fail "$1: $(working_files) files beside the pack, not 25: $(ls -A | tr '\n' ' ')"
}
expect_pack_only() {
    [ "$(ls -A)" = "OSTMERE.QXD" ] || fail "$1: the folder holds $(ls -A | tr '\n' ' ')"
}

for first in ostmere kestrin; do
    start ostmere Ostmere; game=$started
    start kestrin "Ostmere Help"; viewer=$started
    if [ "$first" = ostmere ]; then
        finish "$game" "the game (ending first)"; expect_all_files "after the game's end"
        kill -0 "$viewer" || fail "the viewer did not outlive the game"
        finish "$viewer" "the viewer (ending last)"
    else
        finish "$viewer" "the viewer (ending first)"; expect_all_files "after the viewer's end"
        kill -0 "$game" || fail "the game did not outlive the viewer"
        finish "$game" "the game (ending last)"
    fi
    expect_pack_only "after both ended, $first first"
    echo "$first ended first: the other kept its files, the last one out cleared the folder"
done

# A start racing an end: the viewer starts the moment the game is told to end.
for round in 1 2 3; do
    start ostmere Ostmere; game=$started
    kill -TERM "$game"
    start kestrin "Ostmere Help"; viewer=$started
    status=0; wait "$game" || status=$?
    [ "$status" -eq 0 ] || fail "round $round: the ending game ended with status $status"
    expect_all_files "round $round: the viewer started as the game ended"
    finish "$viewer" "round $round: the viewer"
    expect_pack_only "round $round: after both ended"
done
echo "a start racing an end: three rounds, the starter kept its files"
echo "two programs test passed"
