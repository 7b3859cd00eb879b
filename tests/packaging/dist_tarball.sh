#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `make dist` writes ostmere-<version>.tar.gz with exactly the files of the
# last commit, under one ostmere-<version>/ folder, and the sources from it
# configure (the programs alone, as a packager builds them).
# Usage: dist_tarball.sh <source folder>
set -euo pipefail
source=$1
command -v git >/dev/null && git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1 ||
    { echo "not a git checkout: make dist needs one"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

version=$(sed -n '1s/^ostmere (\([0-9.]*\)-.*/\1/p' "$source/debian/changelog")
make -s -C "$source" dist BUILD="$work/out" >"$work/dist.log" 2>&1 || fail "make dist failed: $(cat "$work/dist.log")"
tarball="$work/out/ostmere-$version.tar.gz"
[ "$(ls "$work/out")" = "ostmere-$version.tar.gz" ] || fail "make dist wrote [$(ls "$work/out")]"

tar -tzf "$tarball" | grep -v '/$' | sed "s|^ostmere-$version/||" | sort >"$work/in-tarball"
git -C "$source" ls-tree -r --name-only HEAD | sort >"$work/committed"
diff "$work/committed" "$work/in-tarball" || fail "the tarball does not hold exactly the committed files"
[ -z "$(tar -tzf "$tarball" | grep -v "^ostmere-$version/")" ] || fail "files outside ostmere-$version/"

tar -xzf "$tarball" -C "$work"
cmake -S "$work/ostmere-$version" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DOSTMERE_TESTS=OFF \
      >"$work/configure.log" 2>&1 || fail "the unpacked sources do not configure: $(tail -n 30 "$work/configure.log")"
echo "make dist: $(wc -l <"$work/in-tarball") files, configured from the tarball"
