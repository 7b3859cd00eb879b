#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Makefile's folders reach its recipes as the shell's quoted variables,
# in a checkout whose own path has a space: `make clean` with build folders
# named with spaces removes exactly those folders, never the folders named
# by their words, and a backquote in a build folder's name is never run.
# Usage: makefile_folders.sh <source folder>
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

tree="$work/a checkout"
mkdir -p "$tree/debian"
cp "$source/Makefile" "$tree/"
cp "$source/debian/changelog" "$tree/debian/"
# A make of its own: nothing of a make that runs the tests (its job server, its folders).
make_here() {
    env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL -u BUILD -u ASAN_BUILD -u FUZZ_BUILD -u WEB_BUILD -u WINDOWS_BUILD \
        make -s -C "$tree" "$@"
}

# 1. make clean: each "my <kind>" folder goes; "my" and the kinds' own folders stay.
kinds="build asan fuzz web windows"
for kind in $kinds; do
    mkdir -p "$tree/my $kind/inside" "$tree/$kind"
done
mkdir "$tree/my"
make_here clean BUILD="my build" ASAN_BUILD="my asan" FUZZ_BUILD="my fuzz" WEB_BUILD="my web" \
    WINDOWS_BUILD="my windows" >"$work/log" 2>&1 || fail "make clean failed: $(cat "$work/log")"
left=$(cd "$tree" && find . -mindepth 1 -maxdepth 1 -type d | LC_ALL=C sort | tr '\n' ' ')
[ "$left" = "./asan ./build ./debian ./fuzz ./my ./web ./windows " ] || fail "make clean left $left"

# 2. A backquote in the build folder's name: the programs' build fails (no
#    sources here), and nothing in the name is run.
if make_here programs BUILD='none`touch ran`' >"$work/log" 2>&1; then
    fail "make programs built in a tree without sources"
fi
[ ! -e "$tree/ran" ] || fail "make programs ran a command from the build folder's name"
echo "make clean removed exactly the five folders named with spaces; a backquote in BUILD stayed a name"
