#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Both programs ended each way a session ends: the Quit button, Escape, the
# window's close button, SIGTERM, SIGHUP, and for the game a game lost and a
# game won (from a saved game one new year short of the end). Each way, with
# the program alone in its folder and recording, it exits with status 0,
# leaves the folder as it found it, and its recording holds the end and
# replays to it; and with the other program running beside it, it leaves all
# 25 working files to that one, whose own end then deletes them.
# Needs a display (ctest runs under Xvfb).
# Usage: ways_to_end.sh <game folder> <folder of close_button and end_of_game_save>
set -euo pipefail
game_dir=$(cd "$1" && pwd)
helpers=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")/../.." && pwd)
# shellcheck source=../window_game.sh
source "$here/tests/window_game.sh"

[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 77; }
for tool in xdotool import convert zcat; do command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }; done

logs=$(mktemp -d)
folder=""
pid=""
other_pid=""
cleanup() {
    for p in $pid $other_pid; do kill -9 "$p" 2>/dev/null || true; done
    rm -rf "$logs" ${folder:+"$folder"}
}
trap cleanup EXIT

fail() {
    echo "$1"
    for f in "$logs"/*.out; do [ -s "$f" ] && { echo "== $f"; cat "$f"; }; done
    exit 1
}

# ended PID: true once the process has ended.
ended() { ! kill -0 "$1" 2>/dev/null; }

# The programs' window titles, and where their Quit buttons are.
declare -A title_of=([ostmere]=Ostmere [kestrin]="Ostmere Help")
declare -A quit_button=([ostmere]="50 158" [kestrin]="100 162")

# click_picture X Y: a left click on that pixel of the ending program's picture.
click_picture() {
    local x y
    read -r x y <<<"$(picture_point "$(newest_window "$title")" "$1" "$2")"
    xdotool mousemove "$x" "$y" click 1
    sleep 0.5
}

# end_it WAY: ends the program ($ending, process $pid) that way and waits for its end.
end_it() {
    local window
    window=$(newest_window "$title")
    case $1 in
    quit) click_picture "${quit_button[$ending]% *}" "${quit_button[$ending]#* }" ;;
    escape) xdotool key --window "$window" Escape ;;
    close) "$helpers/close_button" "$window" ;;
    TERM | HUP) kill -s "$1" "$pid" ;;
    lost | won)
        # Status, Load, OK; then any key acknowledges the new year's report.
        # Until the game has ended: a click lost before a screen opened is
        # made again, and loading the same game again changes nothing.
        for _ in $(seq 1 6); do
            click_picture 50 100
            click_picture 420 300
            click_picture 420 355
            for _ in $(seq 1 20); do
                ended "$pid" && return 0
                xdotool key --window "$(newest_window "$title")" x 2>/dev/null || true
                sleep 0.5
            done
        done
        ;;
    esac
    until_shown 20 ended "$pid" || fail "$ending $1: it did not end"
}

# a_folder WAY: a fresh current folder with the pack, and for a game's end
# the saved game it starts from.
a_folder() {
    [ -n "$folder" ] && rm -rf "$folder"
    folder=$(mktemp -d)
    cp "$game_dir/OSTMERE.QXD" "$folder/"
    cd "$folder"
    case $1 in lost | won) "$helpers/end_of_game_save" "$1" OSTMERE.SAV ;; esac
}

# The summary's ending (and hash): "the player left; colony hash 0123...".
ending_of() { sed -n 's/^[a-z]*: re[a-z]* [^;]*; //p' "$1"; }

# The recording's last line: the end in order ("x"); or, when the window
# closed (the window layer turns SIGTERM and SIGHUP into that), the close
# itself ("q"), written out as it arrived: the quit handler does not return.
declare -A expected_last=(
    [quit]=x [escape]=x [close]=q [TERM]=q [HUP]=q [lost]=x [won]=x
)
declare -A expected_ending=(
    [quit]="the player left" [escape]="the player left" [close]="the window was closed"
    [TERM]="the window was closed" [HUP]="the window was closed"
    [lost]="the colony died out" [won]="the colony reached 500 women"
)

# start PROGRAM OUTPUT [ARGS...]: in the background, its output to the file,
# until its window has settled; sets $pid.
start() {
    local program=$1 output=$2
    shift 2
    env --default-signal=INT,QUIT "$game_dir/$program" "$@" </dev/null >"$output" 2>&1 &
    pid=$!
    settled_window "${title_of[$program]}" >/dev/null || fail "$program $way: its window did not settle"
}

# a_session PROGRAM OTHER WAY: the program ended that way, alone and recording,
# then replayed; then beside the other program.
a_session() {
    ending=$1
    other=$2
    way=$3
    title=${title_of[$ending]}
    local expected=${expected_ending[$way]} status before last replayed recorded left
    [ "$ending" = kestrin ] && [ "$expected" = "the player left" ] && expected="the reader left"

    a_folder "$way"
    before=$(ls -A)
    start "$ending" "$logs/$ending.$way.out" --record "$logs/$ending.$way.rec"
    [ -f OSTMERE.MAP ] || fail "$ending $way: the working files were not unpacked"
    end_it "$way"
    status=0
    wait "$pid" || status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "$ending $way: it ended with status $status"
    [ "$(ls -A)" = "$before" ] || fail "$ending $way: the folder held [$before] and now holds [$(ls -A | tr '\n' ' ')]"
    last=$( (zcat "$logs/$ending.$way.rec" 2>/dev/null || true) | tail -n 1)
    [ "$last" = "${expected_last[$way]}" ] || fail "$ending $way: the recording ends in [$last], not [${expected_last[$way]}]"
    recorded=$(ending_of "$logs/$ending.$way.out")

    # Its replay reaches the same end.
    a_folder replay
    status=0
    "$game_dir/$ending" --replay "$logs/$ending.$way.rec" >"$logs/$ending.$way.replay.out" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "$ending $way: the replay ended with status $status"
    replayed=$(ending_of "$logs/$ending.$way.replay.out")
    case $replayed in "$expected" | "$expected; "*) ;; *) fail "$ending $way: the replay ended: [$replayed]" ;; esac
    if [ -n "$recorded" ] && [ "$recorded" != "$replayed" ]; then
        fail "$ending $way: recorded [$recorded], replayed [$replayed]"
    fi

    # Beside the other program: the end leaves the files to it.
    a_folder "$way"
    before=$(ls -A)
    start "$other" "$logs/$other.beside.$ending.$way.out"
    other_pid=$pid
    start "$ending" "$logs/$ending.$way.beside.out"
    end_it "$way"
    status=0
    wait "$pid" || status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "$ending $way: beside $other it ended with status $status"
    left=$(ls -A | grep -cvx -e OSTMERE.QXD -e OSTMERE.SAV || true)
    [ "$left" -eq 25 ] || fail "$ending $way: its end left $left working files to $other, not 25"
    ended "$other_pid" && fail "$ending $way: $other did not outlive it"
    kill -TERM "$other_pid"
    status=0
    wait "$other_pid" || status=$?
    other_pid=""
    [ "$status" -eq 0 ] || fail "$ending $way: $other ended with status $status"
    [ "$(ls -A)" = "$before" ] || fail "$ending $way: after $other the folder holds [$(ls -A | tr '\n' ' ')]"
    echo "$ending $way: orderly end, recorded and replayed to it: $replayed"
}

for way in ${WAYS:-quit escape close TERM HUP lost won}; do a_session ostmere kestrin "$way"; done
for way in ${VIEWER_WAYS:-quit escape close TERM HUP}; do a_session kestrin ostmere "$way"; done
echo "ways-to-end test passed"
