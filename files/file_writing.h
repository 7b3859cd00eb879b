// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a file so that it is replaced whole or not at all. The bytes go to
// a fresh file beside the target, created exclusively under a new unique name
// (never an existing file, link or FIFO left there), written and flushed to
// the disk; only then is it renamed over the target. A failure removes the
// fresh file and leaves the target as it was.

#include <span>
#include <string>
#include <string_view>

// What every fresh file's name holds between its target's name and its
// unique part ("OSTMERE.SAV.OSTMERE-TMP-a1B2c3"): a name no person gives a
// file, so that only our own leftovers are ever taken for leftovers.
inline constexpr std::string_view kTemporaryMarker = ".OSTMERE-TMP-";

// A file an output must never be written over, and why, as the end of a
// sentence ("it is the game's saved game").
struct KeptFile {
    std::string path;
    std::string why;
};

// A fresh file, written whole, waiting to be renamed over its target.
struct StagedFile {
    std::string target;
    std::string temporary;  // empty once committed or discarded
};

// Why `target` may not be written over: something that is there and is
// neither a regular file nor a link ("it is a device, not a file"); empty
// when nothing or a file or a link is there.
std::string refuse_not_a_file(const std::string& target);

// Why `target` may not be written at all: something other than a file is
// there (refuse_not_a_file), a file the player made read-only ("it is
// read-only"), or it names one of `kept` (the same name in the same folder,
// however either is spelt, or, both being there, the very file `kept`
// reaches, through a link or another name). Empty when it may be written.
std::string refuse_target(const std::string& target, std::span<const KeptFile> kept = {});

// Writes `bytes` to a fresh file beside `target` with permissions `mode`
// (less the umask); refused when `target` is something other than a file
// or a link (refuse_not_a_file). Empty on success, otherwise the system's reason ("No
// space left on device"); nothing is left behind on failure.
std::string stage_file(const std::string& target, std::string_view bytes, unsigned mode, StagedFile& staged);

// Renames the staged file over its target. Empty on success, otherwise the
// reason; the staged file is removed either way.
std::string commit_staged(StagedFile& staged);

// Removes a staged file that is not to be used.
void discard_staged(StagedFile& staged);

// refuse_target, then stage_file and commit_staged with every signal held
// meanwhile. A refused target is left as it is.
std::string replace_file(const std::string& target, std::string_view bytes, unsigned mode,
                         std::span<const KeptFile> kept = {});
