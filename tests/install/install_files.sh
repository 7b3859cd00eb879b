#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a plain CMake install puts where: into a staging folder (DESTDIR)
# for the /usr prefix, as a distribution's own packaging would, Debian's
# games layout; for any other prefix the layout of bin/ and lib/ostmere/,
# and in neither the Debian package's own files. Every file lands under the
# staging folder, the launchers and desktop entries name the /usr paths,
# the desktop entries (named after the app ID) and the metainfo validate,
# pedantically, and every icon is a square PNG of its size with a
# transparent surround.
# Usage: install_files.sh <build folder> <source folder>
set -euo pipefail
build=$1
source=$2

command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate missing (desktop-file-utils)"; exit 77; }
command -v identify >/dev/null || { echo "identify missing (imagemagick)"; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Another prefix: the user layout, with the simulator and its data beside the programs.
DESTDIR="$work/home" cmake --install "$build" --prefix /home/player/.local >"$work/install.log"
own=$work/home/home/player/.local
for file in bin/ostmere bin/kestrin bin/ostmere-sim lib/ostmere/ostmere-sim lib/ostmere/OSTMERE.MAP lib/ostmere/study_charts.py; do
    [ -e "$own/$file" ] || fail "$file is not installed under another prefix"
done
[ ! -e "$own/games" ] && [ ! -e "$own/share/lintian" ] && [ ! -e "$own/share/doc/ostmere/changelog.Debian.gz" ] ||
    fail "an install for a user's prefix has the games layout or the Debian package's own files"

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >"$work/install.log"
[ "$(ls -A "$work/stage")" = usr ] || fail "files outside the prefix: $(ls -A "$work/stage")"
root=$work/stage/usr

for file in lib/games/ostmere/ostmere lib/games/ostmere/kestrin lib/games/ostmere/ostmere-sim games/ostmere games/kestrin games/ostmere-sim; do
    [ -x "$root/$file" ] || fail "$file is not an installed program"
done
[ ! -e "$root/bin" ] && [ ! -e "$root/lib/ostmere" ] || fail "the /usr prefix got the user layout"
# The simulator plays from its install alone, with the island map installed
# beside it, never the build's: a spoilt installed map is the one it refuses.
(cd "$work" && "$root/games/ostmere-sim" --weeks 1 >"$work/sim.out") || fail "the installed simulator does not play: $(cat "$work/sim.out")"
cp "$root/share/games/ostmere/OSTMERE.MAP" "$work/map"
echo "not a map" >"$root/share/games/ostmere/OSTMERE.MAP"
if (cd "$work" && "$root/games/ostmere-sim" --weeks 1 >"$work/sim.out" 2>&1); then
    fail "the installed simulator read another map than the installed one"
fi
grep -qF "$root/lib/games/ostmere/OSTMERE.MAP" "$work/sim.out" || fail "the simulator did not read the map beside it: $(cat "$work/sim.out")"
cp "$work/map" "$root/share/games/ostmere/OSTMERE.MAP"
[ ! -e "$root/share/lintian" ] && [ ! -e "$root/share/doc/ostmere/changelog.Debian.gz" ] || fail "a plain install has the Debian package's own files"
cmp -s "$build/game/OSTMERE.QXD" "$root/share/games/ostmere/OSTMERE.QXD" || fail "the installed data pack is not the built one"
cmp -s "$build/game/OSTMERE.QXD" "$root/lib/games/ostmere/OSTMERE.QXD" || fail "the launchers do not find the data pack beside the programs"
for launcher in ostmere kestrin; do
    grep -qxF "programs='/usr/lib/games/ostmere'" "$root/games/$launcher" || fail "the $launcher launcher does not name /usr/lib/games/ostmere"
    grep -qxF "exec \"\$programs/$launcher\" \"\$@\"" "$root/games/$launcher" || fail "the $launcher launcher does not start $launcher"
done

# The desktop entries: valid, in the Game category, named after the app ID,
# naming the launcher and an icon of the theme named the same.
app=io.github.ostmere.ostmere
for entry in "ostmere:$app" "kestrin:$app.Help"; do
    launcher=${entry%%:*} id=${entry#*:}
    desktop=$root/share/applications/$id.desktop
    desktop-file-validate "$desktop" || fail "$id.desktop does not validate"
    grep -qx "Exec=/usr/games/$launcher" "$desktop" || fail "$id.desktop does not start /usr/games/$launcher"
    grep -qx "Categories=Game;.*" "$desktop" || fail "$id.desktop is not in the Game category"
    grep -qx "Icon=$id" "$desktop" || fail "$id.desktop does not show the $id icon"
    for size in 16 32 48 64 128 256; do
        icon=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
        [ -f "$icon" ] || fail "no $size px icon for $entry"
        [ "$(identify -format '%m %w %h' "$icon")" = "PNG $size $size" ] || fail "$icon is not a $size px PNG"
        last=$((size - 1))
        corners=$(convert "$icon" -format "%[fx:p{0,0}.a+p{$last,0}.a+p{0,$last}.a+p{$last,$last}.a]" info:)
        [ "$corners" = 0 ] || fail "$icon is not transparent at its corners"
        opaque=$(convert "$icon" -alpha extract -format '%[fx:mean]' info:)
        awk -v m="$opaque" 'BEGIN { exit !(m > 0.3) }' || fail "$icon shows too little ($opaque of its area)"
    done
done
grep -q "^Name=Ostmere Help$" "$root/share/applications/$app.Help.desktop" || fail "the viewer's entry is not called Ostmere Help"
grep -qx "Categories=Game;Documentation;" "$root/share/applications/$app.Help.desktop" || fail "the viewer's menu entry is not a game's documentation"

# The metainfo: both entries as launchables, screenshots under the home
# page, the release of debian/changelog; not a hint from the validator.
metainfo=$root/share/metainfo/$app.metainfo.xml
[ -f "$metainfo" ] || fail "no metainfo"
for id in "$app" "$app.Help"; do
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metainfo does not name $id.desktop"
done
[ "$(grep -c "<caption>" "$metainfo")" -ge 2 ] || fail "the metainfo has fewer than two screenshots with captions"
for image in $(sed -n 's|.*<image[^>]*>.*/raw/main/\(docs/[^<]*\)</image>.*|\1|p' "$metainfo"); do
    [ -f "$source/$image" ] || fail "the screenshot $image is not in the sources"
done
release=$(sed -n '1s/^ostmere (\([0-9.]*\)-.*/\1/p' "$source/debian/changelog")
grep -q "<release version=\"$release\" date=\"[0-9-]*\"/>" "$metainfo" || fail "the metainfo's release is not debian/changelog's $release"
if command -v appstreamcli >/dev/null; then
    out=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "the metainfo does not validate: $out"
    [ "$(echo "$out" | grep -v -e '^$' -e 'Validation was successful' || true)" = "" ] || fail "the validator says: $out"
else
    echo "appstreamcli missing: the metainfo was not validated"
fi
for option in runs years player birth threads no out seed weeks map load save help version; do
    grep -qF -- "\\-\\-$option" "$root/share/man/man6/ostmere-sim.6" || fail "the simulator's manual page lacks --$option"
done
# Every built-in player the simulator names, in the synopsis and with its words.
players=$("$root/games/ostmere-sim" study --help | sed -n 's/.* --player \([a-z|]*\) .*/\1/p')
[ -n "$players" ] || fail "the simulator's usage names no player"
synopsis=$(sed -n '/^\.B \\-\\-player$/{n;p;q}' "$root/share/man/man6/ostmere-sim.6")
[ "$synopsis" = ".BR ${players//|/ | }" ] || fail "the manual page's synopsis gives the players as $synopsis, not $players"
described=$(sed -n '/^\.BI \\-\\-player/,/^\.TP/p' "$root/share/man/man6/ostmere-sim.6")
for player in ${players//|/ }; do
    grep -qx "\.B $player" <<<"$described" || fail "the manual page's --player does not say what the $player player does"
done
echo "install files test passed"
