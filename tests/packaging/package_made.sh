#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages as `make package` makes them (packaging/build_package.sh),
# from a tarball of the sources as they are now, under umask 077 and without
# the suite: the source package (.dsc, .debian.tar.xz), the .changes, the
# .buildinfo and the .deb, whose folders are 0755 and files 0644 or 0755
# whatever the umask; Debian's games layout (commands in /usr/games,
# programs in /usr/lib/games/ostmere, data in /usr/share/games/ostmere), the
# simulator with its manual page, the Homepage and Suggests fields, and one
# line that warns of the placeholder maintainer.
# Usage: package_made.sh <source folder> <package folder>
set -euo pipefail
source=$1
root=$2
for tool in dpkg-buildpackage dh dpkg-deb readelf git; do
    command -v "$tool" >/dev/null || { echo "$tool missing"; exit 77; }
done
git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1 || { echo "not a git checkout: which files are the sources is unknown"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

version=$(sed -n '1s/^ostmere (\([0-9.]*\)-\([^)]*\)).*/\1/p' "$source/debian/changelog")
revision=$(sed -n '1s/^ostmere (\([0-9.]*\)-\([^)]*\)).*/\2/p' "$source/debian/changelog")
rm -rf "$root"
mkdir -p "$root/ostmere-$version"
# make dist's tarball, of the files as they are now rather than as committed.
(cd "$source" && git ls-files -z --cached --others --exclude-standard |
    xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh | tar --null -T - -cf -) |
    tar -xf - -C "$root/ostmere-$version"
tar --sort=name -C "$root" -cf - "ostmere-$version" | gzip -n >"$root/ostmere-$version.tar.gz"
rm -rf "$root/ostmere-$version"

out=$root/first
(umask 077 && DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" "$source/packaging/build_package.sh" \
     "$root/ostmere-$version.tar.gz" "$out") >"$root/build.log" 2>&1 ||
    fail "the package build failed: $(tail -n 40 "$root/build.log")"
base=ostmere_$version-$revision
for file in "${base}.dsc" "${base}.debian.tar.xz" "${base}_amd64.changes" "${base}_amd64.buildinfo" "${base}_amd64.deb"; do
    [ -f "$out/$file" ] || fail "no $file: $(ls "$out")"
done
warnings=$(grep -c "placeholder" "$root/build.log" || true)
[ "$warnings" = 1 ] || fail "the placeholder maintainer is warned of $warnings times"
grep "placeholder" "$root/build.log" | grep -q "MAINTAINER=" || fail "the warning does not say how to set a maintainer"

deb=$out/${base}_amd64.deb
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the games section"
[ -n "$(dpkg-deb -f "$deb" Homepage)" ] || fail "the package has no Homepage"
dpkg-deb -f "$deb" Suggests | grep -q python3-matplotlib || fail "matplotlib is not suggested"
odd=$(dpkg-deb -c "$deb" | awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x|lrwxrwxrwx)$/ || $2 != "root/root"')
[ -z "$odd" ] || fail "members with the builder's modes or owners: $odd"

tree=$out/tree
dpkg-deb -x "$deb" "$tree"
for file in usr/games/ostmere usr/games/kestrin usr/lib/games/ostmere/ostmere usr/lib/games/ostmere/kestrin \
            usr/lib/games/ostmere/ostmere-sim; do
    [ -f "$tree/$file" ] && [ -x "$tree/$file" ] || fail "$file is not a program in the package"
done
[ "$(readlink "$tree/usr/games/ostmere-sim")" = ../lib/games/ostmere/ostmere-sim ] || fail "/usr/games/ostmere-sim does not start the simulator"
for data in OSTMERE.QXD OSTMERE.MAP study_charts.py; do
    [ -f "$tree/usr/share/games/ostmere/$data" ] || fail "$data is not in /usr/share/games/ostmere"
    [ -f "$tree/usr/lib/games/ostmere/$data" ] || fail "the programs do not find $data beside them"
done
[ ! -e "$tree/usr/bin" ] && [ ! -e "$tree/usr/lib/ostmere" ] || fail "the package keeps the user layout's bin/ or lib/ostmere/"
[ -f "$tree/usr/share/man/man6/ostmere-sim.6.gz" ] || fail "the simulator has no manual page"
zcat "$tree/usr/share/man/man6/ostmere.6.gz" | head -n 1 | grep -qF "\"ostmere $version\"" || fail "the manual page's footer does not name $version"
app=io.github.ostmere.ostmere
for entry in "ostmere:$app" "kestrin:$app.Help"; do
    launcher=${entry%%:*} id=${entry#*:}
    grep -qxF "programs='/usr/lib/games/ostmere'" "$tree/usr/games/$launcher" || fail "the $launcher launcher does not name /usr/lib/games/ostmere"
    grep -qx "Exec=/usr/games/$launcher" "$tree/usr/share/applications/$id.desktop" || fail "$id.desktop does not start /usr/games/$launcher"
    grep -qx "Icon=$id" "$tree/usr/share/applications/$id.desktop" || fail "$id.desktop does not show the $id icon"
    [ -f "$tree/usr/share/icons/hicolor/64x64/apps/$id.png" ] || fail "no icon named $id"
    if readelf -S -W "$tree/usr/lib/games/ostmere/$launcher" | grep -qE '\] \.comment |\.symtab'; then
        fail "$launcher keeps .comment or its symbols"
    fi
done
[ -f "$tree/usr/share/doc/ostmere/changelog.Debian.gz" ] && [ -f "$tree/usr/share/lintian/overrides/ostmere" ] ||
    fail "the package lacks its Debian changelog or lintian overrides"
echo "packages made under umask 077: $(cd "$out" && ls ./*.dsc ./*.changes ./*.buildinfo ./*.deb | tr '\n' ' ')$(sha256sum "$deb" | cut -d' ' -f1)"
