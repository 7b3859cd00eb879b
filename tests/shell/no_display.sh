#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Without any display the game reports its shortcomings in text mode and
# ends at once (its input is not a terminal, so it does not wait for a key).
# Nobody may watch its standard output, so the lines go to standard error
# too, and a last line names the real cause.
# Usage: no_display.sh <game folder>
set -euo pipefail
game_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$game_dir/OSTMERE.QXD" "$work/"
cd "$work"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 20 "$game_dir/ostmere" </dev/null >out.txt 2>err.txt || status=$?
echo "== standard output"; cat out.txt
echo "== standard error"; cat err.txt
[ "$status" -ne 124 ] || { echo "the game hung"; exit 1; }
[ "$status" -ne 0 ] || { echo "the game should fail without a display"; exit 1; }
for line in "This system does not have a compatible SVGA video card" \
            "This system has insufficient video memory for this program" \
            "The program was unable to switch to the required video resolution" \
            "PRESS ANY KEY TO RETURN TO THE OPERATING SYSTEM"; do
    grep -qxF "$line" out.txt || { echo "missing line on standard output: $line"; exit 1; }
    grep -qxF "$line" err.txt || { echo "missing line on standard error: $line"; exit 1; }
done
for stream in out.txt err.txt; do
    tail -n 1 "$stream" | grep -q "^No display could be opened: DISPLAY is not set" ||
        { echo "$stream does not end with the line naming the cause"; exit 1; }
done
echo "no-display test passed"
