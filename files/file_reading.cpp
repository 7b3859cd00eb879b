// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

class ReadDescriptor {
public:
    explicit ReadDescriptor(int fd) : fd_(fd) {}
    ReadDescriptor(const ReadDescriptor&) = delete;
    ReadDescriptor& operator=(const ReadDescriptor&) = delete;
    ~ReadDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::string not_a_file_reason(unsigned file_type_mode) {
    const mode_t mode = static_cast<mode_t>(file_type_mode);
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    return "it is not a regular file";
}

namespace {

std::string too_large(std::size_t max_bytes) { return "it is larger than " + std::to_string(max_bytes) + " bytes"; }

}  // namespace

FileRead read_regular_file(const std::string& path, std::size_t max_bytes) {
    FileRead result;
    ReadDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        result.missing = errno == ENOENT;
        result.error = result.missing ? "it is missing" : std::string("it cannot be opened: ") + std::strerror(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        result.error = std::string("it cannot be read: ") + std::strerror(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = not_a_file_reason(info.st_mode);
        return result;
    }
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > max_bytes) {
        result.error = too_large(max_bytes);
        return result;
    }
    // The size is only a hint: a file that grows meanwhile is still cut at the limit.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > max_bytes) break;
            bytes.resize(std::min(max_bytes + 1, bytes.size() * 2));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.error = std::string("it cannot be read: ") + std::strerror(errno);
            return result;
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > max_bytes) {
        result.error = too_large(max_bytes);
        return result;
    }
    bytes.resize(filled);
    result.bytes = std::move(bytes);
    return result;
}
