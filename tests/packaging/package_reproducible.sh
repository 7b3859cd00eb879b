#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The same sources give the same package byte for byte whoever builds them,
# wherever and whenever: the tarball package_made.sh built from under umask
# 077 is built again in another folder (with a space in its path), under
# umask 022, in another time zone, and gives exactly the same .deb.
# Usage: package_reproducible.sh <source folder> <package folder, from package_made.sh>
set -euo pipefail
source=$1
root=$2
fail() { echo "FAIL: $*"; exit 1; }
first=$(ls "$root"/first/ostmere_*_amd64.deb)
tarball=$(ls "$root"/ostmere-*.tar.gz)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
second="$work/other place/second"
(umask 022 && TZ=Pacific/Kiritimati DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" \
     "$source/packaging/build_package.sh" "$tarball" "$second") >"$work/build.log" 2>&1 ||
    fail "the second build failed: $(tail -n 40 "$work/build.log")"
other="$second/$(basename "$first")"

if ! cmp -s "$first" "$other"; then
    # Say where they part: the members, then the files.
    for deb in "$first" "$other"; do
        dpkg-deb -c "$deb" >"$deb.list"
        mkdir -p "$deb.tree" && dpkg-deb -x "$deb" "$deb.tree"
    done
    diff "$first.list" "$other.list" || true
    diff -r "$first.tree" "$other.tree" || true
    fail "the package built under umask 022 in $second differs from $first"
fi
echo "the same package under umask 077 and 022, from two folders: $(sha256sum "$first" | cut -d' ' -f1)"
