#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Alt+Enter twice (to a window and back to full screen) in the shipped game:
# the picture is then laid out for the size the window really has, as it was
# before (the same pixels of the picture where that layout puts them).
# Without a window manager nobody else resizes the window. Needs a display.
# Usage: fullscreen_toggle.sh <game folder> <screenshot folder>
set -euo pipefail
game_dir=$(cd "$1" && pwd)
shots=$2

[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 77; }
command -v xdotool >/dev/null || { echo "xdotool missing"; exit 77; }

. "$(dirname "$0")/../window_game.sh"
in_scratch_folder "$game_dir"
start_program "$game_dir/ostmere" Ostmere
the_window() { newest_window Ostmere; }

mkdir -p "$shots"
sample() {  # sample <screenshot> <px> <py>...
    local shot=$1
    shift
    local ox oy scale
    read -r ox oy scale <<<"$(picture_layout "$(the_window)")"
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
    window=$(toggle_and_settle Ostmere) || { echo "the window did not settle after Alt+Enter"; exit 1; }
done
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
