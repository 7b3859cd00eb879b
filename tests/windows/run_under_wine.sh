#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every test of the Windows build, under one Wine server on one display
# (a desktop that Wine makes once serves every later program): the Windows
# build's own tests by its ctest, the Linux recording replayed by the
# Windows game and the saved games and study on both systems, then the
# game in a window beside the Linux one. Ends the server it started.
# Usage: run_under_wine.sh <Linux build> <Windows build>
set -uo pipefail
linux_build=$1
windows_build=$(realpath "$2")
wine=${OSTMERE_WINE:-/usr/lib/wine/wine64}
wineserver=$(dirname "$wine")/wineserver
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# A server already running for this prefix is used as it is.
"$wineserver" -p 2>/dev/null || true
"$wine" wineboot --init >/dev/null 2>&1
status=0
(cd "$windows_build" && ctest --output-on-failure) || status=1
OSTMERE_WINDOWS_BUILD=$windows_build OSTMERE_WINE=$wine \
    "$linux_build/bin/shell_tests" --gtest_filter='WindowsReplay.*' || status=1
"$(dirname "$0")/window_smoke_wine.sh" "$linux_build/game" "$windows_build/Ostmere" "$windows_build/screenshots" ||
    status=1
"$wineserver" -k 2>/dev/null || true
exit $status
