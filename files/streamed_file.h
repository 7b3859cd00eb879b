// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A file written as it goes (a recording), so that a program killed midway
// leaves everything up to its last flush. It is refused as replace_file
// refuses a target, begun under a fresh name of our own beside the target
// (never opening what is there: a FIFO cannot block it, a link is not
// followed) and renamed over the target once its first whole part is in
// it; from then on it grows under the target's name. The earlier file of
// that name is never cut short: it is there until the new one replaces it.

#include <cstdio>
#include <span>
#include <string>

#include "files/file_writing.h"

class StreamedFile {
public:
    StreamedFile() = default;
    StreamedFile(const StreamedFile&) = delete;
    StreamedFile& operator=(const StreamedFile&) = delete;
    // A file never published is removed; a published one is closed as it is.
    ~StreamedFile();

    // Empty on success, otherwise why the target is refused or cannot be begun.
    std::string open(const std::string& target, unsigned mode, std::span<const KeptFile> kept = {});
    // Where the bytes go; null when not open.
    std::FILE* stream() const { return file_; }
    // Flushes what was written and, the first time, renames the file over
    // its target. Empty on success, otherwise why.
    std::string publish();
    // Flushes and closes. Empty when all that was written is in the file
    // under the target's name; otherwise why not (a write failed, or the
    // file or its folder went away meanwhile).
    std::string close();

private:
    std::FILE* file_ = nullptr;
    std::string target_;
    std::string temporary_;  // empty once renamed over the target
    // Windows: the volume and the file index of the file begun, taken while
    // it still has its fresh name (Wine cannot tell an open file's volume
    // once the file is renamed). Linux asks the open file itself.
    [[maybe_unused]] unsigned long long begun_volume_ = 0;
    [[maybe_unused]] unsigned long long begun_index_ = 0;
};
