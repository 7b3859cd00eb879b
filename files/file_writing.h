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

// Writes `bytes` to a fresh file beside `target` with permissions `mode`
// (less the umask). Empty on success, otherwise the system's reason ("No
// space left on device"); nothing is left behind on failure.
std::string stage_file(const std::string& target, std::string_view bytes, unsigned mode, StagedFile& staged);

// Renames the staged file over its target. Empty on success, otherwise the
// reason; the staged file is removed either way.
std::string commit_staged(StagedFile& staged);

// Removes a staged file that is not to be used.
void discard_staged(StagedFile& staged);

// stage_file then commit_staged, with every signal held meanwhile.
std::string replace_file(const std::string& target, std::string_view bytes, unsigned mode);
