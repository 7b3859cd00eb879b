#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The same sources give the same package byte for byte wherever they are
# built: a copy of the sources in another folder, built for the programs
# alone and packaged as `make package` does, gives exactly the package this
# build made (package_made.sh).
# Usage: package_reproducible.sh <package folder> <source folder> <build type> <C compiler> <C++ compiler>
# The flags and settings of this build come in the environment.
set -euo pipefail
out=$1
source=$2
build_type=$3
cc=$4
cxx=$5
command -v git >/dev/null && git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    { echo "not a git checkout: which files are the sources is unknown"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
first=$(ls "$out"/ostmere_*.deb)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The sources as they are now, under another path with a space in it.
copy="$work/other place/ostmere"
mkdir -p "$copy"
(cd "$source" && git ls-files -z --cached --others --exclude-standard | xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
    tar --null -T - -cf -) | tar -xf - -C "$copy"
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$source" log -1 --format=%ct)}
jobs=$(nproc)
cmake -S "$copy" -B "$copy/build" -DCMAKE_BUILD_TYPE="$build_type" -DOSTMERE_TESTS=OFF \
      -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
      -DOSTMERE_MAINTAINER="$OSTMERE_MAINTAINER" -DOSTMERE_HOMEPAGE="$OSTMERE_HOMEPAGE" \
      -DOSTMERE_CONSOLE_FONTS="$OSTMERE_CONSOLE_FONTS" >"$work/configure.log" ||
    fail "configure failed: $(cat "$work/configure.log")"
cmake --build "$copy/build" --target ostmere_installables -j "$jobs" >"$work/build.log" 2>&1 ||
    fail "build failed: $(tail -n 30 "$work/build.log")"
(cd "$copy/build" && cpack -B "$work/second") >"$work/cpack.log" 2>&1 || fail "cpack failed: $(cat "$work/cpack.log")"
second=$(ls "$work"/second/ostmere_*.deb)

if ! cmp -s "$first" "$second"; then
    # Say where they part: the members, then the files.
    for deb in "$first" "$second"; do
        dpkg-deb -c "$deb" >"$deb.list"
        mkdir -p "$deb.tree" && dpkg-deb -x "$deb" "$deb.tree"
    done
    diff "$first.list" "$second.list" || true
    diff -r "$first.tree" "$second.tree" || true
    fail "the package built from $copy differs from $first"
fi
echo "the same package from two folders: $(sha256sum "$first" | cut -d' ' -f1)"
