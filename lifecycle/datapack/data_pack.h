// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data pack and its working files, shared by the game and the help viewer.
//
// The pack OSTMERE.QXD is a gzip-compressed tar archive. At start a program
// unpacks it into the current folder; at its orderly end it deletes the 25
// working files again, so that between runs the folder holds only the pack
// (and the saved game, which is never touched here).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr const char* kDataPackFile = "OSTMERE.QXD";

inline constexpr std::size_t kWorkingFileCount = 25;

// The working files, in the order in which delete_working_files deletes them.
// These are the only names the unpacker ever writes.
inline constexpr std::array<std::string_view, kWorkingFileCount> kWorkingFiles = {
#include "lifecycle/datapack/working_files.inc"
};

// No working file comes near this size (the largest, a 640x480 picture, is
// well under half of it); a pack entry above it is not one of ours.
inline constexpr long long kMaxWorkingFileBytes = 4LL * 1024 * 1024;

// The pack itself, and what it may unpack to: far above the real pack (half
// a megabyte unpacked), and low enough that the pack, its unpacked archive
// and the working files taken from it fit in 64 MB together.
inline constexpr std::size_t kMaxDataPackBytes = 16u * 1024 * 1024;
inline constexpr std::size_t kMaxUnpackedPackBytes = 16u * 1024 * 1024;

constexpr bool is_working_file(std::string_view name) {
    for (std::string_view known : kWorkingFiles) {
        if (known == name) return true;
    }
    return false;
}

struct DataPackResult {
    bool ok = false;
    // Why the pack could not be used, as a sentence naming the file; empty when ok.
    std::string message;
    // Working-file entries taken from the pack (a name that occurs twice
    // counts twice); they are in the folder only when ok.
    int files_written = 0;
    // Entries left alone: unknown names, paths with a folder part, symbolic
    // links, links to anything but an earlier working file, devices,
    // oversized entries.
    int entries_skipped = 0;
};

// Unpacks the pack into the current folder, replacing files of the same
// name. Only the 25 working names are written, each as a regular file with
// mode 0644; "./NAME" is the same name, and a hard link to a working file
// earlier in the pack gives a copy of it. ok is true when the pack was read
// to its end, its checksum verified, and it held every working file;
// otherwise message says why (missing, unreadable or damaged pack, a working
// file the pack lacks or holds in a form not used, a file that cannot be
// written) and the folder is as it was: no working file of this run is left.
[[nodiscard]] DataPackResult unpack_data_pack(const std::string& pack_path = kDataPackFile);

// Deletes the 25 working files from the current folder in the table's order.
// A file that cannot be deleted (most often: already gone) is reported on
// stderr in one line naming it, and the rest are still deleted. Returns true
// when all 25 were deleted; false tells the program to end with a non-zero
// status.
[[nodiscard]] bool delete_working_files();
