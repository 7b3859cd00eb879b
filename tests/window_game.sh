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
# the window anew once it has chosen how to draw), or nothing.
newest_window() { xdotool search --name "^$1\$" 2>/dev/null | tail -n 1 || true; }

# start_program PROGRAM TITLE: starts it, waits up to 10 s for its window and
# 2 s more for it to settle; sets pid and window.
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
    sleep 2
    window=$(newest_window "$2")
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
