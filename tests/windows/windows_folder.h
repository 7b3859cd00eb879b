// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh folder for one Windows test, with a space and letters outside
// ASCII in its name (as a user's name may have them), entered for the
// test's length and removed with everything in it afterwards.

#include <windows.h>

#include <filesystem>
#include <random>
#include <string>

#include "files/wide_path.h"

class WindowsFolder {
public:
    WindowsFolder() : earlier_(std::filesystem::current_path()) {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() / (L"Ostmere T\u00e9st \u00d8 " + std::to_wstring(seed()));
        std::filesystem::create_directory(path_);
        std::filesystem::current_path(path_);
    }
    WindowsFolder(const WindowsFolder&) = delete;
    WindowsFolder& operator=(const WindowsFolder&) = delete;
    ~WindowsFolder() {
        std::error_code ignored;
        std::filesystem::current_path(earlier_, ignored);
        // A file the test made read-only must lose the mark before it can go.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
            ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        std::filesystem::remove_all(path_, ignored);
    }
    // A name inside the folder, as the programs' UTF-8 text.
    std::string file(const std::string& name) const {
        return utf8_text((path_ / std::filesystem::path(wide_path(name))).native());
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path earlier_;
    std::filesystem::path path_;
};

// A file held open by another program that shares nothing, as an editor or
// a virus scanner may hold it.
class HeldOpen {
public:
    explicit HeldOpen(const std::filesystem::path& path)
        : handle_(::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {}
    ~HeldOpen() {
        if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

inline std::string read_bytes(const std::filesystem::path& path) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    std::string bytes(1 << 16, '\0');
    DWORD got = 0;
    ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    ::CloseHandle(file);
    bytes.resize(got);
    return bytes;
}

inline void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
}

// Every name in the folder.
inline std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(utf8_text(entry.path().filename().native()));
    }
    std::sort(names.begin(), names.end());
    return names;
}
