#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Both programs that cannot start, started from a launcher (input not a
# terminal): with no data pack in the folder, and with no game folder at all,
# each says why as ever (the pack on standard output, the game folder on
# standard error) and shows the same line in a message box titled with its
# name; once the box is closed it ends with status 1.
# Needs a display (ctest runs under Xvfb) with the core fonts SDL's box draws with.
# Usage: start_failure_box.sh <game folder> <screenshot folder>
set -euo pipefail
game_dir=$(cd "$1" && pwd)
shots=$2
here=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../window_game.sh
source "$here/tests/window_game.sh"

[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 77; }
for tool in xdotool xwininfo xlsfonts import; do command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }; done
xlsfonts -fn fixed >/dev/null 2>&1 || { echo "the display has no core fonts for a message box (xfonts-base)"; exit 77; }
mkdir -p "$shots"

work=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT

# windows_of TITLE: the ids of the top-level windows of exactly that title.
windows_of() { xwininfo -root -children 2>/dev/null | sed -n "s/^ *\(0x[0-9a-f]*\) \"$1\": .*/\1/p"; }
# box_of TITLE: the newest of them that was not there before the start (a
# window of another program of that title is not taken for the box), or nothing.
box_of() { windows_of "$1" | grep -v -x -F -e "${before:-none}" | tail -n 1; }
ended() { ! kill -0 "$pid" 2>/dev/null; }
box_shown() { box=$(box_of "$title"); [ -n "$box" ]; }
no_box() { [ -z "$(box_of "$title")" ]; }
# Return on the box, as the player presses it (its OK button takes Return), until the program has ended.
box_closed() {
    ended && return 0
    box=$(box_of "$title")
    [ -n "$box" ] && xdotool key --window "$box" Return 2>/dev/null
    ended
}

# a_start PROGRAM TITLE FAULT LINE: started in an empty folder, or with no game folder.
a_start() {
    local program=$1 fault=$3 line=$4 status said_out said_err
    title=$2
    # A window of that title another test left closing is not taken for the box.
    before=""
    until_shown 5 no_box || true
    before=$(windows_of "$title")
    rm -rf "${work:?}"/*
    mkdir "$work/folder"
    cd "$work/folder"
    case $fault in
    no-pack) "$game_dir/$program" </dev/null >"$work/out" 2>"$work/err" & ;;
    no-game-folder)
        env -u XDG_DATA_HOME HOME=relative OSTMERE_INSTALLED_PACK="$game_dir/OSTMERE.QXD" \
            "$game_dir/$program" </dev/null >"$work/out" 2>"$work/err" &
        ;;
    esac
    pid=$!
    until_shown 20 box_shown || { cat "$work/out" "$work/err"; echo "$program $fault: no box titled $title"; exit 1; }
    ended && { echo "$program $fault: it ended with its box open"; exit 1; }
    import -window root "$shots/start-failure-$program-$fault.png"
    until_shown 10 box_closed || { echo "$program $fault: it did not end once its box was closed"; exit 1; }
    status=0
    wait "$pid" || status=$?
    pid=""
    said_out=$(cat "$work/out")
    said_err=$(cat "$work/err")
    [ "$status" -eq 1 ] || { echo "$program $fault: it ended with status $status, not 1"; exit 1; }
    case $fault in
    no-pack) [ "$said_out" = "$line" ] && [ -z "$said_err" ] ;;
    no-game-folder) [ -z "$said_out" ] && [ "$said_err" = "$line" ] ;;
    esac || { echo "$program $fault: said [$said_out] and on standard error [$said_err], not [$line]"; exit 1; }
    [ -z "$(ls -A "$work/folder")" ] || { echo "$program $fault: it left [$(ls -A "$work/folder")]"; exit 1; }
    echo "$program $fault: said, in a box titled $title too, and ended with status 1"
}

a_start ostmere Ostmere no-pack "Ostmere cannot start: the data pack OSTMERE.QXD is missing from this folder."
a_start kestrin "Ostmere Help" no-pack "Kestrin cannot start: the data pack OSTMERE.QXD is missing from this folder."
a_start ostmere Ostmere no-game-folder "ostmere: HOME is not an absolute folder, so there is no game folder."
a_start kestrin "Ostmere Help" no-game-folder "kestrin: HOME is not an absolute folder, so there is no game folder."
echo "start-failure box test passed"
