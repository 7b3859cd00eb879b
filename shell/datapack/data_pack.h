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
    "NEW-11.PCX", "NEW-12.PCX", "NEW-9.PCX",   "NEW-8.PCX",  "NEW-7.PCX",
    "NEW-4.PCX",  "NEW-3.PCX",  "FEMALE.QXM",  "BOLD.FNT",   "OCUL.TXT",
    "OGAM.TXT",   "OHIS.TXT",   "GRAPHICS.PCX", "SCREEN.PCX", "OSTMERE.MAP",
    "BUT1.PCX",   "BUT2.PCX",   "FIVE.PCX",    "CASTLE.PCX", "TREE.PCX",
    "ARR.PCX",    "ARR2.PCX",   "OLOG.PCX",    "MENU.PCX",   "BACKGRND.PCX",
};

// No working file comes near this size (the largest, a 640x480 picture, is
// well under half of it); a pack entry above it is not one of ours.
inline constexpr long long kMaxWorkingFileBytes = 4LL * 1024 * 1024;

// The name the unpacker writes each file under before it renames it into
// place, so that an interrupted run never leaves half a file under a real
// name. A stale one from a crashed run is simply overwritten.
inline constexpr const char* kUnpackTempFile = ".ostmere-unpack.tmp";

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
    // Working files written (a name that occurs twice counts twice).
    int files_written = 0;
    // Entries left alone: unknown names, paths with a folder part, links,
    // devices, oversized entries.
    int entries_skipped = 0;
};

// Unpacks the pack into the current folder, replacing files of the same
// name. Only the 25 working names are written, each as a regular file with
// mode 0644. ok is true when the pack was read to its end and held every
// working file; otherwise message says why (missing pack, unreadable or
// damaged pack, a working file the pack lacks, a file that cannot be
// written). Files completed before a failure stay in place; the next start
// overwrites them.
[[nodiscard]] DataPackResult unpack_data_pack(const std::string& pack_path = kDataPackFile);

// Deletes the 25 working files from the current folder in the table's order.
// A file that cannot be deleted (most often: already gone) is reported on
// stderr in one line naming it, and the rest are still deleted. Returns true
// when all 25 were deleted; false tells the program to end with a non-zero
// status.
[[nodiscard]] bool delete_working_files();
