#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The processor time the shipped programs take while they wait for the
# player, in a real window: the game on its map, in each screen and panel,
# in placement and with a roster arrow held; the viewer at rest and with an
# arrow held. Each wait is left alone for some seconds with the mouse still
# and its share of one core printed. Needs a display (run it under xvfb-run).
# Usage: idle_cpu.sh <folder of ostmere, kestrin and OSTMERE.QXD> [seconds]
set -euo pipefail
game_dir=$(cd "$1" && pwd)
seconds=${2:-10}

[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 77; }
command -v xdotool >/dev/null || { echo "xdotool missing"; exit 77; }

. "$(dirname "$0")/../../tests/window_game.sh"
in_scratch_folder "$game_dir"
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

point() { picture_point "$window" "$1" "$2"; }
move() { xdotool mousemove $(point "$1" "$2"); sleep 0.3; }
click() { move "$1" "$2"; xdotool click "${3:-1}"; sleep "${CLICK_PAUSE:-0.7}"; }
key() { xdotool key --window "$window" "$1"; sleep 0.7; }

# measure <name>: the share of a core over the seconds, the mouse left still.
measure() {
    sleep 1
    local before after
    before=$(cpu_ticks "$pid")
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    awk -v n="$1" -v d=$((after - before)) -v t="$ticks" -v s="$seconds" \
        'BEGIN { printf "%-28s %5.2f%% of one core\n", n, 100 * d / t / s }'
}

start_program "$game_dir/ostmere" Ostmere
move 300 300;                           measure "map"
click 50 75;                            measure "roster"
move 490 145; xdotool mousedown 1;      measure "roster, Up held"
xdotool mouseup 1; sleep 0.5; key Escape
click 50 45;                            measure "construction menu"
move 300 300; key Return;               measure "placement"
click 300 300 3
click 50 130;                           measure "advice panel"
key Escape
click 50 100;                           measure "status screen"
key Escape
click 300 300 3;                        measure "map inspection panel"
key Escape
# The year panel: the weeks made a second long, then the first year waited out.
click 50 100
for _ in $(seq 1 30); do click 143 113; done
key Escape
move 300 300; sleep 95;                 measure "year panel"
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""

start_program "$game_dir/kestrin" "Ostmere Help"
move 185 468;                           measure "viewer at rest"
key s;                                  measure "viewer, Game Play shown"
move 215 40; xdotool mousedown 1;       measure "viewer, Up held at line 1"
xdotool mouseup 1; sleep 0.5
kill "$pid"; wait "$pid" 2>/dev/null || true; pid=""
