#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed launchers, as a player meets them: installed into a prefix
# with a space in its name, run with a fresh HOME on an X server of this
# test's own, ended with Escape. Afterwards the game folder holds the data
# pack and nothing else; a second run keeps the saved game byte for byte and
# replaces a pack that is not the installed one; the viewer uses the same
# folder under any absolute XDG_DATA_HOME, and a relative one is ignored.
# Uninstalling removes every installed file and nothing else.
# Usage: launchers.sh <build folder> <source folder>
set -euo pipefail
. "$(dirname "$0")/../window_escape.sh"
build=$1
source=$2

for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# Never the real home, whatever goes wrong below.
export HOME="$work/no home"
fail() { echo "FAIL: $*"; exit 1; }

# Our own X server: Xvfb chooses a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

# An installed file of another program, which uninstall must leave alone.
prefix="$work/pre fix"
mkdir -p "$prefix/bin" "$prefix/share/applications"
echo "another program" >"$prefix/bin/another"
echo "[Desktop Entry]" >"$prefix/share/applications/another.desktop"
(cd "$prefix" && find . -type f | sort) >"$work/before"

cmake -DBUILD="$build" -DPREFIX="$prefix" -DRECORD="$work/record" -P "$source/packaging/install.cmake" >"$work/install.log"
sed -n 's/^file //p' "$work/record" >"$work/manifest"
pack="$prefix/lib/ostmere/OSTMERE.QXD"

# Runs a launcher until its window shows, checks the window's icon, sends
# Escape until it ends, and expects status 0.
# Usage: run_launcher <window title> <game folder> [env options and NAME=value ...] <launcher>
run_launcher() {
    local title=$1 folder=$2
    shift 2
    env "$@" </dev/null >"$work/program.out" 2>&1 &
    program_pid=$!
    local window=""
    for _ in $(seq 1 75); do
        window=$(xdotool search --name "^$title\$" 2>/dev/null | head -n 1 || true)
        [ -n "$window" ] && break
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.2
    done
    [ -n "$window" ] || fail "no window \"$title\": $(cat "$work/program.out")"
    # The program runs in the game folder: its working files are unpacked there.
    for _ in $(seq 1 25); do
        [ "$(ls "$folder" 2>/dev/null | wc -l)" -gt 20 ] && break
        sleep 0.2
    done
    [ "$(ls "$folder" 2>/dev/null | wc -l)" -gt 20 ] || fail "\"$title\" did not unpack its working files in $folder"
    if command -v xprop >/dev/null; then
        # Looked up again each time: SDL may make the window anew once it has chosen how to draw.
        local icon=""
        for _ in $(seq 1 25); do
            window=$(xdotool search --name "^$title\$" 2>/dev/null | tail -n 1 || true)
            icon=$( [ -z "$window" ] || xprop -id "$window" _NET_WM_ICON 2>/dev/null | head -n 1 || true)
            case "$icon" in *"Icon (64 x 64)"*) break ;; esac
            sleep 0.2
        done
        case "$icon" in *"Icon (64 x 64)"*) ;; *) fail "the window \"$title\" has no 64 x 64 icon: $icon" ;; esac
    fi
    escape_until_ended "$program_pid" "$title" || fail "Escape did not end \"$title\""
    local status=0
    wait "$program_pid" || status=$?
    program_pid=""
    [ "$status" -eq 0 ] || fail "\"$title\" ended with status $status: $(cat "$work/program.out")"
}

expect_folder() {  # <folder> <files, sorted, one per line>
    local held
    held=$(ls -A "$1")
    [ "$held" = "$2" ] || fail "$1 holds [$held], not [$2]"
}

# 1. A fresh HOME; a relative XDG_DATA_HOME does not count.
home="$work/home of a player"
mkdir -p "$home" "$work/elsewhere"
game="$home/.local/share/ostmere"
cd "$work/elsewhere"
run_launcher Ostmere "$game" HOME="$home" XDG_DATA_HOME=relative "$prefix/bin/ostmere"
cd "$work"
expect_folder "$game" "OSTMERE.QXD"
cmp -s "$pack" "$game/OSTMERE.QXD" || fail "the game folder's pack is not the installed one"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the launcher wrote into the folder it was started from"

# 2. A saved game stays byte for byte; a pack that is not the installed one,
# even a newer one, is replaced.
head -c 5000 /dev/urandom >"$work/saved"
cp "$work/saved" "$game/OSTMERE.SAV"
printf 'another pack' >"$game/OSTMERE.QXD"
touch -d '+1 day' "$game/OSTMERE.QXD"
run_launcher Ostmere "$game" -u XDG_DATA_HOME HOME="$home" "$prefix/bin/ostmere"
expect_folder "$game" "OSTMERE.QXD
OSTMERE.SAV"
cmp -s "$work/saved" "$game/OSTMERE.SAV" || fail "the saved game changed"
cmp -s "$pack" "$game/OSTMERE.QXD" || fail "the other pack was not replaced"

# 3. The viewer, with an XDG_DATA_HOME a shell would expand if it were not quoted.
data_home="$work/data \$HOME *"
run_launcher "Ostmere Help" "$data_home/ostmere" HOME="$home" XDG_DATA_HOME="$data_home" "$prefix/bin/kestrin"
expect_folder "$data_home/ostmere" "OSTMERE.QXD"
expect_folder "$game" "OSTMERE.QXD
OSTMERE.SAV"

# 4. Uninstall: every installed file goes, the other program's files and the
# game folders stay.
cmake -DRECORD="$work/record" -P "$source/packaging/uninstall.cmake" >"$work/uninstall.log"
while IFS= read -r file; do
    [ -z "$file" ] || [ ! -e "$file" ] || fail "uninstall left $file"
done < <(cat "$work/manifest"; echo)
(cd "$prefix" && find . -type f | sort) >"$work/after"
diff "$work/before" "$work/after" || fail "uninstall changed other files"
[ ! -e "$prefix/lib/ostmere" ] && [ ! -e "$prefix/lib" ] && [ ! -e "$prefix/share/icons" ] ||
    fail "uninstall left a folder the install made"
cmp -s "$work/saved" "$game/OSTMERE.SAV" || fail "uninstall touched the saved game"
echo "launcher test passed ($(grep -c . "$work/manifest") files installed and removed)"
