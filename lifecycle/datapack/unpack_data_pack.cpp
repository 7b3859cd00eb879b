// SPDX-License-Identifier: GPL-3.0-or-later
// Unpacking the data pack, writing only the working files and only when the
// whole pack is sound: the pack is read whole (a regular file of bounded
// size), its gzip layer checked to the last byte, every entry taken into
// memory, and only then are the 25 files written, each under a fresh name
// and renamed into place. A failure at any point leaves the folder as it was.
#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "files/file_reading.h"
#include "files/file_writing.h"
#include "files/held_signals.h"
#include "lifecycle/datapack/data_pack.h"
#include "lifecycle/datapack/gunzip.h"

namespace {

constexpr unsigned kWorkingFileMode = 0644;

struct ArchiveReadDeleter {
    void operator()(struct archive* a) const { archive_read_free(a); }
};
using ArchiveReader = std::unique_ptr<struct archive, ArchiveReadDeleter>;

std::string archive_reason(struct archive* a) {
    const char* text = archive_error_string(a);
    return text != nullptr ? text : "unknown error";
}

// The working file an archive path names, or -1. Archivers run inside the
// folder write "./NAME"; that is the same name (a folder entry ends in "/").
int working_index(const char* path) {
    if (path == nullptr) return -1;
    std::string_view name = path;
    while (name.starts_with("./")) name.remove_prefix(2);
    while (name.ends_with('/')) name.remove_suffix(1);
    for (std::size_t i = 0; i < kWorkingFileCount; ++i) {
        if (kWorkingFiles[i] == name) return static_cast<int>(i);
    }
    return -1;
}

// What the pack holds for each working name.
struct PackContents {
    std::array<std::string, kWorkingFileCount> bytes;
    std::array<bool, kWorkingFileCount> present{};
    // Why an entry under the name was not taken (the latest one), for the
    // message when no usable entry of that name is found.
    std::array<std::string, kWorkingFileCount> refused;
    int taken = 0;
    int skipped = 0;
};

// Reads the current entry's data; false when it is larger than a working file may be.
bool read_entry_data(struct archive* a, std::string& data, std::string& damage) {
    data.clear();
    std::array<char, 16 * 1024> block{};
    for (;;) {
        const la_ssize_t got = archive_read_data(a, block.data(), block.size());
        if (got == 0) return true;
        if (got < 0) {
            damage = archive_reason(a);
            return false;
        }
        if (static_cast<long long>(data.size()) + got > kMaxWorkingFileBytes) return false;
        data.append(block.data(), static_cast<std::size_t>(got));
    }
}

// Takes one entry: a regular file under a working name, or a hard link to a
// working file that came before it in the pack (resolved inside the pack
// only). Everything else is skipped. Empty on success, else the damage.
std::string take_entry(struct archive* a, struct archive_entry* entry, PackContents& pack) {
    const int index = working_index(archive_entry_pathname(entry));
    const auto skip = [&](std::string why) {
        ++pack.skipped;
        if (index >= 0) pack.refused[static_cast<std::size_t>(index)] = std::move(why);
        return std::string();
    };
    if (index < 0) return skip({});
    const std::string name(kWorkingFiles[static_cast<std::size_t>(index)]);
    if (const char* target = archive_entry_hardlink(entry)) {
        const int from = working_index(target);
        if (from < 0 || !pack.present[static_cast<std::size_t>(from)]) {
            return skip("holds " + name + " only as a link to " + target +
                        ", which is not one of its working files before it");
        }
        pack.bytes[static_cast<std::size_t>(index)] = pack.bytes[static_cast<std::size_t>(from)];
    } else if (archive_entry_symlink(entry) != nullptr || archive_entry_filetype(entry) == AE_IFLNK) {
        return skip("holds " + name + " only as a symbolic link, which is not read");
    } else if (archive_entry_filetype(entry) != AE_IFREG) {
        return skip("holds " + name + " only as a folder or special file");
    } else {
        const std::string too_large =
            "holds " + name + " larger than " + std::to_string(kMaxWorkingFileBytes) + " bytes, too large for it";
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > kMaxWorkingFileBytes)
            return skip(too_large);
        std::string data, damage;
        if (!read_entry_data(a, data, damage)) return damage.empty() ? skip(too_large) : damage;
        pack.bytes[static_cast<std::size_t>(index)] = std::move(data);
    }
    pack.present[static_cast<std::size_t>(index)] = true;
    ++pack.taken;
    return {};
}

// Reads every entry of the tar; empty on success, else why the pack is damaged.
std::string read_pack(const std::string& tar, PackContents& pack) {
    ArchiveReader reader(archive_read_new());
    if (!reader) return "out of memory";
    struct archive* a = reader.get();
    archive_read_support_format_tar(a);
    if (archive_read_open_memory(a, tar.data(), tar.size()) != ARCHIVE_OK) return archive_reason(a);
    for (;;) {
        struct archive_entry* entry = nullptr;
        const int status = archive_read_next_header(a, &entry);
        if (status == ARCHIVE_EOF) return {};
        // A header that cannot be read means the rest cannot be trusted.
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN) return archive_reason(a);
        if (std::string damage = take_entry(a, entry, pack); !damage.empty()) return damage;
    }
}

// Writes the 25 files: all staged under fresh names first, then renamed into
// place. Empty on success; on failure nothing this run wrote is left (a file
// of the same name that was there before stays unless it was already replaced).
std::string write_working_files(const PackContents& pack) {
    const HeldSignals held;
    std::array<bool, kWorkingFileCount> existed{};
    for (std::size_t i = 0; i < kWorkingFileCount; ++i) {
        const std::string name(kWorkingFiles[i]);
        struct stat info {};
        existed[i] = ::lstat(name.c_str(), &info) == 0;
        if (existed[i] && S_ISDIR(info.st_mode))
            return name + " cannot be written in this folder: a folder of that name is in the way";
    }
    std::array<StagedFile, kWorkingFileCount> staged{};
    const auto discard_all = [&] {
        for (StagedFile& file : staged) discard_staged(file);
    };
    for (std::size_t i = 0; i < kWorkingFileCount; ++i) {
        const std::string name(kWorkingFiles[i]);
        if (std::string reason = stage_file(name, pack.bytes[i], kWorkingFileMode, staged[i]); !reason.empty()) {
            discard_all();
            return name + " cannot be written in this folder: " + reason;
        }
    }
    for (std::size_t i = 0; i < kWorkingFileCount; ++i) {
        if (std::string reason = commit_staged(staged[i]); !reason.empty()) {
            discard_all();
            for (std::size_t done = 0; done < i; ++done) {
                if (!existed[done]) ::unlink(std::string(kWorkingFiles[done]).c_str());
            }
            return std::string(kWorkingFiles[i]) + " cannot be written in this folder: " + reason;
        }
    }
    return {};
}

}  // namespace

DataPackResult unpack_data_pack(const std::string& pack_path) {
    DataPackResult result;
    const std::string pack_name = "the data pack " + pack_path;
    const FileRead file = read_regular_file(pack_path, kMaxDataPackBytes);
    if (!file.ok()) {
        result.message =
            pack_name + (file.missing ? " is missing from this folder." : " cannot be read: " + file.error + ".");
        return result;
    }
    std::string tar;
    if (std::string damage = gunzip_whole(file.bytes, kMaxUnpackedPackBytes, tar); !damage.empty()) {
        result.message = pack_name + " is damaged: " + damage + ".";
        return result;
    }
    PackContents pack;
    const std::string damage = read_pack(tar, pack);
    result.files_written = pack.taken;
    result.entries_skipped = pack.skipped;
    if (!damage.empty()) {
        result.message = pack_name + " is damaged: " + damage + ".";
        return result;
    }
    for (std::size_t i = 0; i < kWorkingFileCount; ++i) {
        if (pack.present[i]) continue;
        const std::string& refused = pack.refused[i];
        result.message =
            pack_name + " " + (refused.empty() ? "has no " + std::string(kWorkingFiles[i]) + " in it" : refused) + ".";
        return result;
    }
    if (std::string failure = write_working_files(pack); !failure.empty()) {
        result.message = failure + ".";
        return result;
    }
    result.ok = true;
    return result;
}
