// SPDX-License-Identifier: GPL-3.0-or-later
// The game folder on Windows. There is no launcher: the player unzips the
// programs anywhere (a read-only folder too) and starts one, which plays in
// %LOCALAPPDATA%\Ostmere with the data pack from beside the program, so
// that the saved game and the working files never go beside the program.
#include <windows.h>

#include <shlobj.h>

#include "files/file_reading.h"
#include "files/file_writing.h"
#include "files/held_signals.h"
#include "files/saved_game_name.h"
#include "files/wide_path.h"
#include "lifecycle/datapack/data_pack.h"
#include "lifecycle/datapack/game_folder.h"

namespace {

constexpr const char* kSavedGameName = kSavedGameFile;
constexpr const wchar_t* kFolderName = L"\\Ostmere";
constexpr unsigned kPackMode = 0644;

// %LOCALAPPDATA% as the player's environment names it, or the system's own.
std::wstring local_app_data() {
    const DWORD needed = ::GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
    if (needed > 1) {
        std::wstring value(needed, L'\0');
        value.resize(::GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(), needed));
        if (!value.empty()) return value;
    }
    wchar_t* known = nullptr;
    std::wstring value;
    if (::SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &known) == S_OK) value = known;
    ::CoTaskMemFree(known);
    return value;
}

bool is_file(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(wide_path(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

}  // namespace

std::variant<GamePlace, std::string> locate_game_folder() {
    const std::wstring base = local_app_data();
    if (base.empty()) return std::string("there is no local application data folder (LOCALAPPDATA) to play in.");
    GamePlace place;
    place.folder = utf8_text(base + kFolderName);
    place.installed_pack = program_folder() + kDataPackFile;
    return place;
}

std::string enter_game_folder(const GamePlace& place) {
    const std::wstring folder = wide_path(place.folder);
    if (!::CreateDirectoryW(folder.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
        return "cannot make the game folder " + place.folder + ": " + windows_reason(::GetLastError()) + ".";
    }
    if (!::SetCurrentDirectoryW(folder.c_str())) {
        return "cannot go to the game folder " + place.folder + ": " + windows_reason(::GetLastError()) + ".";
    }
    const std::string at = place.folder + "\\" + kDataPackFile;
    if (std::string refused = refuse_not_a_file(kDataPackFile); !refused.empty()) {
        return at + " is not a file; move it out of the way and start again.";
    }
    // Any other pack, older or newer, is replaced: the programs read only the
    // pack they came with. The same one is left alone, so that a program of
    // the folder already running keeps its claim on it.
    const FileRead shipped = read_regular_file(place.installed_pack, kMaxDataPackBytes);
    if (!shipped.ok()) return "the data pack " + place.installed_pack + " cannot be read: " + shipped.error + ".";
    const FileRead here = read_regular_file(kDataPackFile, kMaxDataPackBytes);
    if (here.ok() && here.bytes == shipped.bytes) return {};
    const HeldSignals held;
    StagedFile staged;
    std::string reason = stage_file(kDataPackFile, shipped.bytes, kPackMode, staged);
    if (reason.empty()) reason = commit_staged(staged);
    return reason.empty() ? std::string() : "cannot put the data pack in " + at + ": " + reason + ".";
}

std::vector<KeptFile> game_folder_files(const GamePlace& place) {
    std::vector<KeptFile> kept;
    kept.push_back({place.folder + "\\" + kSavedGameName, "it is the game's saved game"});
    kept.push_back({place.folder + "\\" + kDataPackFile, "it is the game's data pack"});
    for (std::string_view name : kWorkingFiles) {
        kept.push_back({place.folder + "\\" + std::string(name), "it is one of the game's working files"});
    }
    return kept;
}

std::string replay_pack(const GamePlace& place) {
    if (is_file(kDataPackFile)) return kDataPackFile;
    return place.installed_pack;
}
