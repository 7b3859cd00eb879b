#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the install puts where: into a staging folder (DESTDIR) for the /usr
# prefix, as the Debian package is made. Every file lands under the staging
# folder, the launchers and desktop entries name the /usr paths, the desktop
# entries and the metainfo validate, and every icon is a square PNG of its
# size with a transparent surround.
# Usage: install_files.sh <build folder>
set -euo pipefail
build=$1

command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate missing (desktop-file-utils)"; exit 77; }
command -v identify >/dev/null || { echo "identify missing (imagemagick)"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >"$work/install.log"
[ "$(ls -A "$work/stage")" = usr ] || fail "files outside the prefix: $(ls -A "$work/stage")"
root=$work/stage/usr

for file in lib/ostmere/ostmere lib/ostmere/kestrin bin/ostmere bin/kestrin; do
    [ -x "$root/$file" ] || fail "$file is not an installed program"
done
cmp -s "$build/game/OSTMERE.QXD" "$root/lib/ostmere/OSTMERE.QXD" || fail "the installed data pack is not the built one"
for launcher in ostmere kestrin; do
    grep -qxF "programs='/usr/lib/ostmere'" "$root/bin/$launcher" || fail "the $launcher launcher does not name /usr/lib/ostmere"
    grep -qxF "exec \"\$programs/$launcher\" \"\$@\"" "$root/bin/$launcher" || fail "the $launcher launcher does not start $launcher"
done

# The desktop entries: valid, in the Game category, naming the launcher and an icon of the theme.
for entry in ostmere kestrin; do
    desktop=$root/share/applications/$entry.desktop
    desktop-file-validate "$desktop" || fail "$entry.desktop does not validate"
    grep -qx "Exec=/usr/bin/$entry" "$desktop" || fail "$entry.desktop does not start /usr/bin/$entry"
    grep -qx "Categories=Game;.*" "$desktop" || fail "$entry.desktop is not in the Game category"
    grep -qx "Icon=$entry" "$desktop" || fail "$entry.desktop does not show the $entry icon"
    for size in 16 32 48 64 128 256; do
        icon=$root/share/icons/hicolor/${size}x${size}/apps/$entry.png
        [ -f "$icon" ] || fail "no $size px icon for $entry"
        [ "$(identify -format '%m %w %h' "$icon")" = "PNG $size $size" ] || fail "$icon is not a $size px PNG"
        last=$((size - 1))
        corners=$(convert "$icon" -format "%[fx:p{0,0}.a+p{$last,0}.a+p{0,$last}.a+p{$last,$last}.a]" info:)
        [ "$corners" = 0 ] || fail "$icon is not transparent at its corners"
        opaque=$(convert "$icon" -alpha extract -format '%[fx:mean]' info:)
        awk -v m="$opaque" 'BEGIN { exit !(m > 0.3) }' || fail "$icon shows too little ($opaque of its area)"
    done
done
grep -q "^Name=Ostmere Help$" "$root/share/applications/kestrin.desktop" || fail "the viewer's entry is not called Ostmere Help"

metainfo=$root/share/metainfo/io.github.ostmere.Ostmere.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo"
grep -q "<launchable type=\"desktop-id\">ostmere.desktop</launchable>" "$metainfo" || fail "the metainfo does not name the desktop entry"
grep -q "<screenshot type=\"default\">" "$metainfo" || fail "the metainfo has no screenshot"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" || fail "the metainfo does not validate"
else
    echo "appstreamcli missing: the metainfo was not validated"
fi
echo "install files test passed"
