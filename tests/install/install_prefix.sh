#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `make install` as a player runs it, under umask 077:
# - a prefix with a semicolon, which CMake cannot hold, is refused in one
#   line before anything is built or written, and one with a bracket
#   without its pair before anything is written;
# - a prefix with a space installs exactly there;
# - another program's files where the install would write (a bin/kestrin of
#   its own, and a copy of the game with the very time of the built one, which
#   CMake would skip as up to date) are refused, named, and left as they are;
#   FORCE=1 replaces them, and the record then names files really written;
# - every folder the install made is 0755 and every file 0644 or 0755;
# - a second install over its own files needs no FORCE;
# - the installed launchers answer --version and write nothing in HOME;
# - after that second install the uninstall removes every folder the first
#   made, and keeps the folders that stood before, and one that another
#   program made after that uninstall at a path the first install had made;
# - under a prefix with brackets, which a pattern takes for a set of
#   characters, the uninstall keeps another program's files put in the
#   folders the install made, and those folders; the rest of ours goes.
# Usage: install_prefix.sh <build folder> <source folder>
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
umask 077
record="$build/installed-files.txt"
# A make of its own: nothing of a make that runs the tests (its job server, its FORCE or DESTDIR).
make_here() { env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL -u FORCE -u DESTDIR -u PREFIX make -s -C "$source" "$@"; }
install() { make_here install BUILD="$build" "$@" >"$work/log" 2>&1; }

# 1. A semicolon: one line, at once, nothing made.
status=0
timeout 60 env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s -C "$source" install BUILD="$build" PREFIX="$work/semi;x" >"$work/log" 2>&1 || status=$?
[ "$status" != 0 ] && [ "$status" != 124 ] || fail "a prefix with ';' was not refused (status $status): $(cat "$work/log")"
[ "$(grep -c . "$work/log")" = 1 ] && grep -q '";"' "$work/log" || fail "the refusal is not one line naming the ';': $(cat "$work/log")"
[ ! -e "$work/semi;x" ] && [ ! -e "$work/semi" ] || fail "a refused prefix was made"
# A bracket without its pair, which would run the record's paths together: refused, nothing made.
for odd in "$work/odd[1/games" "$work/odd]1/games"; do
    install PREFIX="$odd" && fail "the prefix $odd was taken"
    grep -q 'without its pair' "$work/log" || fail "the refusal of $odd does not say why: $(cat "$work/log")"
    [ -z "$(find "$work" -maxdepth 1 -name 'odd*')" ] || fail "a refused prefix was made: $(find "$work" -name 'odd*')"
done

# 2. Another program's files stand where the install writes.
prefix="$work/opt/my games"
mkdir -p "$prefix/bin" "$prefix/lib/ostmere"
echo "another program's kestrin" >"$prefix/bin/kestrin"
# Another build of the game: one byte apart, the same size and time.
cp "$build/game/ostmere" "$prefix/lib/ostmere/ostmere"
printf 'X' | dd of="$prefix/lib/ostmere/ostmere" bs=1 seek=100 conv=notrunc status=none
touch -r "$build/game/ostmere" "$prefix/lib/ostmere/ostmere"
(cd "$prefix" && find . -printf '%p %s %T@\n' | sort) >"$work/before"
install PREFIX="$prefix" && fail "the install wrote over another program's files"
grep -qF "$prefix/bin/kestrin" "$work/log" && grep -qF "$prefix/lib/ostmere/ostmere" "$work/log" ||
    fail "the refusal does not name both files: $(cat "$work/log")"
grep -q "FORCE=1" "$work/log" || fail "the refusal does not say how to force: $(cat "$work/log")"
(cd "$prefix" && find . -printf '%p %s %T@\n' | sort) >"$work/after"
diff "$work/before" "$work/after" || fail "a refused install changed the prefix"

# 3. Forced: exactly under the prefix, every file really written, modes for everyone.
install PREFIX="$prefix" FORCE=1 || fail "the forced install failed: $(cat "$work/log")"
[ "$(ls -A "$work/opt")" = "my games" ] || fail "the install wrote beside the prefix: $(ls -A "$work/opt")"
[ -x "$prefix/bin/ostmere" ] && grep -q "^exec " "$prefix/bin/kestrin" || fail "the launchers are not installed in $prefix/bin"
cmp -s "$build/game/ostmere" "$prefix/lib/ostmere/ostmere" || fail "the game's copy of the same time was recorded, not written"
for file in "$prefix/bin/kestrin" "$prefix/lib/ostmere/ostmere"; do
    grep -qxF "file $file" "$record" || fail "the record does not name $file"
done
sed -n 's/^file //p' "$record" | while IFS= read -r file; do
    case "$file" in "$prefix"/*) ;; *) fail "the record names $file, outside the prefix" ;; esac
done
odd=$(sed -n 's/^\(file\|folder\) //p' "$record" | tr '\n' '\0' |
      xargs -0 -I{} find {} -maxdepth 0 \( \( -type d ! -perm 0755 \) -o \( -type f ! -perm 0644 ! -perm 0755 \) \) -printf '%m %p\n')
[ "$(grep -c '^folder ' "$record")" -gt 20 ] || fail "the record names too few folders made"
[ -z "$odd" ] || fail "modes the umask chose: $odd"

# 4. Its own files again, without FORCE.
install PREFIX="$prefix" || fail "a second install over its own files failed: $(cat "$work/log")"

# 5. The installed launchers answer --version without writing in HOME.
mkdir "$work/home"
for launcher in ostmere kestrin; do
    version=$(HOME="$work/home" "$prefix/bin/$launcher" --version </dev/null 2>&1) || fail "$launcher --version failed: $version"
    [ -n "$version" ] || fail "$launcher --version printed nothing"
    [ -z "$(ls -A "$work/home")" ] || fail "$launcher --version wrote in HOME: $(find "$work/home")"
done

# 6. The uninstall after the second install: only what stood before stays.
make_here uninstall BUILD="$build" >"$work/log" 2>&1 || fail "the uninstall failed: $(cat "$work/log")"
left=$(cd "$prefix" && find . | LC_ALL=C sort | tr '\n' ' ')
[ "$left" = ". ./bin ./lib ./lib/ostmere " ] || fail "the uninstall after a second install left $left"
mkdir "$prefix/share"
install PREFIX="$prefix" || fail "the install after the uninstall failed: $(cat "$work/log")"
make_here uninstall BUILD="$build" >"$work/log" 2>&1 || fail "the uninstall failed: $(cat "$work/log")"
left=$(cd "$prefix" && find . | LC_ALL=C sort | tr '\n' ' ')
[ "$left" = ". ./bin ./lib ./lib/ostmere ./share " ] || fail "the uninstall took another program's folder, or left $left"

# 7. Brackets in the prefix; another program's files in folders the install made.
bracketed="$work/x[1]/games"
install PREFIX="$bracketed" || fail "the install under brackets failed: $(cat "$work/log")"
echo "another program's note" >"$bracketed/keep-me.txt"
echo "another program" >"$bracketed/bin/other-tool"
make_here uninstall BUILD="$build" >"$work/log" 2>&1 || fail "the uninstall under brackets failed: $(cat "$work/log")"
[ -d "$bracketed" ] || fail "the uninstall under brackets removed the prefix with another program's files in it"
left=$(cd "$work" && find "x[1]" | LC_ALL=C sort | tr '\n' ' ')
[ "$left" = "x[1] x[1]/games x[1]/games/bin x[1]/games/bin/other-tool x[1]/games/keep-me.txt " ] ||
    fail "the uninstall under brackets left $left"
if grep -qE "Removed $work/x\[1\]/games(/bin)?/\$" "$work/log"; then
    fail "the uninstall says it removed a folder it kept: $(cat "$work/log")"
fi
# Once the other program's files go, a second uninstall removes the folders kept.
rm "$bracketed/keep-me.txt" "$bracketed/bin/other-tool"
make_here uninstall BUILD="$build" >"$work/log" 2>&1 || fail "the second uninstall failed: $(cat "$work/log")"
[ ! -e "$work/x[1]" ] || fail "the second uninstall left $(cd "$work" && find "x[1]")"
echo "make install: ';' refused, a space kept, foreign files refused and forced, modes 0755/0644 under umask 077; --version writes nothing; brackets keep others' files"
