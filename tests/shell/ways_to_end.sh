#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The shipped game ended each way a session ends: the Quit button, Escape,
# the window's close button, SIGTERM, SIGHUP, a game lost and a game won (the
# last two from a saved game one new year short of the end). Each way, with
# the game alone in its folder and recording, it exits with status 0, leaves
# the folder as it found it, and its recording holds the end and replays to
# it; and with the help viewer running beside it, it leaves all 25
# working files to the viewer, whose own end then deletes them.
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
game=""
viewer=""
cleanup() {
    for p in $game $viewer; do kill -9 "$p" 2>/dev/null || true; done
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

# click_picture X Y: a left click on that pixel of the game's picture.
click_picture() {
    local x y
    read -r x y <<<"$(picture_point "$(newest_window Ostmere)" "$1" "$2")"
    xdotool mousemove "$x" "$y" click 1
    sleep 0.5
}

# end_game WAY: ends the running game ($game) that way and waits for its end.
end_game() {
    local window
    window=$(newest_window Ostmere)
    case $1 in
    quit) click_picture 50 158 ;;
    escape) xdotool key --window "$window" Escape ;;
    close) "$helpers/close_button" "$window" ;;
    TERM | HUP) kill -s "$1" "$game" ;;
    lost | won)
        # Status, Load, OK; then any key acknowledges the new year's report.
        # Until the game has ended: a click lost before a screen opened is
        # made again, and loading the same game again changes nothing.
        for _ in $(seq 1 6); do
            click_picture 50 100
            click_picture 420 300
            click_picture 420 355
            for _ in $(seq 1 20); do
                ended "$game" && return 0
                xdotool key --window "$(newest_window Ostmere)" x 2>/dev/null || true
                sleep 0.5
            done
        done
        ;;
    esac
    until_shown 20 ended "$game" || fail "$1: the game did not end"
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

# The summary's ending and hash: "the player left; colony hash 0123...".
ending_of() { sed -n 's/^ostmere: re[a-z]* [0-9]* weeks\{0,1\} [a-z]* [^;]*; //p' "$1"; }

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

for way in ${WAYS:-quit escape close TERM HUP lost won}; do
    # Alone and recording.
    a_folder "$way"
    before=$(ls -A)
    env --default-signal=INT,QUIT "$game_dir/ostmere" --record "$logs/$way.rec" </dev/null >"$logs/$way.out" 2>&1 &
    game=$!
    settled_window Ostmere >/dev/null || fail "$way: the game window did not settle"
    [ -f OSTMERE.MAP ] || fail "$way: the working files were not unpacked"
    end_game "$way"
    status=0
    wait "$game" || status=$?
    game=""
    [ "$status" -eq 0 ] || fail "$way: the game ended with status $status"
    [ "$(ls -A)" = "$before" ] || fail "$way: the folder held [$before] and now holds [$(ls -A | tr '\n' ' ')]"
    last=$( (zcat "$logs/$way.rec" 2>/dev/null || true) | tail -n 1)
    [ "$last" = "${expected_last[$way]}" ] || fail "$way: the recording ends in [$last], not [${expected_last[$way]}]"

    # Its replay reaches the same end.
    a_folder replay
    status=0
    "$game_dir/ostmere" --replay "$logs/$way.rec" >"$logs/$way.replay.out" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "$way: the replay ended with status $status"
    replayed=$(ending_of "$logs/$way.replay.out")
    case $replayed in "${expected_ending[$way]}; colony hash "*) ;; *) fail "$way: the replay ended: $replayed" ;; esac
    recorded=$(ending_of "$logs/$way.out")
    if [ -n "$recorded" ] && [ "$recorded" != "$replayed" ]; then
        fail "$way: recorded [$recorded], replayed [$replayed]"
    fi

    # Beside the help viewer: the game's end leaves the files to it.
    a_folder "$way"
    before=$(ls -A)
    "$game_dir/kestrin" </dev/null >"$logs/$way.viewer.out" 2>&1 &
    viewer=$!
    settled_window "Ostmere Help" >/dev/null || fail "$way: the viewer window did not settle"
    env --default-signal=INT,QUIT "$game_dir/ostmere" </dev/null >"$logs/$way.beside.out" 2>&1 &
    game=$!
    settled_window Ostmere >/dev/null || fail "$way: the game window did not settle beside the viewer"
    end_game "$way"
    status=0
    wait "$game" || status=$?
    game=""
    [ "$status" -eq 0 ] || fail "$way: the game beside the viewer ended with status $status"
    left=$(ls -A | grep -cvx -e OSTMERE.QXD -e OSTMERE.SAV || true)
    [ "$left" -eq 25 ] || fail "$way: the game's end left $left working files to the viewer, not 25"
    ended "$viewer" && fail "$way: the viewer did not outlive the game"
    kill -TERM "$viewer"
    status=0
    wait "$viewer" || status=$?
    viewer=""
    [ "$status" -eq 0 ] || fail "$way: the viewer ended with status $status"
    [ "$(ls -A)" = "$before" ] || fail "$way: after the viewer the folder holds [$(ls -A | tr '\n' ' ')]"
    echo "$way: orderly end, recorded and replayed to it: $replayed"
done
echo "ways-to-end test passed"
