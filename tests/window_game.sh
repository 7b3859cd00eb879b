# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the window tests and the idle measurement: a program started in
# a scratch folder of its own, its window found by its title, and where a
# pixel of the picture is on the screen.

# in_scratch_folder GAME_DIR: into a fresh folder holding the game's data
# pack. The folder, and the program start_program started, go at the end.
in_scratch_folder() {
    work=$(mktemp -d)
    pid=""
    trap leave_scratch_folder EXIT
    cp "$1/OSTMERE.QXD" "$work/"
    cd "$work"
}
leave_scratch_folder() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}

# newest_window TITLE: the newest window of exactly that title (SDL may make
# the window anew once it has chosen how to draw), or nothing; once a program
# is started, only its own (one of an earlier test may still be closing).
newest_window() {
    if [ -n "${pid:-}" ]; then
        xdotool search --all --pid "$pid" --name "^$1\$" 2>/dev/null | tail -n 1 || true
    else
        xdotool search --name "^$1\$" 2>/dev/null | tail -n 1 || true
    fi
}

# start_program PROGRAM TITLE: starts it, waits up to 10 s for its window and
# then for it to settle (settled_window); sets pid and window.
start_program() {
    "$1" </dev/null >/dev/null 2>&1 &
    pid=$!
    window=""
    for _ in $(seq 1 50); do
        window=$(newest_window "$2")
        [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || { echo "the $2 window did not appear"; exit 1; }
    window=$(settled_window "$2") || { echo "the $2 window did not settle"; exit 1; }
}

# settled_window TITLE: waits up to 20 s until the newest window of that title
# keeps its id and geometry over three looks a fifth of a second apart and
# shows a picture (more than 8 colours); prints its id. What counts is what
# the window shows, not how long a busy machine takes to show it.
settled_window() {
    local last="" now id colours same=0
    for _ in $(seq 1 100); do
        id=$(newest_window "$1")
        if [ -n "$id" ]; then
            now="$id $(xdotool getwindowgeometry --shell "$id" 2>/dev/null | tr '\n' ' ')"
            if [ "$now" = "$last" ]; then
                same=$((same + 1))
            else
                same=0
            fi
            last=$now
            # The picture is looked at only once the window has kept still.
            if [ "$same" -ge 2 ]; then
                colours=$(import -window "$id" png:- 2>/dev/null | convert - -format %k info: 2>/dev/null || echo 0)
                [ "${colours:-0}" -gt 8 ] && { echo "$id"; return 0; }
            fi
        fi
        sleep 0.2
    done
    return 1
}

# toggle_and_settle TITLE: Alt+Enter to the window of that title, then waits
# until its geometry has changed and it has settled again; prints its id.
toggle_and_settle() {
    local before id
    id=$(newest_window "$1")
    before="$id $(xdotool getwindowgeometry --shell "$id" 2>/dev/null | tr '\n' ' ')"
    xdotool key --window "$id" alt+Return
    for _ in $(seq 1 100); do
        id=$(newest_window "$1")
        [ -n "$id" ] && [ "$id $(xdotool getwindowgeometry --shell "$id" 2>/dev/null | tr '\n' ' ')" != "$before" ] && break
        sleep 0.1
    done
    settled_window "$1"
}

# until_shown SECONDS COMMAND...: runs the check command every fifth of a
# second until it succeeds, for at most SECONDS; returns 1 when it never did.
until_shown() {
    local tries=$(( $1 * 5 ))
    shift
    for _ in $(seq 1 "$tries"); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

# picture_layout WINDOW: "X Y SCALE", where the picture's top left corner is
# on the screen and its scale for the window's real geometry now: the
# largest whole number that fits, centred.
picture_layout() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    local scale=$(( WIDTH / 640 < HEIGHT / 480 ? WIDTH / 640 : HEIGHT / 480 ))
    [ "$scale" -ge 1 ] || scale=1
    echo "$(( X + (WIDTH - 640 * scale) / 2 )) $(( Y + (HEIGHT - 480 * scale) / 2 )) $scale"
}

# picture_point WINDOW PX PY: the screen point of the picture's pixel.
picture_point() {
    local ox oy scale
    read -r ox oy scale <<<"$(picture_layout "$1")"
    echo "$(( ox + $2 * scale )) $(( oy + $3 * scale ))"
}
