#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The shipped game ended by each signal that ends programs from outside
# (a closed terminal, Ctrl+\, kill, Ctrl+C): each time it returns to text mode,
# deletes the working files, saves nothing and exits with status 0, so the
# folder holds what it held before. Needs a display (ctest runs under Xvfb).
# Usage: end_signals.sh <game folder>
set -euo pipefail
game_dir=$(cd "$1" && pwd)

[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 77; }
command -v xdotool >/dev/null || { echo "xdotool missing"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$game_dir/OSTMERE.QXD" "$work/"
cd "$work"
before=$(ls -A)

for signal in HUP QUIT TERM INT; do
    # A background job starts with SIGINT and SIGQUIT ignored; a player's
    # terminal does not do that.
    env --default-signal=INT,QUIT "$game_dir/ostmere" </dev/null >"$work/../ostmere-signal-$signal.out" 2>&1 &
    pid=$!
    # The game is in its main loop once its window shows.
    window=""
    for _ in $(seq 1 50); do
        window=$(xdotool search --all --pid "$pid" --name '^Ostmere$' 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || { echo "SIG$signal: the game window did not appear"; kill -9 "$pid"; exit 1; }
    [ -f OSTMERE.MAP ] || { echo "SIG$signal: the working files were not unpacked"; kill -9 "$pid"; exit 1; }
    sleep 1
    kill -s "$signal" "$pid"
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "SIG$signal did not end the game"
        kill -9 "$pid"
        exit 1
    fi
    status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || { echo "SIG$signal: the game ended with status $status"; exit 1; }
    after=$(ls -A)
    [ "$before" = "$after" ] || { echo "SIG$signal: the folder changed: before [$before] after [$after]"; exit 1; }
    echo "SIG$signal: orderly end"
done
echo "end signals test passed"
