// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/session/session_files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "lifecycle/datapack/data_pack.h"

#ifndef OSTMERE_VERSION
#define OSTMERE_VERSION "unknown"
#endif

namespace {

constexpr const char* kSavedGame = "OSTMERE.SAV";
constexpr std::size_t kMaxSaveBytes = 1u << 20;

}  // namespace

std::optional<std::string> read_whole_file(const std::filesystem::path& path, std::size_t limit, std::string& why) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        why = std::filesystem::exists(path, error) ? "it is not a plain file" : "there is no such file";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, error);
    if (error || size > limit) {
        why = error ? error.message() : "it is far larger than it could be";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        why = "it cannot be read";
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> pack_checksum(const std::filesystem::path& path) {
    std::string why;
    const auto bytes = read_whole_file(path, kMaxDataPackBytes, why);
    if (!bytes) return std::nullopt;
    return hex64(fnv1a_64(*bytes));
}

ReplayHeader session_header(std::string_view program) {
    ReplayHeader header;
    header.program = program;
    header.program_version = OSTMERE_VERSION;
    // A session without its pack ends at once; the recording still says so.
    header.pack_checksum = pack_checksum(kDataPackFile).value_or("0000000000000000");
    std::string why;
    if (const auto save = read_whole_file(kSavedGame, kMaxSaveBytes, why); save && !save->empty()) {
        header.has_start_save = true;
        header.start_save = *save;
    }
    return header;
}

std::string refusal(const ReplayHeader& header, std::string_view program, const std::string& pack) {
    if (header.program != program) return "it is a recording of " + header.program + ", not of " + std::string(program);
    if (header.program_version != OSTMERE_VERSION) {
        return "it was recorded by " + header.program + " " + header.program_version + ", this is " +
               std::string(OSTMERE_VERSION);
    }
    const auto here = pack_checksum(pack);
    if (!here) {
        return "there is no data pack " + pack + (pack == kDataPackFile ? " in this folder" : "") +
               " to replay it with";
    }
    if (*here != header.pack_checksum) {
        return "it was recorded with another data pack (checksum " + header.pack_checksum + ", this one " + *here + ")";
    }
    return {};
}

ScratchFolder::ScratchFolder() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "ostmere-replay-XXXXXX").string();
    if (error) pattern = "/tmp/ostmere-replay-XXXXXX";
    if (char* made = ::mkdtemp(pattern.data()); made != nullptr) path_ = made;
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}
