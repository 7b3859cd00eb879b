#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# An end signal that arrives in the first moments of a start (the working
# files unpacked, the window not yet up) still ends the program the orderly
# way: status 0, the working files deleted. Needs a display.
# Usage: early_signal.sh <game folder>
set -euo pipefail
game_dir=$(cd "$1" && pwd)
[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$game_dir/OSTMERE.QXD" "$work/"
cd "$work"

for program in ostmere kestrin; do
    for signal in TERM HUP INT; do
        env --default-signal=INT,QUIT "$game_dir/$program" </dev/null >/dev/null 2>&1 &
        pid=$!
        # The moment the unpack is done.
        for _ in $(seq 1 2000); do
            [ -f BACKGRND.PCX ] && break
            sleep 0.005
        done
        kill -s "$signal" "$pid"
        status=0
        wait "$pid" || status=$?
        [ "$status" -eq 0 ] || { echo "$program, SIG$signal right after the unpack: status $status"; ls -A; exit 1; }
        [ "$(ls -A)" = "OSTMERE.QXD" ] || { echo "$program, SIG$signal right after the unpack: left $(ls -A | tr '\n' ' ')"; exit 1; }
    done
    echo "$program: an early end signal ends it the orderly way"
done
echo "early signal test passed"
