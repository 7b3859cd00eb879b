// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/datapack/game_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "files/file_reading.h"
#include "files/held_signals.h"
#include "files/outside_text.h"
#include "files/saved_game_name.h"
#include "lifecycle/datapack/data_pack.h"

namespace {

constexpr const char* kSavedGameName = kSavedGameFile;
constexpr unsigned kPackMode = 0644;

bool absolute(const char* path) { return path != nullptr && path[0] == '/'; }

bool is_file(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The installed pack put at the pack's name in the current folder, unless
// the same pack is there already; any other pack, older or newer, goes.
std::string put_pack(const GamePlace& place) {
    // The folder and the installed pack come from the environment: shown escaped.
    const std::string at = printable_path(place.folder + "/" + kDataPackFile);
    struct stat info {};
    // A FIFO would hang the comparison, and a link to a folder would be written into.
    if (::lstat(kDataPackFile, &info) == 0 && (::stat(kDataPackFile, &info) != 0 || !S_ISREG(info.st_mode))) {
        return at + " is not a file; move it out of the way and start again.";
    }
    const FileRead installed = read_regular_file(place.installed_pack, kMaxDataPackBytes);
    if (!installed.ok())
        return "the installed data pack " + printable_path(place.installed_pack) +
               " cannot be read: " + installed.error + ".";
    const FileRead here = read_regular_file(kDataPackFile, kMaxDataPackBytes);
    if (here.ok() && here.bytes == installed.bytes) return {};
    // Replaced whole, through a fresh name of its own: another program
    // copying it at the same moment, or a kill, never leaves half a pack.
    const HeldSignals held;
    StagedFile staged;
    std::string reason = stage_file(kDataPackFile, installed.bytes, kPackMode, staged);
    if (reason.empty()) reason = commit_staged(staged);
    return reason.empty() ? std::string() : "cannot put the data pack in " + at + ": " + reason + ".";
}

}  // namespace

std::variant<GamePlace, std::string> locate_game_folder() {
    GamePlace place;
    const char* pack = std::getenv(kInstalledPackVariable);
    if (pack == nullptr || *pack == '\0') {
        std::error_code error;
        place.folder = std::filesystem::current_path(error).string();
        if (error) return "the current folder cannot be found: " + error.message() + ".";
        return place;
    }
    place.installed_pack = pack;
    // Only an absolute XDG_DATA_HOME counts; a relative one is to be ignored.
    if (const char* data_home = std::getenv("XDG_DATA_HOME"); absolute(data_home)) {
        place.folder = std::string(data_home) + "/ostmere";
    } else if (const char* home = std::getenv("HOME"); absolute(home)) {
        place.folder = std::string(home) + "/.local/share/ostmere";
    } else {
        return std::string("HOME is not an absolute folder, so there is no game folder.");
    }
    return place;
}

std::string enter_game_folder(const GamePlace& place) {
    if (place.installed_pack.empty()) return {};
    std::error_code error;
    std::filesystem::create_directories(place.folder, error);
    if (error) return "cannot make the game folder " + printable_path(place.folder) + ": " + error.message() + ".";
    if (::chdir(place.folder.c_str()) != 0) {
        return "cannot go to the game folder " + printable_path(place.folder) + ": " +
               std::error_code(errno, std::generic_category()).message() + ".";
    }
    return put_pack(place);
}

std::vector<KeptFile> game_folder_files(const GamePlace& place) {
    std::vector<KeptFile> kept;
    kept.push_back({place.folder + "/" + kSavedGameName, "it is the game's saved game"});
    kept.push_back({place.folder + "/" + kDataPackFile, "it is the game's data pack"});
    for (std::string_view name : kWorkingFiles) {
        kept.push_back({place.folder + "/" + std::string(name), "it is one of the game's working files"});
    }
    return kept;
}

std::string replay_pack(const GamePlace& place) {
    if (is_file(kDataPackFile)) return kDataPackFile;
    if (!place.installed_pack.empty()) return place.installed_pack;
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return kDataPackFile;
    return (program.parent_path() / kDataPackFile).string();
}
