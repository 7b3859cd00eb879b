// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// The constructor opens and vets the file, and read_some then hands out its bytes while adding
// them to a running total held against the limit. A failure at either stage is stored as text in
// error_, and once that is set read_some refuses to go on. read_regular_file drives the two in a
// loop and passes on the outcome.
constexpr std::size_t kPiece = 64 * 1024;

std::string too_large(std::size_t max_bytes) { return "it is larger than " + std::to_string(max_bytes) + " bytes"; }

}  // namespace

std::string not_a_file_reason(unsigned file_type_mode) {
    const mode_t mode = static_cast<mode_t>(file_type_mode);
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    return "it is not a regular file";
}

OutsideFile::OutsideFile(const std::string& path, std::size_t max_bytes) : max_bytes_(max_bytes) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait here, before its type could
    // be checked.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        missing_ = errno == ENOENT;
        error_ = missing_ ? "it is missing" : std::string("it cannot be opened: ") + std::strerror(errno);
        return;
    }
    // Asking the descriptor rather than the path checks the very file that will be read, even if
    // the name is replaced meanwhile.
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        error_ = std::string("it cannot be read: ") + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        error_ = not_a_file_reason(info.st_mode);
    } else if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > max_bytes) {
        error_ = too_large(max_bytes);
    }
}

OutsideFile::~OutsideFile() {
    // A file refused after opening still holds its descriptor until here.
    if (fd_ >= 0) ::close(fd_);
}

bool OutsideFile::read_some(std::string& piece, std::size_t most) {
    piece.clear();
    if (!error_.empty()) return false;
    // One byte past the limit is asked for, so a file that grew meanwhile is found out.
    const std::size_t room = std::min(most, max_bytes_ + 1 - read_);
    // With a limit of 10 and 10 bytes read, room is 1: getting nothing means the end, getting a
    // byte means too large.
    piece.resize(room);
    for (;;) {
        const ssize_t got = ::read(fd_, piece.data(), piece.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error_ = std::string("it cannot be read: ") + std::strerror(errno);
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
}

FileRead read_regular_file(const std::string& path, std::size_t max_bytes) {
    FileRead result;
    OutsideFile file(path, max_bytes);
    std::string piece;
    while (file.read_some(piece, kPiece)) result.bytes += piece;
    result.error = file.error();
    result.missing = file.missing();
    // A failure partway leaves earlier pieces in the result, so they are dropped.
    if (!result.ok()) result.bytes.clear();
    return result;
}
