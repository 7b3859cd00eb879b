// SPDX-License-Identifier: GPL-3.0-or-later
// The save file on disk. Saving goes through a fresh temporary file beside the
// target that replaces it only once written whole, so a full disk, a crash or
// a signal keeps the earlier save; loading never creates a file.

#include <unistd.h>

#include "colony/saved_game.h"
#include "files/file_reading.h"
#include "files/file_writing.h"

namespace {

constexpr unsigned kSavedGameMode = 0666;  // less the umask, as any file the player makes

}  // namespace

bool save_game(const ColonyState& state, const std::string& path, std::string& why) {
    const std::string reason = replace_file(path, saved_game_text(state), kSavedGameMode);
    if (reason.empty()) return true;
    why = "cannot save to " + path + ": " + reason;
    return false;
}

bool save_game(const ColonyState& state, const std::string& path) {
    std::string ignored;
    return save_game(state, path, ignored);
}

bool load_game(const std::string& path, ColonyState& state, EmptySave empty, std::string& why) {
    const FileRead file = read_regular_file(path, kMaxSavedGameBytes);
    if (!file.ok()) {
        why = path + ": " + file.error;
        return false;
    }
    if (file.bytes.empty()) {
        if (empty == EmptySave::Remove) ::unlink(path.c_str());  // an empty save is no save; none is left behind
        why = path + ": it is empty";
        return false;
    }
    std::string reason;
    if (parse_saved_game(file.bytes, state, reason)) return true;
    why = path + " " + reason;
    return false;
}

bool load_game(const std::string& path, ColonyState& state) {
    std::string ignored;
    return load_game(path, state, EmptySave::Remove, ignored);
}
