#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# lintian on the .changes (the source package, the binary packages and the
# upload itself), pedantic, with the informational and experimental tags:
# nothing but the placeholder maintainer's address (bogus-mail-host, until
# the project has a public one: make package MAINTAINER=... sets it) and
# what an override explains, each override with its reason above it.
# Usage: package_lintian.sh <source folder> <package folder, from package_made.sh>
set -euo pipefail
source=$1
out=$2/first
command -v lintian >/dev/null || { echo "lintian missing"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
changes=$(ls "$out"/ostmere_*.changes)

status=0
lintian --fail-on none -I -E --pedantic --show-overrides "$changes" >"$out/lintian.txt" 2>"$out/lintian.err" || status=$?
cat "$out/lintian.txt"
# The tags are judged below; a failing status is lintian itself failing.
[ "$status" = 0 ] || fail "lintian failed ($status): $(cat "$out/lintian.err")"
bad=$(grep -Ev '^(O|N): |^E: [a-z-]+( source| changes)?: (bogus-mail-host|bogus-mail-host-in-debian-changelog) ' "$out/lintian.txt" || true)
[ -z "$bad" ] || fail "lintian reports: $bad"
# Every override says why: a comment right above each (or above its group).
for overrides in "$source/debian/ostmere.lintian-overrides" "$source/debian/source/lintian-overrides"; do
    unexplained=$(awk '/^#/ { said = 1; next } /^$/ { said = 0; next } !said { print }' "$overrides")
    [ -z "$unexplained" ] || fail "$overrides has overrides without a reason: $unexplained"
done
echo "lintian: clean but for the placeholder address and $(grep -c '^O: ' "$out/lintian.txt") explained overrides"
