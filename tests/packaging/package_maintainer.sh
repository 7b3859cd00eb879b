#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# make package's MAINTAINER is one "Name <address>" line: one with a line
# break (which would add fields to debian/control), a carriage return, a tab
# or no address is refused, in one message naming MAINTAINER, before the
# output folder is touched; a name with letters beyond ASCII is taken.
# Usage: package_maintainer.sh <source folder>
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# No tarball is there: an accepted name ends at the copying of it.
tarball="$work/ostmere-0.0.tar.gz"
out="$work/out"
refused=(
    $'Ana <ana@example.org>\nHomepage: https://example.org'
    $'Ana <ana@example.org>\r'
    $'Ana\t<ana@example.org>'
    'Ana Example'
)
for who in "${refused[@]}"; do
    mkdir -p "$out"
    echo "kept" >"$out/marker"
    status=0
    MAINTAINER=$who "$source/packaging/build_package.sh" "$tarball" "$out" >"$work/log" 2>&1 || status=$?
    shown=$(printf '%q' "$who")
    [ "$status" = 2 ] || fail "MAINTAINER=$shown was not refused (status $status): $(cat "$work/log")"
    [ "$(grep -c . "$work/log")" = 1 ] && grep -q MAINTAINER "$work/log" || fail "the refusal of $shown is not one line naming MAINTAINER: $(cat "$work/log")"
    [ "$(cat "$out/marker" 2>/dev/null)" = kept ] || fail "MAINTAINER=$shown was refused only after the output folder was emptied"
done
status=0
MAINTAINER='Ana Núñez <ana@example.org>' "$source/packaging/build_package.sh" "$tarball" "$out" >"$work/log" 2>&1 || status=$?
[ "$status" != 0 ] && ! grep -q MAINTAINER "$work/log" || fail "a plain name beyond ASCII was refused: $(cat "$work/log")"
echo "MAINTAINER: ${#refused[@]} malformed names refused before anything was touched, a name beyond ASCII taken"
