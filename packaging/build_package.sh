#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# make package: the Debian source and binary packages from a source tarball,
# as a distribution's build machine makes them. The tarball becomes the
# upstream one (ostmere_<version>.orig.tar.gz) in the output folder, is
# unpacked beside it and built there with dpkg-buildpackage, unsigned: the
# .dsc, .debian.tar.xz, .changes, .buildinfo and .deb end in that folder.
# MAINTAINER, when set ("Name <address>"), is put on the package in place of
# the placeholder, in debian/control and the changelog's first entry.
# DEB_BUILD_OPTIONS is honoured (nocheck skips the suite).
# Usage: build_package.sh <tarball ostmere-<version>.tar.gz> <output folder>
set -euo pipefail
tarball=$1
out=$2
name=$(basename "$tarball" .tar.gz)
version=${name#ostmere-}
[ "$name" != "$version" ] || { echo "build_package.sh: $tarball is not an ostmere-<version>.tar.gz" >&2; exit 2; }

# One line of the form "Name <address>": a line break would add fields of
# its own to debian/control. Refused before anything is removed or made.
if [ -n "${MAINTAINER-}" ]; then
    case "$MAINTAINER" in
        *[[:cntrl:]]*) echo "build_package.sh: MAINTAINER holds a line break, a tab or another control character: $(printf '%q' "$MAINTAINER")" >&2; exit 2 ;;
        *'<'*@*'>') ;;
        *) echo "build_package.sh: MAINTAINER is \"Name <address>\", not \"$MAINTAINER\"" >&2; exit 2 ;;
    esac
fi

rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
cp "$tarball" "$out/ostmere_$version.orig.tar.gz"
tar -xzf "$tarball" -C "$out"
cd "$out/$name"
if [ -n "${MAINTAINER-}" ]; then
    python3 - "$MAINTAINER" <<'PY'
import re, sys
who = sys.argv[1]
for path, pattern, line in (("debian/control", r"^Maintainer: .*$", "Maintainer: " + who),
                            ("debian/changelog", r"^ -- .*?>  ", " -- " + who + "  ")):
    text = open(path, encoding="utf-8").read()
    open(path, "w", encoding="utf-8").write(re.sub(pattern, lambda _: line, text, count=1, flags=re.M))
PY
    # Now the Debian revision does change debian/: the override for a package without changes goes.
    sed -i '/^ostmere source: no-debian-changes$/d' debian/source/lintian-overrides
fi
# The files' times are the changelog entry's: the same package wherever and
# whenever it is built. A make that runs this lends it nothing: the jobs
# are DEB_BUILD_OPTIONS's parallel=.
env -u SOURCE_DATE_EPOCH -u MAKEFLAGS -u MFLAGS -u MAKELEVEL dpkg-buildpackage -us -uc
cd "$out"
rm -rf "$name"
ls "$out"
