#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Alt+Enter from full screen to a window moves the picture under a still
# pointer: a click made then, without moving the mouse, must land where the
# pointer really is. On a 1920x1440 screen full screen shows the picture
# three times over from the corner, the window twice over in the middle, so
# the pointer is first put where the window will show the Build button (over
# the map in full screen), then Alt+Enter, then the click: the construction
# menu opens. Runs on a display of its own of that size.
# Usage: pointer_after_toggle.sh <game folder> <screenshot folder>
set -euo pipefail
game_dir=$(cd "$1" && pwd)
shots=$2

command -v xdotool >/dev/null || { echo "xdotool missing"; exit 77; }
command -v xvfb-run >/dev/null || { echo "xvfb-run missing"; exit 77; }
if [ -z "${POINTER_TOGGLE_DISPLAY:-}" ]; then
    exec env POINTER_TOGGLE_DISPLAY=1 xvfb-run -a -s "-screen 0 1920x1440x24 -noreset" "$0" "$@"
fi

. "$(dirname "$0")/../window_game.sh"
in_scratch_folder "$game_dir"
start_program "$game_dir/ostmere" Ostmere
the_window() { newest_window Ostmere; }

# The screen point of picture pixel (px, py) for the window's geometry now.
point() { picture_point "$(the_window)" "$1" "$2"; }
toggle() {
    toggle_and_settle Ostmere >/dev/null || { echo "the window did not settle after Alt+Enter"; exit 1; }
}

# Where the window shows the Build button: learnt by going there and back.
toggle
build_in_window=$(point 50 45)
toggle
echo "Build in the window at: $build_in_window; full screen there shows picture pixel" \
    "$(( ${build_in_window% *} / 3 )),$(( ${build_in_window#* } / 3 ))"

# X delivers the move before the key, so the game knows where the pointer is first.
xdotool mousemove $build_in_window
toggle
xdotool click 1

mkdir -p "$shots"
# The construction menu's face (colour 87 of the VGA palette) at three places.
want="srgb(255,182,199) srgb(255,182,199) srgb(255,182,199) "
menu_face() {
    import -window root "$shots/pointer-after-toggle.png"
    face=""
    for p in "128 200" "512 200" "320 105"; do
        read -r sx sy <<<"$(point $p)"
        face+="$(convert "$shots/pointer-after-toggle.png" -format "%[pixel:p{$sx,$sy}]" info:) "
    done
    [ "$face" = "$want" ]
}
until_shown 15 menu_face || true
echo "menu face: $face"
[ "$face" = "$want" ] || { echo "the click after Alt+Enter did not open the construction menu"; exit 1; }
echo "pointer after Alt+Enter test passed"
