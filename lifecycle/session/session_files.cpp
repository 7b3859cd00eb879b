// SPDX-License-Identifier: GPL-3.0-or-later
#include "lifecycle/session/session_files.h"

#include <cstdlib>
#include <system_error>

#include "files/file_reading.h"
#include "files/outside_text.h"
#include "files/saved_game_name.h"
#include "lifecycle/datapack/data_pack.h"
#include "numbers/fnv1a_hash.h"

#ifndef OSTMERE_VERSION
// Builds the header a recording starts with, and later holds such a header against the program
// about to replay it. Both sides use the same checksum function and version text, so a header
// matches while build and pack are unchanged. The tests go program, version, then pack, stop at
// the first mismatch and return its reason; an empty string means the recording fits.
#define OSTMERE_VERSION "unknown"
#endif

// The pack is read whole, up to kMaxDataPackBytes, and its hash written as 16 hex digits, so two
// checksums compare as plain text.
std::optional<std::string> pack_checksum(const std::string& path) {
    const FileRead pack = read_regular_file(path, kMaxDataPackBytes);
    if (!pack.ok()) return std::nullopt;
    return hex64(fnv1a_64(pack.bytes));
}

ReplayHeader session_header(std::string_view program) {
    ReplayHeader header;
    header.program = program;
    header.program_version = OSTMERE_VERSION;
    // A session without its pack ends at once; the recording still says so.
    header.pack_checksum = pack_checksum(kDataPackFile).value_or("0000000000000000");
    // An empty or unreadable saved game is passed over like a missing one.
    if (FileRead save = read_regular_file(kSavedGameFile, kMaxSavedGameBytes); save.ok() && !save.bytes.empty()) {
        header.has_start_save = true;
        header.start_save = std::move(save.bytes);
    }
    return header;
}

namespace {

// Another program or another version: "" when neither.
std::string program_refusal(const ReplayHeader& header, std::string_view program) {
    // The header's words come from the file: shown escaped, never as the terminal would take them.
    if (header.program != program)
        return "it is a recording of " + printable(header.program) + ", not of " + std::string(program);
    if (header.program_version != OSTMERE_VERSION) {
        return "it was recorded by " + printable(header.program) + " " + printable(header.program_version) +
               ", this is " + std::string(OSTMERE_VERSION);
    }
    return {};
}

std::string pack_refusal(const ReplayHeader& header, const std::string& here) {
    if (here == header.pack_checksum) return {};
    return "it was recorded with another data pack (checksum " + header.pack_checksum + ", this one " + here + ")";
}

}  // namespace

// Program and version come first, so a recording of another program is refused as such even where
// no pack can be read.
std::string refusal(const ReplayHeader& header, std::string_view program, const std::string& pack) {
    if (std::string no = program_refusal(header, program); !no.empty()) return no;
    const auto here = pack_checksum(pack);
    if (!here) {
        return "there is no data pack " + printable_path(pack) + (pack == kDataPackFile ? " in this folder" : "") +
               " to replay it with";
    }
    return pack_refusal(header, *here);
}

// No file is read here: the caller's checksum must be in hex64's form, 16 lowercase digits, to
// match what session_header wrote.
std::string refusal_by_checksum(const ReplayHeader& header, std::string_view program, const std::string& checksum) {
    if (std::string no = program_refusal(header, program); !no.empty()) return no;
    return pack_refusal(header, checksum);
}
