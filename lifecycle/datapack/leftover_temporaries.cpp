// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/datapack/leftover_temporaries.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "files/file_writing.h"
#include "files/saved_game_name.h"
#include "lifecycle/datapack/data_pack.h"

namespace {

// The saved game is written the same way; the pack's own copies belong to
// the launcher, which may be copying one at this very moment.
constexpr std::string_view kSavedGameName = kSavedGameFile;
constexpr std::size_t kUniqueLetters = 6;  // what mkostemp puts in place of XXXXXX

constexpr bool is_unique_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Only "TARGET.OSTMERE-TMP-" and six letters: a player's "OSTMERE.SAV.backup" is hers.
bool is_temporary_of(std::string_view name, std::string_view target) {
    if (name.size() != target.size() + kTemporaryMarker.size() + kUniqueLetters) return false;
    if (!name.starts_with(target) || name.substr(target.size(), kTemporaryMarker.size()) != kTemporaryMarker) {
        return false;
    }
    for (const char c : name.substr(target.size() + kTemporaryMarker.size())) {
        if (!is_unique_letter(c)) return false;
    }
    return true;
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

bool is_leftover_temporary(std::string_view name) {
    if (is_temporary_of(name, kSavedGameName)) return true;
    for (std::string_view working : kWorkingFiles) {
        if (is_temporary_of(name, working)) return true;
    }
    return false;
}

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
