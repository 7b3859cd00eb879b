// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/streamed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Writes a file through a C stream that begins under a temporary name and takes the target's name
// at the first successful publish. After open, the caller writes to the stream, publishes as often
// as it likes and closes. A non-empty temporary_ means that the rename is still due: publish and
// close act on it, and the destructor removes the file it names.
std::string reason_now() { return std::strerror(errno); }

}  // namespace

StreamedFile::~StreamedFile() {
    if (file_ != nullptr) std::fclose(file_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

std::string StreamedFile::open(const std::string& target, unsigned mode, std::span<const KeptFile> kept) {
    if (std::string refused = refuse_target(target, kept); !refused.empty()) return refused;
    // An empty file staged and kept unpublished: the fresh name, made
    // exclusively, is the one this stream writes to.
    StagedFile staged;
    if (std::string reason = stage_file(target, {}, mode, staged); !reason.empty()) return reason;
    const int fd = ::open(staged.temporary.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        std::string reason = reason_now();
        discard_staged(staged);
        return reason;
    }
    file_ = ::fdopen(fd, "ab");
    if (file_ == nullptr) {
        // The reason is taken first, because the clean-up calls below may change errno.
        std::string reason = reason_now();
        ::close(fd);
        discard_staged(staged);
        return reason;
    }
    target_ = target;
    temporary_ = staged.temporary;
    return {};
}

std::string StreamedFile::publish() {
    if (file_ == nullptr) return "it is not open";
    if (std::fflush(file_) != 0 || std::ferror(file_)) return reason_now();
    if (temporary_.empty()) return {};
    // The open descriptor follows the file through the rename, so later writes land under the
    // target's name.
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) return reason_now();
    temporary_.clear();
    return {};
}

std::string StreamedFile::close() {
    if (file_ == nullptr) return "it is not open";
    std::string reason;
    if (std::fflush(file_) != 0 || std::ferror(file_)) reason = "it could not be written";
    if (reason.empty() && !temporary_.empty()) reason = publish();
    struct stat written {};
    struct stat named {};
    // A link count of 0 means that no name is left for the open file, so its bytes go when it is
    // closed.
    if (reason.empty() && (::fstat(::fileno(file_), &written) != 0 || written.st_nlink == 0)) {
        reason = "it was removed while it was written";
    }
    // Device and inode together identify a file; lstat looks at a link itself, not at what it
    // points to.
    if (reason.empty() &&
        (::lstat(target_.c_str(), &named) != 0 || named.st_dev != written.st_dev || named.st_ino != written.st_ino)) {
        reason = "another file took its place while it was written";
    }
    // Closed only after the checks, since fstat needs the open descriptor. The stream is closed
    // even when a reason was already found.
    if (std::fclose(file_) != 0 && reason.empty()) reason = reason_now();
    file_ = nullptr;
    return reason;
}
