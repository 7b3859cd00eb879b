#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A path typed on the command line means the folder it was typed in, from
# the build tree and through the launcher, without a display (a session
# whose machine check fails is still a session to record and replay):
# --replay finds the recording where it was typed and the pack beside the
# program; --record writes where it was typed, not in the game folder;
# --saved-game-to OSTMERE.SAV typed elsewhere never touches the game
# folder's saved game, and typed in the game folder is refused by name; a
# replay makes no game folder; a FIFO given to --record is refused at once.
# Usage: typed_paths.sh <source folder> <game build folder>
set -euo pipefail
source=$1
game_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# Without a display: the game records its failed machine check and ends.
run() { env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 timeout 20 "$@" </dev/null; }

# From the build tree: recorded in a folder with a pack, replayed in one without.
mkdir -p "$work/play" "$work/bugs"
cp "$game_dir/OSTMERE.QXD" "$work/play/"
(cd "$work/play" && run "$game_dir/ostmere" --record bug.rec >out 2>err) || true
[ -s "$work/play/bug.rec" ] || fail "no recording made in the build tree: $(cat "$work/play/err")"
mv "$work/play/bug.rec" "$work/bugs/"
status=0
(cd "$work/bugs" && run "$game_dir/ostmere" --replay bug.rec >out 2>err) || status=$?
grep -q "replayed .*bug.rec" "$work/bugs/out" || fail "the build tree's replay: $(cat "$work/bugs/err")"
[ "$(ls -A "$work/bugs")" = "$(printf 'bug.rec\nerr\nout')" ] || fail "the replay wrote beside it: $(ls -A "$work/bugs")"
echo "from the build tree, --replay finds the recording where it was typed and the pack beside the program"

# Through the launcher: the game folder is the player's, the paths hers.
programs="$work/lib"
mkdir -p "$programs" "$work/home"
ln -s "$game_dir/ostmere" "$programs/ostmere"
cp "$game_dir/OSTMERE.QXD" "$programs/"
sed -e "s|@PROGRAM_DIR@|$programs|" -e 's|@PROGRAM@|ostmere|' -e 's|@LAUNCHER@|ostmere|g' -e 's|@TITLE@|Ostmere|' \
    "$source/packaging/launcher.sh.in" >"$work/ostmere"
chmod +x "$work/ostmere"
export HOME="$work/home"
unset XDG_DATA_HOME
game="$HOME/.local/share/ostmere"

cd "$work/bugs"
run "$work/ostmere" --replay bug.rec >out 2>err || true
grep -q "replayed .*bug.rec" out || fail "the launcher's replay: $(cat err)"
[ ! -e "$game" ] || fail "a replay made the game folder"
echo "through the launcher, --replay finds it too, and makes no game folder"

mkdir -p "$game"
echo "the player's saved game" >"$game/OSTMERE.SAV"
echo "her backup" >"$game/OSTMERE.SAV.backup"
run "$work/ostmere" --record session.rec >out 2>err || true
[ -s session.rec ] || fail "--record session.rec did not land where it was typed: $(cat err)"
[ ! -e "$game/session.rec" ] || fail "--record session.rec landed in the game folder"
echo "--record writes where it was typed"

# The session started from the saved game, so the replay's last one is that.
echo "changed since" >"$game/OSTMERE.SAV"
run "$work/ostmere" --replay session.rec --saved-game-to OSTMERE.SAV >out 2>err || true
[ "$(cat "$game/OSTMERE.SAV")" = "changed since" ] || fail "--saved-game-to replaced the game folder's save"
[ "$(cat OSTMERE.SAV)" = "the player's saved game" ] || fail "--saved-game-to did not land where it was typed: $(cat err)"
echo "the player's saved game" >"$game/OSTMERE.SAV"
status=0
run "$work/ostmere" --replay bug.rec --saved-game-to none.sav >out 2>err || status=$?
[ "$status" -ne 0 ] || fail "a replay with no saved game to copy ended with 0"
grep -q "cannot copy the saved game to $work/bugs/none.sav: the session left no saved game" err ||
    fail "no saved game to copy, said: $(cat err)"
echo "--saved-game-to typed elsewhere leaves the game folder's save alone, and says when there is none"

cd "$game"
for option in "--record OSTMERE.SAV" "--record OSTMERE.QXD" "--replay $work/bugs/session.rec --saved-game-to OSTMERE.SAV"; do
    status=0
    # shellcheck disable=SC2086
    run "$work/ostmere" $option >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -eq 1 ] || fail "$option in the game folder: status $status"
    grep -q "it is the game's \(saved game\|data pack\)" "$work/err" || fail "$option said: $(cat "$work/err")"
done
[ "$(cat OSTMERE.SAV)" = "the player's saved game" ] || fail "the saved game changed"
cmp -s OSTMERE.QXD "$programs/OSTMERE.QXD" || fail "the pack changed"
[ "$(cat OSTMERE.SAV.backup)" = "her backup" ] || fail "her backup is gone"
echo "the game's own files are refused by name, and a backup beside them survives a start"

cd "$work/bugs"
mkfifo pipe
status=0
run "$work/ostmere" --record pipe >out 2>err || status=$?
[ "$status" -eq 1 ] || fail "--record onto a FIFO: status $status (124 is a hang)"
grep -q "cannot record to $work/bugs/pipe: it is a pipe, not a file" err || fail "--record pipe said: $(cat err)"
echo "a FIFO given to --record is refused at once"
echo "typed paths test passed"
