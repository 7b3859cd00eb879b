#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The shipped viewer in a real window: it opens with its screen, Game Play
# opens and moves down on the keys, Escape ends it with status 0 and the
# folder holds what it held before. Needs a display (ctest runs under Xvfb).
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
"$game_dir/kestrin" </dev/null >"$work/../kestrin-smoke.out" 2>&1 &
pid=$!

# Its own: a window of an earlier test may still be closing.
find_window() { xdotool search --all --pid "$pid" --name '^Ostmere Help$' 2>/dev/null | tail -n 1 || true; }
window=""
for _ in $(seq 1 50); do
    window=$(find_window)
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "the viewer window did not appear"; kill "$pid" 2>/dev/null; exit 1; }

[ -f OGAM.TXT ] || { echo "the working files were not unpacked"; kill "$pid"; exit 1; }
mkdir -p "$(dirname "$shot")"
start_shot="$(dirname "$shot")/kestrin-window-start.png"
# Screenshots until the viewer's screen is drawn and has stopped changing
# (at most 20 s): what is compared is what the viewer shows, however busy the machine.
previous=""
colours=0
for _ in $(seq 1 100); do
    import -window root "$start_shot"
    colours=$(convert "$start_shot" -format %k info:)
    now=$(md5sum <"$start_shot")
    [ "$colours" -gt 8 ] && [ "$now" = "$previous" ] && break
    previous=$now
    sleep 0.2
done
[ "$colours" -gt 8 ] || { echo "the window shows no picture ($colours colours)"; kill "$pid"; exit 1; }

# Game Play, then a few lines down; each key is followed by the viewer's pause.
window=$(find_window)
xdotool key --window "$window" s 2>/dev/null || true
sleep 0.5
for _ in 1 2 3 4 5; do
    xdotool key --window "$window" Down 2>/dev/null || true
    sleep 0.3
done
changed=""
for _ in $(seq 1 50); do
    import -window root "$shot"
    if [ "$(convert "$start_shot" "$shot" -metric AE -compare -format %[distortion] info: 2>/dev/null || echo 0)" != "0" ]; then
        changed=yes
        break
    fi
    sleep 0.2
done
if [ -z "$changed" ]; then
    echo "the screen did not change after choosing Game Play"
    kill "$pid"
    exit 1
fi

status=0
if ! escape_until_ended "$pid" "Ostmere Help"; then
    echo "Escape did not end the viewer"
    kill "$pid"
    exit 1
fi
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "the viewer ended with status $status"; exit 1; }

after=$(ls "$work")
[ "$before" = "$after" ] || { echo "the folder changed: before [$before] after [$after]"; exit 1; }
echo "viewer window smoke test passed"
