# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the window tests. escape_until_ended PID TITLE: Escape is sent
# again each second to that program's window of that title as it is then (SDL may make
# the window anew once it has chosen how to draw) until the program has
# ended, for at most 15 seconds. Returns 1 when it is still running.
escape_until_ended() {
    local pid=$1 title=$2 window
    for _ in $(seq 1 15); do
        window=$(xdotool search --all --pid "$pid" --name "^$title\$" 2>/dev/null | tail -n 1 || true)
        # A program whose windows do not name it (one under Wine): by the title alone.
        [ -n "$window" ] || window=$(xdotool search --name "^$title\$" 2>/dev/null | tail -n 1 || true)
        [ -n "$window" ] && xdotool key --window "$window" Escape 2>/dev/null || true
        for _ in 1 2 3 4 5; do
            kill -0 "$pid" 2>/dev/null || return 0
            sleep 0.2
        done
    done
    ! kill -0 "$pid" 2>/dev/null
}
