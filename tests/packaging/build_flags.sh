#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The build flags, read from what CMake would run (configure only):
# - configured with Debian's flags (dpkg-buildflags) and the build type None,
#   as a distribution builds, every compile has all of CPPFLAGS and
#   CXXFLAGS (or CFLAGS), the programs' links have LDFLAGS, and no second
#   _FORTIFY_SOURCE is added to the one CPPFLAGS has, nor CPPFLAGS twice
#   when debhelper has put them into CFLAGS and CXXFLAGS already;
# - a Release build of its own hardens every compile with
#   -D_FORTIFY_SOURCE=2 and -fstack-protector-strong and maps the folders'
#   paths away.
# Usage: build_flags.sh <source folder>
set -euo pipefail
source=$1
command -v dpkg-buildflags >/dev/null || { echo "dpkg-buildflags missing (dpkg-dev)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Prints every compile command whose flags lack one of the words given.
# Usage: lacking <build folder> <language: c or c++> <word>...
lacking() {
    python3 - "$@" <<'PY'
import json, shlex, sys
build, language, words = sys.argv[1], sys.argv[2], sys.argv[3:]
for entry in json.load(open(build + "/compile_commands.json")):
    if entry["file"].endswith(".c") != (language == "c"):
        continue
    args = shlex.split(entry["command"])
    missing = [w for w in words if w not in args]
    if missing:
        print(entry["file"], "lacks", " ".join(missing))
PY
}

(
    eval "$(dpkg-buildflags --export=sh)"
    cmake -S "$source" -B "$work/debian" -DCMAKE_BUILD_TYPE=None -DOSTMERE_TESTS=OFF >"$work/debian.log" 2>&1
) || fail "configure with Debian's flags failed: $(tail -n 20 "$work/debian.log")"
read -ra cppflags <<<"$(dpkg-buildflags --get CPPFLAGS)"
read -ra cxxflags <<<"$(dpkg-buildflags --get CXXFLAGS)"
read -ra cflags <<<"$(dpkg-buildflags --get CFLAGS)"
bad=$(lacking "$work/debian" c++ "${cppflags[@]}" "${cxxflags[@]}"; lacking "$work/debian" c "${cppflags[@]}" "${cflags[@]}")
[ -z "$bad" ] || fail "Debian's flags are not all used: $bad"
for program in shell/CMakeFiles/ostmere.dir helpview/CMakeFiles/kestrin.dir; do
    for flag in $(dpkg-buildflags --get LDFLAGS); do
        grep -qF -- "$flag" "$work/debian/$program/link.txt" || fail "$program links without $flag"
    done
done
fortified=$(python3 -c "
import json, sys
print(max(e['command'].count('-D_FORTIFY_SOURCE') for e in json.load(open(sys.argv[1]))))" "$work/debian/compile_commands.json")
[ "$fortified" = 1 ] || fail "a compile names _FORTIFY_SOURCE $fortified times"

# As debhelper configures: CPPFLAGS also at the end of CFLAGS and CXXFLAGS; still once.
(
    eval "$(dpkg-buildflags --export=sh)"
    export CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS"
    cmake -S "$source" -B "$work/debhelper" -DCMAKE_BUILD_TYPE=None -DOSTMERE_TESTS=OFF >"$work/debhelper.log" 2>&1
) || fail "configure as debhelper does failed: $(tail -n 20 "$work/debhelper.log")"
fortified=$(python3 -c "
import json, sys
print(max(e['command'].count('-D_FORTIFY_SOURCE') for e in json.load(open(sys.argv[1]))))" "$work/debhelper/compile_commands.json")
[ "$fortified" = 1 ] || fail "configured as debhelper does, a compile names _FORTIFY_SOURCE $fortified times"

env -u CPPFLAGS -u CFLAGS -u CXXFLAGS -u LDFLAGS \
    cmake -S "$source" -B "$work/release" -DCMAKE_BUILD_TYPE=Release -DOSTMERE_TESTS=OFF >"$work/release.log" 2>&1 ||
    fail "the Release configure failed: $(tail -n 20 "$work/release.log")"
bad=$(lacking "$work/release" c++ -D_FORTIFY_SOURCE=2 -fstack-protector-strong \
          "-ffile-prefix-map=$source=." "-ffile-prefix-map=$work/release=build")
[ -z "$bad" ] || fail "a Release compile is not hardened: $bad"
echo "build flags: Debian's honoured, Release hardened"
