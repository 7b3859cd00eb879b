// SPDX-License-Identifier: GPL-3.0-or-later
// The names of our own temporaries, the same on every system.
#include "files/file_writing.h"
#include "files/saved_game_name.h"
#include "lifecycle/datapack/data_pack.h"
#include "lifecycle/datapack/leftover_temporaries.h"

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

}  // namespace

bool is_leftover_temporary(std::string_view name) {
    if (is_temporary_of(name, kSavedGameName)) return true;
    for (std::string_view working : kWorkingFiles) {
        if (is_temporary_of(name, working)) return true;
    }
    return false;
}
