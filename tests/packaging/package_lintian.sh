#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# lintian on the package, pedantic and with the experimental tags: no error
# and no warning, but for the placeholder maintainer's address (bogus-mail-host,
# until the project has a public one: -DOSTMERE_MAINTAINER sets it), and no
# hint of missing hardening or unneeded sections, nor an override that no
# longer matches.
# Usage: package_lintian.sh <package folder, from package_made.sh>
set -euo pipefail
out=$1
command -v lintian >/dev/null || { echo "lintian missing"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
deb=$(ls "$out"/ostmere_*.deb)

status=0
lintian --fail-on none -I -E --pedantic --show-overrides "$deb" >"$out/lintian.txt" 2>"$out/lintian.err" || status=$?
cat "$out/lintian.txt"
# The tags are judged below; a failing status is lintian itself failing.
[ "$status" = 0 ] || fail "lintian failed ($status): $(cat "$out/lintian.err")"
allowed='^[EW]: ostmere: (bogus-mail-host|bogus-mail-host-in-debian-changelog) '
bad=$(grep -E '^[EW]: ' "$out/lintian.txt" | grep -Ev "$allowed" || true)
[ -z "$bad" ] || fail "lintian reports: $bad"
bad=$(grep -E ': (hardening-[a-z-]+|binary-has-unneeded-section|unused-override|mismatched-override) ' "$out/lintian.txt" || true)
[ -z "$bad" ] || fail "lintian reports: $bad"
echo "lintian: clean but for the placeholder address"
