#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Alt+Enter twice (to a window and back to full screen) in the shipped game:
# the picture is then laid out for the size the window really has, as it was
# before (the same pixels of the picture where that layout puts them).
# Without a window manager nobody else resizes the window. Needs a display.
# Usage: fullscreen_toggle.sh <game folder> <screenshot folder>
set -euo pipefail
game_dir=$1
shots=$2

[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 77; }
command -v xdotool >/dev/null || { echo "xdotool missing"; exit 77; }

work=$(mktemp -d)
pid=""
finish() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT
cp "$game_dir/OSTMERE.QXD" "$work/"
cd "$work"
"$game_dir/ostmere" </dev/null >/dev/null 2>&1 &
pid=$!

the_window() { xdotool search --name '^Ostmere' 2>/dev/null | tail -n 1 || true; }
window=""
for _ in $(seq 1 50); do
    window=$(the_window)
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "the game window did not appear"; exit 1; }
sleep 2

# Where the picture's pixel (px, py) is on the screen for the window's real
# geometry: scaled by the largest whole number that fits, centred.
mkdir -p "$shots"
sample() {  # sample <screenshot> <px> <py>...
    local shot=$1
    shift
    window=$(the_window)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    local scale=$(( WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480 ))
    [ "$scale" -ge 1 ] || scale=1
    local ox=$(( X + (WIDTH - 640 * scale) / 2 )) oy=$(( Y + (HEIGHT - 480 * scale) / 2 ))
    local format=""
    while [ $# -gt 1 ]; do
        format+="%[pixel:p{$(( ox + $1 * scale )),$(( oy + $2 * scale ))}] "
        shift 2
    done
    convert "$shot" -format "$format" info:
}
# The menu column and the walker's lane: pixels no animation reaches except
# the walker, who stands on at most one of the lane's points.
menu_points=(4 4 50 40 50 180 90 200 94 224)
lane_points=(150 475 300 470 450 479 600 465)

import -window root "$shots/toggle-before.png"
menu_before=$(sample "$shots/toggle-before.png" "${menu_points[@]}")
lane_before=$(sample "$shots/toggle-before.png" "${lane_points[@]}")

for _ in 1 2; do
    window=$(the_window)
    xdotool key --window "$window" alt+Return
    sleep 1.5
done
window=$(the_window)
import -window root "$shots/toggle-after.png"
menu_after=$(sample "$shots/toggle-after.png" "${menu_points[@]}")
lane_after=$(sample "$shots/toggle-after.png" "${lane_points[@]}")
echo "menu before: $menu_before"
echo "menu after:  $menu_after"
echo "lane before: $lane_before"
echo "lane after:  $lane_after"
[ "$menu_before" = "$menu_after" ] || { echo "the menu column moved"; exit 1; }
read -ra lb <<<"$lane_before"
read -ra la <<<"$lane_after"
same=0
for i in 0 1 2 3; do [ "${lb[$i]}" = "${la[$i]}" ] && same=$((same + 1)); done
[ "$same" -ge 3 ] || { echo "the walker's lane is not where the layout puts it"; exit 1; }
echo "full-screen toggle test passed"
