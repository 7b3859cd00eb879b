#include "files/file_writing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/held_signals.h"

namespace {

class WriteDescriptor {
public:
    explicit WriteDescriptor(int fd) : fd_(fd) {}
    WriteDescriptor(const WriteDescriptor&) = delete;
    WriteDescriptor& operator=(const WriteDescriptor&) = delete;
    ~WriteDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string reason_now() { return std::strerror(errno); }

mode_t current_umask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

}  // namespace

std::string stage_file(const std::string& target, std::string_view bytes, unsigned mode, StagedFile& staged) {
    staged = StagedFile{target, {}};
    // mkostemp creates the name exclusively (O_EXCL): it never opens what is
    // already there, a link included.
    std::string name = target + ".XXXXXX";
    WriteDescriptor file(::mkostemp(name.data(), O_CLOEXEC));
    if (file.get() < 0) return reason_now();
    const auto fail = [&] {
        std::string reason = reason_now();
        ::unlink(name.c_str());
        return reason;
    };
    if (::fchmod(file.get(), static_cast<mode_t>(mode) & ~current_umask()) != 0) return fail();
    if (!write_all(file.get(), bytes)) return fail();
    // On the disk before the rename, so a crash never leaves a short file under the real name.
    if (::fsync(file.get()) != 0 || !file.close()) return fail();
    staged.temporary = std::move(name);
    return {};
}

std::string commit_staged(StagedFile& staged) {
    std::string reason;
    if (::rename(staged.temporary.c_str(), staged.target.c_str()) != 0) {
        reason = reason_now();
        ::unlink(staged.temporary.c_str());
    }
    staged.temporary.clear();
    return reason;
}

void discard_staged(StagedFile& staged) {
    if (!staged.temporary.empty()) ::unlink(staged.temporary.c_str());
    staged.temporary.clear();
}

std::string replace_file(const std::string& target, std::string_view bytes, unsigned mode) {
    const HeldSignals held;
    StagedFile staged;
    if (std::string reason = stage_file(target, bytes, mode, staged); !reason.empty()) return reason;
    return commit_staged(staged);
}
