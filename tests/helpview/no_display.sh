#!/usr/bin/env bash
# Without any display the viewer reports its shortcomings in text mode and
# ends at once (its input is not a terminal, so it does not wait for a key).
# Usage: no_display.sh <game folder>
set -euo pipefail
game_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$game_dir/OSTMERE.QXD" "$work/"
cd "$work"
status=0
out=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 20 "$game_dir/kestrin" </dev/null 2>&1) || status=$?
echo "$out"
[ "$status" -ne 124 ] || { echo "the viewer hung"; exit 1; }
[ "$status" -ne 0 ] || { echo "the viewer should fail without a display"; exit 1; }
expected="This system does not have a compatible VESA SVGA video card.
This system has insufficient video memory for this program.
This program requires an installed DOS mouse driver.
The program was unable to switch to the 640x480 video mode.
PRESS ANY KEY TO RETURN TO THE OPERATING SYSTEM"
grep -F -x -f <(echo "$expected") <<<"$out" > "$work/found" || true
[ "$(cat "$work/found")" = "$expected" ] || { echo "the lines or their order differ"; exit 1; }
echo "viewer no-display test passed"
