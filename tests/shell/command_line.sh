#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# --help, --version and an unknown option for every program, with no display
# at all: usage or version on standard output with status 0, no window
# tried; an unknown option named on standard error with a pointer to --help
# and status 2; a value given to --help or --version is named, and a usage
# or version that cannot be written is status 1 with the reason.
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
    for word in --help --version; do
        env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$word=x" >out 2>err
        status=$?
        [ $status -eq 2 ] || fail "$name $word=x: status $status"
        grep -qx "$name: $word takes no value" err || fail "$name $word=x said: $(cat err)"
        # An answer that cannot be written is a failure with its reason, as the standard tools have it.
        env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$word" >/dev/full 2>err
        status=$?
        [ $status -eq 1 ] || fail "$name $word >/dev/full: status $status"
        grep -q "^$name: cannot write the .*: No space left on device" err || fail "$name $word >/dev/full: $(cat err)"
        env -u DISPLAY -u WAYLAND_DISPLAY "$program" "$word" >&- 2>err
        status=$?
        [ $status -eq 1 ] || fail "$name $word with standard output closed: status $status"
        [ -s err ] || fail "$name $word with standard output closed said nothing"
    done
    rm -f err out

    # Nothing was unpacked: the folder is as it was.
    [ -z "$(ls)" ] || [ "$(ls)" = "$(printf 'err\nout')" ] || fail "$name left files: $(ls)"
done

[ $failures -eq 0 ] && echo "every program answers --help, --version and an unknown option"
exit $failures
