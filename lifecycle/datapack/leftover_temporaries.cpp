// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/datapack/leftover_temporaries.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "lifecycle/datapack/data_pack.h"

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

int remove_leftover_temporaries() {
    std::unique_ptr<DIR, DirCloser> folder(::opendir("."));
    if (!folder) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::string name = entry->d_name;
        if (!is_leftover_temporary(name)) continue;
        // Only files we could have made: a link or a folder of that name is someone else's.
        struct stat info {};
        if (::lstat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (::unlink(name.c_str()) == 0) ++removed;
    }
    return removed;
}
