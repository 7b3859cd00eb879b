// SPDX-License-Identifier: GPL-3.0-or-later
// The start of a windowed program on Windows. There is no launcher: the
// player unzips the programs anywhere (a read-only folder too) and starts
// one, which then plays in %LOCALAPPDATA%\Ostmere, so that the saved game
// and the working files never go beside the program.
#include <windows.h>

#include <shlobj.h>

#include <cstdio>
#include <filesystem>

#include "files/file_reading.h"
#include "files/file_writing.h"
#include "files/wide_path.h"
#include "lifecycle/datapack/data_pack.h"
#include "lifecycle/program_start.h"
#include "lifecycle/session/session_files.h"

namespace {

constexpr const wchar_t* kFolderName = L"Ostmere";
constexpr unsigned kPackMode = 0644;

bool has_handle(DWORD which) {
    const HANDLE handle = ::GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

std::wstring program_folder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// %LOCALAPPDATA% as the player's environment names it, or the system's own.
std::wstring local_app_data() {
    const DWORD needed = ::GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
    if (needed > 1) {
        std::wstring value(needed, L'\0');
        const DWORD length = ::GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(), needed);
        value.resize(length);
        if (!value.empty()) return value;
    }
    wchar_t* known = nullptr;
    std::wstring value;
    if (::SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &known) == S_OK) value = known;
    ::CoTaskMemFree(known);
    return value;
}

}  // namespace

void attach_to_starting_console() {
    // Output already going somewhere (a pipe, a file, Wine's terminal) stays there.
    if (has_handle(STD_OUTPUT_HANDLE) && has_handle(STD_ERROR_HANDLE)) return;
    if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;  // a double-click: no console, none made
    if (!has_handle(STD_OUTPUT_HANDLE)) std::freopen("CONOUT$", "w", stdout);
    if (!has_handle(STD_ERROR_HANDLE)) std::freopen("CONOUT$", "w", stderr);
}

std::string enter_game_folder(SessionOptions& typed) {
    for (auto* path : {&typed.record, &typed.replay, &typed.saved_game_to}) {
        if (*path) *path = utf8_path(std::filesystem::absolute(std::filesystem::u8path(**path)));
    }
    const std::wstring base = local_app_data();
    if (base.empty()) return "there is no local application data folder (LOCALAPPDATA) to play in.";
    const std::wstring folder = base + L"\\" + kFolderName;
    if (!::CreateDirectoryW(folder.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
        return "the game folder " + utf8_text(folder) + " cannot be made: " + windows_reason(::GetLastError()) + ".";
    }
    if (!::SetCurrentDirectoryW(folder.c_str())) {
        return "the game folder " + utf8_text(folder) + " cannot be entered: " + windows_reason(::GetLastError()) + ".";
    }
    // Any other pack, older or newer, is replaced: the programs read only the
    // pack they came with. One that is the same is left alone, so a program
    // of the folder already running keeps its claim on it.
    const std::string shipped_pack = utf8_text(program_folder()) + kDataPackFile;
    const FileRead shipped = read_regular_file(shipped_pack, kMaxDataPackBytes);
    if (!shipped.ok()) return "the data pack " + shipped_pack + " beside the program " + shipped.error + ".";
    const FileRead here = read_regular_file(kDataPackFile, kMaxDataPackBytes);
    if (here.ok() && here.bytes == shipped.bytes) return {};
    if (std::string reason = replace_file(kDataPackFile, shipped.bytes, kPackMode); !reason.empty()) {
        return "the data pack cannot be put in the game folder " + utf8_text(folder) + ": " + reason + ".";
    }
    return {};
}
