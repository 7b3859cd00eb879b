// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file whole on Windows. The fresh file beside the target is
// created under a new unique name (CREATE_NEW never opens what is there),
// written and flushed to the disk (FlushFileBuffers), and only then put in
// the target's place: ReplaceFileW when the target exists (it keeps the
// target's attributes and permissions), MoveFileExW when it does not.
#include <windows.h>

#include <sys/stat.h>

#include <random>

#include "files/file_reading.h"
#include "files/file_writing.h"
#include "files/held_signals.h"
#include "files/wide_path.h"

namespace {

class WriteHandle {
public:
    explicit WriteHandle(HANDLE handle) : handle_(handle) {}
    WriteHandle(const WriteHandle&) = delete;
    WriteHandle& operator=(const WriteHandle&) = delete;
    ~WriteHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }
    bool close() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return ::CloseHandle(handle) != 0;
    }

private:
    HANDLE handle_;
};

constexpr int kNameAttempts = 100;
constexpr std::string_view kUniqueLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The target's name, the marker and six unique letters, as the temporaries
// on Linux are named (the leftover sweep knows them by that).
std::string temporary_name(const std::string& target, std::mt19937& random) {
    std::string name = target + std::string(kTemporaryMarker);
    std::uniform_int_distribution<std::size_t> letter(0, kUniqueLetters.size() - 1);
    for (int i = 0; i < 6; ++i) name += kUniqueLetters[letter(random)];
    return name;
}

bool write_all(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data(), want, &written, nullptr)) return false;
        if (written == 0) {
            ::SetLastError(ERROR_DISK_FULL);
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// What is under the name, opened without following a link and without
// any access, so that a device, a folder or a pipe can be told apart.
unsigned type_under(const std::wstring& path, bool& exists) {
    const HANDLE handle =
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    exists = handle != INVALID_HANDLE_VALUE;
    if (!exists) return 0;
    const unsigned type = windows_file_type(handle);
    ::CloseHandle(handle);
    return type;
}

// CON, PRN, AUX, NUL, COM1..COM9 and LPT1..LPT9 name a device in every
// folder, with any extension and trailing spaces ("nul.txt" too): a rename
// onto one must never be tried, whatever opening it says.
bool is_reserved_device_name(const std::string& target) {
    const std::size_t slash = target.find_last_of("\\/:");
    std::string base = target.substr(slash == std::string::npos ? 0 : slash + 1);
    base = base.substr(0, base.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (char& c : base) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL") return true;
    return base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT")) && base[3] >= '1' && base[3] <= '9';
}

}  // namespace

std::string refuse_not_a_file(const std::string& target) {
    if (is_reserved_device_name(target)) return not_a_file_reason(_S_IFCHR);
    bool exists = false;
    const unsigned type = type_under(wide_path(target), exists);
    return exists && type != 0 ? not_a_file_reason(type) : std::string();
}

namespace {

// The folder part of a path ("." for a bare name) and its last name.
struct Place {
    std::string folder;
    std::string name;
};

Place place_of(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? path.substr(0, 1) : path.substr(0, slash), path.substr(slash + 1)};
}

// The volume and the file index of a folder or a file, which name it
// however its path is spelt (a trailing dot or space, a short 8.3 name,
// another case, a hard link, a link followed).
bool identity_of(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    const HANDLE handle =
        ::CreateFileW(wide_path(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const bool known = ::GetFileInformationByHandle(handle, &info) != 0;
    ::CloseHandle(handle);
    return known;
}

bool same_identity(const std::string& a, const std::string& b) {
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    return identity_of(a, first) && identity_of(b, second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber && first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

// The same name in the same folder; Windows' names are the same in any case.
bool same_place(const std::string& a, const std::string& b) {
    const Place one = place_of(a);
    const Place other = place_of(b);
    if (one.name.empty() || ::CompareStringOrdinal(wide_path(one.name).c_str(), -1, wide_path(other.name).c_str(), -1,
                                                   TRUE) != CSTR_EQUAL) {
        return false;
    }
    return same_identity(one.folder, other.folder);
}

}  // namespace

std::string refuse_target(const std::string& target, std::span<const KeptFile> kept) {
    if (std::string refused = refuse_not_a_file(target); !refused.empty()) return refused;
    // A file the player made read-only is kept from being replaced behind her back.
    const DWORD attributes = ::GetFileAttributesW(wide_path(target).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return "it is read-only";
    }
    for (const KeptFile& file : kept) {
        // Both there: the very same file, under whatever name Windows takes for it. Not
        // yet there: told by its place.
        if (same_place(target, file.path) || same_identity(target, file.path)) return file.why;
    }
    return {};
}

std::string stage_file(const std::string& target, std::string_view bytes, unsigned /*mode*/, StagedFile& staged) {
    staged = StagedFile{target, {}};
    // A device (NUL, COM1), a folder or a pipe under the name would be replaced by a file.
    if (std::string refused = refuse_not_a_file(target); !refused.empty()) return refused;
    std::random_device seed;
    std::mt19937 random(seed());
    std::string name;
    HANDLE created = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = temporary_name(target, random);
        created = ::CreateFileW(wide_path(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                nullptr);
        if (created != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (created == INVALID_HANDLE_VALUE) return windows_reason(::GetLastError());
    WriteHandle file(created);
    const auto fail = [&] {
        const DWORD error = ::GetLastError();
        file.close();
        ::DeleteFileW(wide_path(name).c_str());
        return windows_reason(error);
    };
    if (!write_all(file.get(), bytes)) return fail();
    // On the disk before the replace, so a crash never leaves a short file under the real name.
    if (!::FlushFileBuffers(file.get())) return fail();
    if (!file.close()) {
        const DWORD error = ::GetLastError();
        ::DeleteFileW(wide_path(name).c_str());
        return windows_reason(error);
    }
    staged.temporary = std::move(name);
    return {};
}

std::string commit_staged(StagedFile& staged) {
    const std::wstring target = wide_path(staged.target);
    const std::wstring temporary = wide_path(staged.temporary);
    // Whatever came under the name since the staging: never a rename onto a device or a folder.
    if (std::string refused = refuse_not_a_file(staged.target); !refused.empty()) {
        ::DeleteFileW(temporary.c_str());
        staged.temporary.clear();
        return refused;
    }
    bool exists = false;
    type_under(target, exists);
    bool done = exists ? ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                                        nullptr, nullptr) != 0
                       : false;
    // A target gone meanwhile, or one that ReplaceFileW cannot take (a link): moved over.
    if (!done) {
        done =
            ::MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    }
    std::string reason;
    if (!done) {
        reason = windows_reason(::GetLastError());
        ::DeleteFileW(temporary.c_str());
    }
    staged.temporary.clear();
    return reason;
}

void discard_staged(StagedFile& staged) {
    if (!staged.temporary.empty()) ::DeleteFileW(wide_path(staged.temporary).c_str());
    staged.temporary.clear();
}

std::string replace_file(const std::string& target, std::string_view bytes, unsigned mode,
                         std::span<const KeptFile> kept) {
    if (std::string refused = refuse_target(target, kept); !refused.empty()) return refused;
    const HeldSignals held;
    StagedFile staged;
    if (std::string reason = stage_file(target, bytes, mode, staged); !reason.empty()) return reason;
    return commit_staged(staged);
}
