#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# An uninstall after a staged install (DESTDIR) keeps to the staging folder:
# the install goes into one root, a stand-in for the live system holds marker
# files at the very paths it names, and after `make uninstall`'s script the
# staging root is as it was (another program's file and the folders that
# held it before stay, every folder the install made is gone) while each
# marker is untouched.
# Usage: uninstall_staged.sh <build folder> <source folder>
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

live="$work/live system"
stage="$work/stage root"
prefix="$live/usr"
record="$work/installed-files.txt"
# Another program's file in the staging root, in a folder the install also uses.
mkdir -p "$stage$prefix/share/applications"
echo "another program" >"$stage$prefix/share/applications/another.desktop"
(cd "$stage" && find . | sort) >"$work/stage-before"

cmake -DBUILD="$build" -DPREFIX="$prefix" -DDESTDIR="$stage" -DRECORD="$record" \
      -P "$source/packaging/install.cmake" >"$work/install.log" || fail "install failed: $(cat "$work/install.log")"
[ -x "$stage$prefix/bin/ostmere" ] || fail "the install did not stage bin/ostmere"
grep -q "^folder $stage$prefix/lib/ostmere\$" "$record" || fail "the record lacks the programs' folder"
if grep -q "^folder $stage$prefix/share/applications\$" "$record"; then
    fail "the record claims a folder that was there before"
fi

# The stand-in for the live system: a marker at every path the install
# wrote (another program's file aside).
count=0
while IFS= read -r -d '' path; do
    relative=${path#"$stage$live/"}
    [ "$relative" != usr/share/applications/another.desktop ] || continue
    mkdir -p "$(dirname "$live/$relative")"
    echo "live $relative" >"$live/$relative"
    count=$((count + 1))
done < <(find "$stage$live" \( -type f -o -type l \) -print0)
[ "$count" -gt 20 ] || fail "only $count files were installed"
[ "$(grep -c '^file ' "$record")" = "$count" ] || fail "the record does not name the $count files installed"
(cd "$live" && find . -type f -print0 | sort -z | xargs -0 md5sum) >"$work/live-before"

cmake -DRECORD="$record" -P "$source/packaging/uninstall.cmake" >"$work/uninstall.log" ||
    fail "uninstall failed: $(cat "$work/uninstall.log")"
(cd "$stage" && find . | sort) >"$work/stage-after"
diff "$work/stage-before" "$work/stage-after" || fail "the staging root is not as it was before the install"
(cd "$live" && find . -type f -print0 | sort -z | xargs -0 md5sum) >"$work/live-after"
diff "$work/live-before" "$work/live-after" || fail "the uninstall touched the live files"
echo "uninstall after a staged install: $count files and their new folders removed, the live ones kept"
