// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a whole outside file on Windows: opened by its UTF-16 name, shared
// with other programs, checked to be a file on a disk (a folder, a device
// such as NUL or CON, or a pipe is refused), and read only up to the limit.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>

#include "files/file_reading.h"
#include "files/wide_path.h"

namespace {

class ReadHandle {
public:
    explicit ReadHandle(HANDLE handle) : handle_(handle) {}
    ReadHandle(const ReadHandle&) = delete;
    ReadHandle& operator=(const ReadHandle&) = delete;
    ~ReadHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

std::string too_large(std::size_t max_bytes) { return "it is larger than " + std::to_string(max_bytes) + " bytes"; }

bool is_missing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

}  // namespace

std::string not_a_file_reason(unsigned file_type_mode) {
    const unsigned type = file_type_mode & _S_IFMT;
    if (type == _S_IFDIR) return "it is a folder, not a file";
    if (type == _S_IFIFO) return "it is a pipe, not a file";
    if (type == _S_IFCHR) return "it is a device, not a file";
    return "it is not a regular file";
}

FileRead read_regular_file(const std::string& path, std::size_t max_bytes) {
    FileRead result;
    // Backup semantics lets a folder be opened, so that it is named as one.
    ReadHandle file(::CreateFileW(wide_path(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        result.missing = is_missing(error);
        result.error = result.missing ? "it is missing" : "it cannot be opened: " + windows_reason(error);
        return result;
    }
    if (const unsigned type = windows_file_type(file.get()); type != 0) {
        result.error = not_a_file_reason(type);
        return result;
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) {
        result.error = "it cannot be read: " + windows_reason(::GetLastError());
        return result;
    }
    if (size.QuadPart < 0 || static_cast<unsigned long long>(size.QuadPart) > max_bytes) {
        result.error = too_large(max_bytes);
        return result;
    }
    // The size is only a hint: a file that grows meanwhile is still cut at the limit.
    std::string bytes(static_cast<std::size_t>(size.QuadPart) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > max_bytes) break;
            bytes.resize(std::min(max_bytes + 1, bytes.size() * 2));
        }
        const DWORD want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - filled, 1u << 30));
        DWORD got = 0;
        if (!::ReadFile(file.get(), bytes.data() + filled, want, &got, nullptr)) {
            result.error = "it cannot be read: " + windows_reason(::GetLastError());
            return result;
        }
        if (got == 0) break;
        filled += got;
    }
    if (filled > max_bytes) {
        result.error = too_large(max_bytes);
        return result;
    }
    bytes.resize(filled);
    result.bytes = std::move(bytes);
    return result;
}

OutsideFile::OutsideFile(const std::string& path, std::size_t max_bytes) : max_bytes_(max_bytes) {
    const HANDLE file =
        ::CreateFileW(wide_path(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        missing_ = is_missing(error);
        error_ = missing_ ? "it is missing" : "it cannot be opened: " + windows_reason(error);
        return;
    }
    LARGE_INTEGER size{};
    if (const unsigned type = windows_file_type(file); type != 0) {
        error_ = not_a_file_reason(type);
    } else if (!::GetFileSizeEx(file, &size)) {
        error_ = "it cannot be read: " + windows_reason(::GetLastError());
    } else if (size.QuadPart < 0 || static_cast<unsigned long long>(size.QuadPart) > max_bytes) {
        error_ = too_large(max_bytes);
    }
    // The C library's descriptor owns the handle from here on.
    fd_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd_ < 0) {
        ::CloseHandle(file);
        if (error_.empty()) error_ = "it cannot be opened";
    }
}

OutsideFile::~OutsideFile() {
    if (fd_ >= 0) ::_close(fd_);
}

bool OutsideFile::read_some(std::string& piece, std::size_t most) {
    piece.clear();
    if (!error_.empty()) return false;
    // One byte past the limit is asked for, so a file that grew meanwhile is found out.
    const std::size_t room = std::min({most, max_bytes_ + 1 - read_, std::size_t{1} << 30});
    piece.resize(room);
    const int got = ::_read(fd_, piece.data(), static_cast<unsigned>(piece.size()));
    if (got < 0) {
        error_ = "it cannot be read";
        piece.clear();
        return false;
    }
    piece.resize(static_cast<std::size_t>(got));
    read_ += piece.size();
    if (read_ > max_bytes_) {
        error_ = too_large(max_bytes_);
        piece.clear();
        return false;
    }
    return got > 0;
}
