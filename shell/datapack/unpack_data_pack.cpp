// Unpacking the data pack with libarchive, writing only the working files.
#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "shell/datapack/data_pack.h"

namespace {

constexpr std::size_t kReadBlockBytes = 16 * 1024;
constexpr mode_t kWorkingFileMode = 0644;

struct ArchiveReadDeleter {
    void operator()(struct archive* a) const { archive_read_free(a); }
};
using ArchiveReader = std::unique_ptr<struct archive, ArchiveReadDeleter>;

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { close_now(); }
    int get() const { return fd_; }
    // Closes at once; false when the close reports a write error.
    bool close_now() {
        if (fd_ < 0) return true;
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

std::string archive_reason(struct archive* a) {
    const char* text = archive_error_string(a);
    return text != nullptr ? text : "unknown error";
}

// An entry is ours only when it is a regular file whose whole path is one of
// the working names: this leaves out folder parts, "..", absolute paths,
// links of both kinds, devices and anything far too large.
bool is_acceptable_entry(struct archive_entry* entry) {
    if (archive_entry_filetype(entry) != AE_IFREG) return false;
    if (archive_entry_hardlink(entry) != nullptr || archive_entry_symlink(entry) != nullptr) return false;
    const char* path = archive_entry_pathname(entry);
    if (path == nullptr || !is_working_file(path)) return false;
    if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > kMaxWorkingFileBytes) return false;
    return true;
}

bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

enum class CopyOutcome { written, pack_damaged, too_large, write_failed };

// Copies the current entry's data into the temporary file.
CopyOutcome copy_entry_data(struct archive* a, int fd) {
    std::array<char, kReadBlockBytes> block{};
    long long total = 0;
    for (;;) {
        const la_ssize_t got = archive_read_data(a, block.data(), block.size());
        if (got == 0) return CopyOutcome::written;
        if (got < 0) return CopyOutcome::pack_damaged;
        total += got;
        // The header's size was checked, but the data is what counts.
        if (total > kMaxWorkingFileBytes) return CopyOutcome::too_large;
        if (!write_all(fd, block.data(), static_cast<std::size_t>(got))) return CopyOutcome::write_failed;
    }
}

struct EntryOutcome {
    bool written = false;
    bool fatal = false;
    std::string message;
};

// Writes the current entry under the temporary name and renames it into place.
EntryOutcome extract_entry(struct archive* a, const std::string& name, const std::string& pack_path) {
    EntryOutcome outcome;
    FileDescriptor fd(::open(kUnpackTempFile, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, kWorkingFileMode));
    if (fd.get() < 0) {
        outcome.fatal = true;
        outcome.message = name + " cannot be written in this folder: " + std::strerror(errno) + ".";
        return outcome;
    }
    // Keep the mode whatever the umask or a stale temporary file had.
    ::fchmod(fd.get(), kWorkingFileMode);

    const CopyOutcome copied = copy_entry_data(a, fd.get());
    int failure_errno = errno;
    bool placed = false;
    if (copied == CopyOutcome::written) {
        if (!fd.close_now()) {
            failure_errno = errno;
        } else if (std::rename(kUnpackTempFile, name.c_str()) != 0) {
            failure_errno = errno;
        } else {
            placed = true;
        }
    }
    if (placed) {
        outcome.written = true;
        return outcome;
    }
    fd.close_now();
    ::unlink(kUnpackTempFile);

    if (copied == CopyOutcome::too_large) return outcome;  // not one of ours after all: skip it
    outcome.fatal = true;
    if (copied == CopyOutcome::pack_damaged) {
        outcome.message = "the data pack " + pack_path + " is damaged: " + archive_reason(a) + ".";
    } else {
        outcome.message = name + " cannot be written in this folder: " + std::strerror(failure_errno) + ".";
    }
    return outcome;
}

std::string open_failure_message(struct archive* a, const std::string& pack_path) {
    struct stat info {};
    if (::stat(pack_path.c_str(), &info) != 0 && errno == ENOENT) {
        return "the data pack " + pack_path + " is missing from this folder.";
    }
    return "the data pack " + pack_path + " cannot be read: " + archive_reason(a) + ".";
}

}  // namespace

DataPackResult unpack_data_pack(const std::string& pack_path) {
    DataPackResult result;
    ArchiveReader reader(archive_read_new());
    if (!reader) {
        result.message = "the data pack " + pack_path + " cannot be read: out of memory.";
        return result;
    }
    struct archive* a = reader.get();
    archive_read_support_filter_gzip(a);
    archive_read_support_format_tar(a);
    if (archive_read_open_filename(a, pack_path.c_str(), kReadBlockBytes) != ARCHIVE_OK) {
        result.message = open_failure_message(a, pack_path);
        return result;
    }

    std::array<bool, kWorkingFileCount> seen{};
    for (;;) {
        struct archive_entry* entry = nullptr;
        const int status = archive_read_next_header(a, &entry);
        if (status == ARCHIVE_EOF) break;
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
            // A header that cannot be read means the rest cannot be trusted.
            result.message = "the data pack " + pack_path + " is damaged: " + archive_reason(a) + ".";
            return result;
        }
        if (!is_acceptable_entry(entry)) {
            ++result.entries_skipped;
            continue;
        }
        const std::string name = archive_entry_pathname(entry);
        const EntryOutcome outcome = extract_entry(a, name, pack_path);
        if (outcome.fatal) {
            result.message = outcome.message;
            return result;
        }
        if (!outcome.written) {
            ++result.entries_skipped;
            continue;
        }
        ++result.files_written;
        for (std::size_t i = 0; i < kWorkingFileCount; ++i) {
            if (kWorkingFiles[i] == name) seen[i] = true;
        }
    }

    for (std::size_t i = 0; i < kWorkingFileCount; ++i) {
        if (!seen[i]) {
            result.message = "the data pack " + pack_path + " has no " + std::string(kWorkingFiles[i]) + " in it.";
            return result;
        }
    }
    result.ok = true;
    return result;
}
