#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The shipped game in a real window: it opens, the week clock runs, a
# screenshot shows the island, Escape ends it with status 0 and the folder
# holds what it held before. Needs a display (ctest runs under Xvfb in CI).
# Usage: window_smoke.sh <game folder> <screenshot.png>
set -euo pipefail
. "$(dirname "$0")/../window_escape.sh"
game_dir=$1
shot=$2

[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 77; }
command -v xdotool >/dev/null || { echo "xdotool missing"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$game_dir/OSTMERE.QXD" "$work/"
before=$(ls "$work")

cd "$work"
"$game_dir/ostmere" </dev/null >"$work/../ostmere-smoke.out" 2>&1 &
pid=$!

window=""
for _ in $(seq 1 50); do
    # Its own: a window of an earlier test may still be closing.
    window=$(xdotool search --all --pid "$pid" --name '^Ostmere$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "the game window did not appear"; kill "$pid" 2>/dev/null; exit 1; }

[ -f OSTMERE.MAP ] || { echo "the working files were not unpacked"; kill "$pid"; exit 1; }
mkdir -p "$(dirname "$shot")"
# The picture fills the screen at the largest whole scale, centred. On it the
# week label's plate (x 20..80, y 180..193 of the game's 640x480) is black
# with "Week #1" in white: exactly those two colours, with some of each.
# Screenshots are taken until it shows so (the first frames may still be on
# their way on a busy machine), for at most 20 s.
plate_shown() {
    import -window root "$shot"
    colours=$(convert "$shot" -format %k info:)
    [ "$colours" -gt 32 ] || { why="the window shows no picture ($colours colours)"; return 1; }
    read -r width height < <(identify -format "%w %h\n" "$shot")
    scale=$(( width / 640 < height / 480 ? width / 640 : height / 480 ))
    [ "$scale" -ge 1 ] || return 0
    left=$(( (width - 640 * scale) / 2 + 20 * scale ))
    top=$(( (height - 480 * scale) / 2 + 180 * scale ))
    plate="$(( 61 * scale ))x$(( 14 * scale ))+$left+$top"
    plate_colours=$(convert "$shot" -crop "$plate" +repage -unique-colors txt:- | grep -c -e '#000000' -e '#FFFFFF' || true)
    plate_all=$(convert "$shot" -crop "$plate" +repage -format %k info:)
    white=$(convert "$shot" -crop "$plate" +repage -colorspace gray -format "%[fx:round(mean*w*h)]" info:)
    if [ "$plate_colours" -ne 2 ] || [ "$plate_all" -ne 2 ] || [ "$white" -lt $(( 40 * scale * scale )) ]; then
        why="the week label's plate is not black with a white label ($plate_all colours, $white white pixels)"
        return 1
    fi
}
why=""
for _ in $(seq 1 100); do
    plate_shown && { why=""; break; }
    sleep 0.2
done
[ -z "$why" ] || { echo "$why"; kill "$pid"; exit 1; }

status=0
if ! escape_until_ended "$pid" Ostmere; then
    echo "Escape did not end the game"
    kill "$pid"
    exit 1
fi
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "the game ended with status $status"; exit 1; }

after=$(ls "$work")
[ "$before" = "$after" ] || { echo "the folder changed: before [$before] after [$after]"; exit 1; }
echo "window smoke test passed"
