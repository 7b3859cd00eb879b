#!/usr/bin/env bash
# Without any display the game reports its shortcomings in text mode and
# ends at once (its input is not a terminal, so it does not wait for a key).
# Usage: no_display.sh <game folder>
set -euo pipefail
game_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$game_dir/OSTMERE.QXD" "$work/"
cd "$work"
status=0
out=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 20 "$game_dir/ostmere" </dev/null 2>&1) || status=$?
echo "$out"
[ "$status" -ne 124 ] || { echo "the game hung"; exit 1; }
[ "$status" -ne 0 ] || { echo "the game should fail without a display"; exit 1; }
for line in "This system does not have a compatible SVGA video card" \
            "This system has insufficient video memory for this program" \
            "The program was unable to switch to the required video resolution" \
            "PRESS ANY KEY TO RETURN TO THE OPERATING SYSTEM"; do
    grep -qxF "$line" <<<"$out" || { echo "missing line: $line"; exit 1; }
done
echo "no-display test passed"
