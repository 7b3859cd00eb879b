#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game's window destroyed from outside, and its connection to the X
# server killed: either way the game ends the orderly way, with status 0 and
# the working files deleted, instead of an X error and status 1.
# Usage: window_gone.sh <game folder>
set -euo pipefail
game_dir=$1

[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 77; }
command -v xdotool >/dev/null || { echo "xdotool missing"; exit 77; }

run_case() {  # run_case <xdotool command that takes the window away>
    local how=$1 work pid window="" status=0
    work=$(mktemp -d)
    cp "$game_dir/OSTMERE.QXD" "$work/"
    (cd "$work" && exec "$game_dir/ostmere" </dev/null >"$work.out" 2>&1) &
    pid=$!
    for _ in $(seq 1 50); do
        window=$(xdotool search --pid "$pid" 2>/dev/null | tail -n 1 || true)
        [ -n "$window" ] && [ -f "$work/OSTMERE.MAP" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || { echo "$how: the game window did not appear"; kill "$pid"; return 1; }
    sleep 1.5
    window=$(xdotool search --pid "$pid" 2>/dev/null | tail -n 1)
    xdotool "$how" "$window"
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.2
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "$how: the game did not end"
        kill "$pid"
        return 1
    fi
    wait "$pid" || status=$?
    cat "$work.out"
    local left
    left=$(ls "$work")
    rm -rf "$work" "$work.out"
    [ "$status" -eq 0 ] || { echo "$how: the game ended with status $status"; return 1; }
    [ "$left" = "OSTMERE.QXD" ] || { echo "$how: the folder holds [$left]"; return 1; }
    echo "$how: orderly end"
}

run_case windowclose  # XDestroyWindow: every later request on the window is an error
run_case windowkill   # XKillClient: the connection is gone
echo "window-gone test passed"
