// SPDX-License-Identifier: GPL-3.0-or-later
// The data pack step of the Windows programs, which carry no unpacker: the
// build takes the 25 working files out of the pack with the desktop's own
// unpacker and puts them in the "pack" folder beside the programs, as the
// browser pages preload them. At start the pack must be in the current
// folder, as on Linux (a recording names it by its checksum); the working
// files are then copied from beside the program into the current folder,
// each checked as a working file is on the desktop, all staged before any
// is put in place, and the orderly end deletes them as usual.
#include <windows.h>

#include <array>
#include <string>

#include "files/file_reading.h"
#include "files/file_writing.h"
#include "files/held_signals.h"
#include "files/wide_path.h"
#include "lifecycle/datapack/data_pack.h"

namespace {

constexpr unsigned kWorkingFileMode = 0644;
constexpr const char* kShippedFolder = "pack\\";

}  // namespace

DataPackResult unpack_data_pack(const std::string& pack_path) {
    DataPackResult result;
    const std::string pack_name = "the data pack " + pack_path;
    const FileRead pack = read_regular_file(pack_path, kMaxDataPackBytes);
    if (!pack.ok()) {
        result.message =
            pack_name + (pack.missing ? " is missing from this folder." : " cannot be read: " + pack.error + ".");
        return result;
    }
    const std::string shipped = program_folder() + kShippedFolder;
    std::array<std::string, kWorkingFileCount> bytes;
    for (std::size_t i = 0; i < kWorkingFileCount; ++i) {
        const std::string name(kWorkingFiles[i]);
        FileRead file = read_regular_file(shipped + name, static_cast<std::size_t>(kMaxWorkingFileBytes));
        if (!file.ok()) {
            result.message = "the working file " + name + " beside the program (in " + shipped + ") " +
                             (file.missing ? "is missing." : "cannot be used: " + file.error + ".");
            return result;
        }
        bytes[i] = std::move(file.bytes);
        ++result.files_written;
    }
    const HeldSignals held;
    // A file there before this run (another program's of the folder) stays when the run is taken back.
    std::array<bool, kWorkingFileCount> existed{};
    for (std::size_t i = 0; i < kWorkingFileCount; ++i) {
        existed[i] = ::GetFileAttributesW(wide_path(kWorkingFiles[i]).c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    std::array<StagedFile, kWorkingFileCount> staged{};
    const auto discard_all = [&] {
        for (StagedFile& file : staged) discard_staged(file);
    };
    for (std::size_t i = 0; i < kWorkingFileCount; ++i) {
        const std::string name(kWorkingFiles[i]);
        if (std::string reason = stage_file(name, bytes[i], kWorkingFileMode, staged[i]); !reason.empty()) {
            discard_all();
            result.message = name + " cannot be written in this folder: " + reason + ".";
            return result;
        }
    }
    for (std::size_t i = 0; i < kWorkingFileCount; ++i) {
        if (std::string reason = commit_staged(staged[i]); !reason.empty()) {
            discard_all();
            for (std::size_t done = 0; done < i; ++done) {
                if (!existed[done]) ::DeleteFileW(wide_path(kWorkingFiles[done]).c_str());
            }
            result.message = std::string(kWorkingFiles[i]) + " cannot be written in this folder: " + reason + ".";
            return result;
        }
    }
    result.ok = true;
    return result;
}
