// SPDX-License-Identifier: GPL-3.0-or-later
// A file written as it goes, on Windows: the fresh file is opened sharing
// deletion, so that it can be renamed over its target while it is open
// (MoveFileExW), and handed to the C library's stream as on Linux.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "files/streamed_file.h"
#include "files/wide_path.h"

namespace {

// The volume and file index of what an open handle or a name is.
bool identity(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info) {
    return handle != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(handle, &info) != 0;
}

// The high half is widened before the shift, as a 32-bit value cannot be shifted by 32: high 1 and
// low 2 give 0x100000002.
unsigned long long file_index(const BY_HANDLE_FILE_INFORMATION& info) {
    return (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
}

}  // namespace

// temporary_ is set only between a successful open and the rename, so a published file is never
// deleted here. After a close that failed before the rename, file_ is null but temporary_ still
// names the leftover.
StreamedFile::~StreamedFile() {
    if (file_ != nullptr) std::fclose(file_);
    if (!temporary_.empty()) ::DeleteFileW(wide_path(temporary_).c_str());
}

std::string StreamedFile::open(const std::string& target, unsigned mode, std::span<const KeptFile> kept) {
    if (std::string refused = refuse_target(target, kept); !refused.empty()) return refused;
    // An empty file staged and kept unpublished: the fresh name, made
    // exclusively, is the one this stream writes to.
    StagedFile staged;
    if (std::string reason = stage_file(target, {}, mode, staged); !reason.empty()) return reason;
    // Append access lets writes go only to the end, and FILE_READ_ATTRIBUTES is what identity
    // needs. Without FILE_SHARE_WRITE nobody else can open the file for writing meanwhile.
    const HANDLE handle = ::CreateFileW(wide_path(staged.temporary).c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // The error code is read first, since the calls made while discarding may overwrite it.
        std::string reason = windows_reason(::GetLastError());
        discard_staged(staged);
        return reason;
    }
    BY_HANDLE_FILE_INFORMATION begun{};
    if (!identity(handle, begun)) {
        std::string reason = windows_reason(::GetLastError());
        ::CloseHandle(handle);
        discard_staged(staged);
        return reason;
    }
    // Ownership climbs from handle to descriptor to stream, and closing the outer one closes those
    // inside it. A failure therefore closes just the outermost one reached.
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_APPEND | _O_BINARY);
    file_ = fd < 0 ? nullptr : ::_fdopen(fd, "ab");
    if (file_ == nullptr) {
        if (fd < 0) {
            ::CloseHandle(handle);
        } else {
            ::_close(fd);
        }
        discard_staged(staged);
        return "it cannot be opened for writing";
    }
    // Members name the file only once nothing can fail any more; until then discard_staged does
    // the removing, not the destructor.
    target_ = target;
    temporary_ = staged.temporary;
    begun_volume_ = begun.dwVolumeSerialNumber;
    begun_index_ = file_index(begun);
    return {};
}

std::string StreamedFile::publish() {
    if (file_ == nullptr) return "it is not open";
    if (std::fflush(file_) != 0 || std::ferror(file_)) return "it could not be written";
    if (temporary_.empty()) return {};
    // If the rename fails, temporary_ stays set, so a later publish or close tries again.
    if (!::MoveFileExW(wide_path(temporary_).c_str(), wide_path(target_).c_str(), MOVEFILE_REPLACE_EXISTING)) {
        return windows_reason(::GetLastError());
    }
    temporary_.clear();
    return {};
}

std::string StreamedFile::close() {
    if (file_ == nullptr) return "it is not open";
    std::string reason;
    if (std::fflush(file_) != 0 || std::ferror(file_)) reason = "it could not be written";
    if (reason.empty() && !temporary_.empty()) reason = publish();
    BY_HANDLE_FILE_INFORMATION written{};
    // The handle still belongs to the stream, so it is only looked at here; fclose closes it.
    const HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file_)));
    // A link count of 0 means the open file was deleted.
    if (reason.empty() && (!identity(handle, written) || written.nNumberOfLinks == 0)) {
        reason = "it was removed while it was written";
    }
    if (reason.empty()) {
        // Access 0 is enough to read the identity, and a link now under that name is opened
        // itself, not what it points to. A missing target fails identity and gets the same reason
        // as a different file.
        const HANDLE named =
            ::CreateFileW(wide_path(target_).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        BY_HANDLE_FILE_INFORMATION there{};
        if (!identity(named, there) || there.dwVolumeSerialNumber != begun_volume_ ||
            file_index(there) != begun_index_) {
            reason = "another file took its place while it was written";
        }
        if (named != INVALID_HANDLE_VALUE) ::CloseHandle(named);
    }
    // The stream is closed whatever went wrong before, but the first reason found is the one
    // returned.
    if (std::fclose(file_) != 0 && reason.empty()) reason = "it could not be written";
    file_ = nullptr;
    return reason;
}
