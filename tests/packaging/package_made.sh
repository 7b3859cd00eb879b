#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package from this build into a folder of its own, as
# `make package` does, and checks Debian's games layout in it: the commands
# in /usr/games, the programs in /usr/lib/games/ostmere, the data pack in
# /usr/share/games/ostmere, the menu entries starting the commands there, the
# programs stripped of .comment, and the version with its Debian revision.
# Usage: package_made.sh <build folder> <package folder>
set -euo pipefail
build=$1
out=$2
for tool in cpack dpkg-deb dpkg-shlibdeps readelf; do
    command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }
done
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -B "$out") >"$out/cpack.log" 2>&1 || fail "cpack failed: $(cat "$out/cpack.log")"
debs=("$out"/ostmere_*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "not one package in $out: ${debs[*]}"
deb=${debs[0]}
case "$(basename "$deb")" in ostmere_*-1_amd64.deb) ;; *) fail "$(basename "$deb") has no Debian revision" ;; esac
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the games section"

tree=$out/tree
dpkg-deb -x "$deb" "$tree"
for file in usr/games/ostmere usr/games/kestrin usr/lib/games/ostmere/ostmere usr/lib/games/ostmere/kestrin; do
    [ -f "$tree/$file" ] && [ -x "$tree/$file" ] || fail "$file is not a program in the package"
done
[ -f "$tree/usr/share/games/ostmere/OSTMERE.QXD" ] || fail "the data pack is not in /usr/share/games/ostmere"
cmp -s "$build/game/OSTMERE.QXD" "$tree/usr/lib/games/ostmere/OSTMERE.QXD" ||
    fail "the launchers do not find the built data pack beside the programs"
[ ! -e "$tree/usr/bin" ] && [ ! -e "$tree/usr/lib/ostmere" ] || fail "the package keeps the user layout's bin/ or lib/ostmere/"
for launcher in ostmere kestrin; do
    grep -qxF "programs='/usr/lib/games/ostmere'" "$tree/usr/games/$launcher" || fail "the $launcher launcher does not name /usr/lib/games/ostmere"
    grep -qx "Exec=/usr/games/$launcher" "$tree/usr/share/applications/$launcher.desktop" || fail "$launcher.desktop does not start /usr/games/$launcher"
    if readelf -S -W "$tree/usr/lib/games/ostmere/$launcher" | grep -qE '\] \.comment |\.symtab'; then
        fail "$launcher keeps .comment or its symbols"
    fi
done
grep -qx "Categories=Game;Documentation;" "$tree/usr/share/applications/kestrin.desktop" || fail "the viewer's menu entry is not a game's documentation"
echo "package made: $(basename "$deb") $(sha256sum "$deb" | cut -d' ' -f1)"
