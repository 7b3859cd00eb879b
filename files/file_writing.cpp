// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_writing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/file_reading.h"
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

constexpr std::string_view kUniqueLetters = "XXXXXX";  // what mkostemp fills in

// The pattern of the fresh name beside `target`: the target's name, our
// marker and a unique part, its name shortened when they would be longer
// than a name in this folder may be (a legal long name must still save).
std::string temporary_pattern(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::size_t base_at = slash == std::string::npos ? 0 : slash + 1;
    const std::string folder = target.substr(0, base_at);
    const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    const std::size_t name_max = longest > 0 ? static_cast<std::size_t>(longest) : 255;
    const std::size_t suffix = kTemporaryMarker.size() + kUniqueLetters.size();
    std::string base = target.substr(base_at);
    if (base.size() + suffix > name_max && name_max > suffix) base.resize(name_max - suffix);
    return folder + base + std::string(kTemporaryMarker) + std::string(kUniqueLetters);
}

struct Place {
    std::string folder;
    std::string name;
};

Place place_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Whether the two paths name the same entry: the same name in the same
// folder. A rename replaces that entry and nothing else (a link there is
// replaced, not followed), so this is what decides what a write touches.
bool same_place(const std::string& a, const std::string& b) {
    const Place one = place_of(a);
    const Place other = place_of(b);
    if (one.name != other.name || one.name.empty()) return false;
    struct stat first {};
    struct stat second {};
    return ::stat(one.folder.c_str(), &first) == 0 && ::stat(other.folder.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Whether writing `target` replaces the file `kept` is read from, under
// whatever name: the entry the rename replaces (a link itself, never what
// it names) is the file that `kept` reaches, through a link of its own, a
// hard link or a name spelt in another case on a mount that ignores case.
// Only when both are there; a target not yet there is told by its place.
bool same_file(const std::string& target, const std::string& kept) {
    struct stat replaced {};
    struct stat read {};
    return ::lstat(target.c_str(), &replaced) == 0 && ::stat(kept.c_str(), &read) == 0 &&
           replaced.st_dev == read.st_dev && replaced.st_ino == read.st_ino;
}

}  // namespace

std::string refuse_not_a_file(const std::string& target) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) return {};
    // A link is replaced, never followed: whatever it names stays as it is.
    if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) return {};
    return not_a_file_reason(info.st_mode);
}

std::string stage_file(const std::string& target, std::string_view bytes, unsigned mode, StagedFile& staged) {
    staged = StagedFile{target, {}};
    // A device, a folder or a FIFO under the name would be replaced by a file.
    if (std::string refused = refuse_not_a_file(target); !refused.empty()) return refused;
    // mkostemp creates the name exclusively (O_EXCL): it never opens what is
    // already there, a link included.
    std::string name = temporary_pattern(target);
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

std::string refuse_target(const std::string& target, std::span<const KeptFile> kept) {
    if (std::string refused = refuse_not_a_file(target); !refused.empty()) return refused;
    // A file the player made read-only is kept from being replaced behind her back.
    struct stat info {};
    // (The superuser may write anything, so a file without any write bit counts as read-only too.)
    if (::lstat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
         (::access(target.c_str(), W_OK) != 0 && errno == EACCES))) {
        return "it is read-only";
    }
    for (const KeptFile& file : kept) {
        if (same_place(target, file.path) || same_file(target, file.path)) return file.why;
    }
    return {};
}

std::string replace_file(const std::string& target, std::string_view bytes, unsigned mode,
                         std::span<const KeptFile> kept) {
    if (std::string refused = refuse_target(target, kept); !refused.empty()) return refused;
    const HeldSignals held;
    StagedFile staged;
    if (std::string reason = stage_file(target, bytes, mode, staged); !reason.empty()) return reason;
    return commit_staged(staged);
}
