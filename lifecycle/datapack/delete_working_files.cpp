// SPDX-License-Identifier: GPL-3.0-or-later
// Deleting the working files at an orderly end.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "lifecycle/datapack/data_pack.h"

// Unlinks each name in the table relative to the current folder and carries on past a failure,
// which only turns the answer false.
bool delete_working_files() {
    bool all_deleted = true;
    for (std::string_view name : kWorkingFiles) {
        // unlink and %s need a terminating null, which a string_view does not promise.
        const std::string path(name);
        if (::unlink(path.c_str()) == 0) continue;
        // Saved at once: later library calls may change errno.
        const int reason = errno;
        all_deleted = false;
        if (reason == ENOENT) {
            std::fprintf(stderr, "The working file %s was already gone.\n", path.c_str());
        } else {
            std::fprintf(stderr, "The working file %s could not be deleted: %s.\n", path.c_str(),
                         std::strerror(reason));
        }
    }
    return all_deleted;
}
