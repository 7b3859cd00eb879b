#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# --help, --version and an unknown option for every program, with no display
# at all: usage or version on standard output with status 0, no window
# tried; an unknown option named on standard error with a pointer to --help
# and status 2.
set -u
game_dir=$1
tools_dir=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

for program in "$game_dir/ostmere" "$game_dir/kestrin" "$tools_dir/ostmere-sim"; do
    name=$(basename "$program")
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 "$program" --help >out 2>err
    status=$?
    [ $status -eq 0 ] || fail "$name --help: status $status"
    head -n 1 out | grep -q "^usage: $name " || fail "$name --help: no usage line: $(head -n 1 out)"
    grep -q -- "--version" out || fail "$name --help does not list --version"
    [ "$(wc -l <out)" -le 24 ] || fail "$name --help is more than a screen"
    [ ! -s err ] || fail "$name --help said on standard error: $(cat err)"

    env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version >out 2>err
    status=$?
    [ $status -eq 0 ] || fail "$name --version: status $status"
    grep -qx "$name [0-9][0-9.]*" out || fail "$name --version printed: $(cat out)"

    env -u DISPLAY -u WAYLAND_DISPLAY "$program" --colour-me-pink >out 2>err
    status=$?
    [ $status -eq 2 ] || fail "$name with an unknown option: status $status"
    [ ! -s out ] || fail "$name with an unknown option printed on standard output"
    grep -qx "$name: unknown option '--colour-me-pink' (see --help)" err || fail "$name said: $(cat err)"
    # Nothing was unpacked: the folder is as it was.
    [ -z "$(ls)" ] || [ "$(ls)" = "$(printf 'err\nout')" ] || fail "$name left files: $(ls)"
done

[ $failures -eq 0 ] && echo "every program answers --help, --version and an unknown option"
exit $failures
