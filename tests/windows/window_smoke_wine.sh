#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows game under Wine in a real window beside the Linux game: its
# first frame is the Linux game's first frame, pixel for pixel, where the
# picture does not depend on the women's random walks (the menu with its
# week label); a click on Build opens the construction screen as on Linux;
# Escape closes it and Escape ends the game with status 0, its working files
# gone from %LOCALAPPDATA%\Ostmere. The end of the session (a logoff) ends
# it the same orderly way. Prints how long each took to its first frame. Needs a display (make windows-test runs it under Xvfb).
# Usage: window_smoke_wine.sh <Linux game folder> <Windows programs folder> <screenshot folder>
set -euo pipefail
. "$(dirname "$0")/../window_escape.sh"
linux_dir=$(realpath "$1")
windows_dir=$(realpath "$2")
shots=$(realpath -m "$3")
wine=${OSTMERE_WINE:-/usr/lib/wine/wine64}
export WINEDEBUG=-all

[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 77; }
mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The picture fills the game's window (the whole screen, or a window of
# its own where Wine gives no full screen) at the largest whole scale,
# centred; a region of the game's 640x480 as a crop of the window's picture.
region() {  # <shot> <x> <y> <w> <h>
    read -r width height < <(identify -format "%w %h\n" "$1")
    scale=$(( width / 640 < height / 480 ? width / 640 : height / 480 ))
    echo "$(( $4 * scale ))x$(( $5 * scale ))+$(( (width - 640 * scale) / 2 + $2 * scale ))+$(( (height - 480 * scale) / 2 + $3 * scale ))"
}
# The menu and its week label (x 0..95, y 0..223), drawn whole before the
# first week passes; the women walk beside it.
menu_of() { convert "$1" -crop "$(region "$1" 0 0 96 224)" +repage "$2"; }
# Shows the week label's plate black with white letters (the first frame is up).
game_window() { xdotool search --name '^Ostmere$' 2>/dev/null | tail -n 1; }
shot_of_game() {  # <shot>
    local window
    window=$(game_window)
    [ -n "$window" ] && import -window "$window" "$1" 2>/dev/null
}
first_frame_up() {  # <shot>
    shot_of_game "$1" || return 1
    local plate
    plate=$(region "$1" 20 180 61 14)
    [ "$(convert "$1" -crop "$plate" +repage -format %k info:)" -eq 2 ]
}
wait_first_frame() {  # <shot> -> seconds from now
    local start end
    start=$(date +%s.%N)
    for _ in $(seq 1 300); do
        first_frame_up "$1" && { end=$(date +%s.%N); echo "$end - $start" | bc; return 0; }
        sleep 0.1
    done
    return 1
}
click_build() {  # the Build button at (48, 46) of the game's picture
    local shot=$1 at x y
    at=$(region "$shot" 48 46 1 1)
    x=${at#*+}; y=${x#*+}; x=${x%+*}
    xdotool mousemove --window "$(game_window)" "$x" "$y" click 1
}
same_pixels() {  # <a> <b> -> the number of pixels that differ
    compare -metric AE "$1" "$2" null: 2>&1 || true
}

play() {  # <name> <title> <command...>: first frame, Build, Escape, Escape
    local name=$1 title=$2
    shift 2
    # The pointer (which the game draws) rests at the same place for both: the middle.
    read -r screen_w screen_h < <(xdpyinfo | sed -n 's/.*dimensions: *\([0-9]*\)x\([0-9]*\) pixels.*/\1 \2/p')
    xdotool mousemove $(( screen_w / 2 )) $(( screen_h / 2 ))
    local started=$(date +%s.%N)
    "$@" </dev/null >"$work/$name.out" 2>&1 &
    local pid=$!
    wait_first_frame "$shots/$name-first.png" >/dev/null || { echo "$name: no first frame"; kill "$pid"; exit 1; }
    echo "$name: first frame after $(echo "$(date +%s.%N) - $started" | bc) s"
    menu_of "$shots/$name-first.png" "$shots/$name-menu.png"
    click_build "$shots/$name-first.png"
    sleep 1
    shot_of_game "$shots/$name-build.png"
    escape_until_ended "$pid" "$title" || { echo "$name: Escape did not end it"; kill "$pid"; exit 1; }
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || { echo "$name: ended with status $status"; cat "$work/$name.out"; exit 1; }
}

cp "$linux_dir/OSTMERE.QXD" "$work/"
(cd "$work" && play linux Ostmere "$linux_dir/ostmere")
play windows Ostmere "$wine" "$windows_dir/ostmere.exe"

differ=$(same_pixels "$shots/linux-menu.png" "$shots/windows-menu.png")
[ "$differ" = 0 ] || { echo "the first frames' menus differ in $differ pixels"; exit 1; }
# The construction screen's panel (x 125..515, y 95..380), drawn over the map.
build_region=$(region "$shots/linux-build.png" 125 95 390 285)
convert "$shots/linux-build.png" -crop "$build_region" +repage "$work/lb.png"
convert "$shots/windows-build.png" -crop "$build_region" +repage "$work/wb.png"
differ=$(same_pixels "$work/lb.png" "$work/wb.png")
[ "$differ" = 0 ] || { echo "the construction screens differ in $differ pixels"; exit 1; }
game_folder=$("$wine" cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
unix_folder=$(WINEDEBUG=-all "$wine" winepath -u "$game_folder\\Ostmere" 2>/dev/null)
only_the_pack() {  # <when>
    local left
    left=$(ls "$unix_folder" | grep -v '^OSTMERE.SAV$' | tr '\n' ' ')
    [ "$left" = "OSTMERE.QXD " ] || { echo "$1, the game folder holds more than the pack: $left"; exit 1; }
}
only_the_pack "after Escape"

# A logoff: Wine ends the session as Windows does, with WM_ENDSESSION.
"$wine" "$windows_dir/ostmere.exe" </dev/null >"$work/session.out" 2>&1 &
pid=$!
wait_first_frame "$shots/windows-session.png" >/dev/null || { echo "no first frame before the logoff"; kill "$pid"; exit 1; }
"$wine" wineboot --end-session >/dev/null 2>&1 || true
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$pid" 2>/dev/null && { echo "the logoff did not end the game"; kill "$pid"; exit 1; }
only_the_pack "after a logoff"
echo "window smoke test under Wine passed"
