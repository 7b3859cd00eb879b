#!/usr/bin/env bash
# The shipped game in a real window: it opens, the week clock runs, a
# screenshot shows the island, Escape ends it with status 0 and the folder
# holds what it held before. Needs a display (ctest runs under Xvfb in CI).
# Usage: window_smoke.sh <game folder> <screenshot.png>
set -euo pipefail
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
    window=$(xdotool search --name '^Ostmere$' 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "the game window did not appear"; kill "$pid" 2>/dev/null; exit 1; }

sleep 2
[ -f OSTMERE.MAP ] || { echo "the working files were not unpacked"; kill "$pid"; exit 1; }
mkdir -p "$(dirname "$shot")"
import -window root "$shot"
colours=$(convert "$shot" -format %k info:)
[ "$colours" -gt 32 ] || { echo "the window shows no picture ($colours colours)"; kill "$pid"; exit 1; }

# Escape, sent again each second to the window as it is then (SDL may make
# the window anew once it has chosen how to draw), until the game has ended.
status=0
for _ in $(seq 1 15); do
    window=$(xdotool search --name '^Ostmere$' 2>/dev/null | tail -n 1 || true)
    [ -n "$window" ] && xdotool key --window "$window" Escape 2>/dev/null || true
    for _ in 1 2 3 4 5; do
        kill -0 "$pid" 2>/dev/null || break 2
        sleep 0.2
    done
done
if kill -0 "$pid" 2>/dev/null; then
    echo "Escape did not end the game"
    kill "$pid"
    exit 1
fi
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { echo "the game ended with status $status"; exit 1; }

after=$(ls "$work")
[ "$before" = "$after" ] || { echo "the folder changed: before [$before] after [$after]"; exit 1; }
echo "window smoke test passed"
