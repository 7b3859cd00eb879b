// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing a file so that it is replaced whole or not at all. The bytes go to
// a fresh file beside the target, created exclusively under a new unique name
// (never an existing file, link or FIFO left there), written and flushed to
// the disk; only then is it renamed over the target. A failure removes the
// fresh file and leaves the target as it was.

#include <string>
#include <string_view>

// A fresh file, written whole, waiting to be renamed over its target.
struct StagedFile {
    std::string target;
    std::string temporary;  // empty once committed or discarded
};

// Why `target` may not be written over: something that is there and is
// neither a regular file nor a link ("it is a device, not a file"); empty
// when nothing or a file or a link is there.
std::string refuse_not_a_file(const std::string& target);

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

// stage_file then commit_staged, with every signal held meanwhile; also
// refused ("it is read-only") when the target is a file this program may
// not write (the player made it read-only), which is then left as it is.
std::string replace_file(const std::string& target, std::string_view bytes, unsigned mode);
