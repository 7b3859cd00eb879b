// SPDX-License-Identifier: GPL-3.0-or-later
// The data pack step of the browser programs. The page has no unpacker: the
// build takes the 25 working files out of the pack with the desktop's own
// unpacker and the page brings them along in its preloaded folder. At start
// they are copied from there into the current folder, each checked as a
// working file is on the desktop, and the orderly end deletes them as usual.
// A file the page lacks or cannot use is named just as a pack that lacks it.
#include <unistd.h>

#include <array>
#include <string>

#include "files/file_reading.h"
#include "files/file_writing.h"
#include "lifecycle/datapack/data_pack.h"

namespace {

// Where the page's preloaded files are, the pack's place in the browser.
constexpr const char* kPreloadedFolder = "/pack/";
constexpr unsigned kWorkingFileMode = 0644;

}  // namespace

DataPackResult unpack_data_pack(const std::string& pack_path) {
    DataPackResult result;
    const std::string pack_name = "the data pack " + pack_path;
    std::array<std::string, kWorkingFileCount> bytes;
    for (std::size_t i = 0; i < kWorkingFileCount; ++i) {
        const std::string name(kWorkingFiles[i]);
        FileRead file = read_regular_file(kPreloadedFolder + name, static_cast<std::size_t>(kMaxWorkingFileBytes));
        if (!file.ok()) {
            result.message = pack_name + (file.missing ? " has no " + name + " in it."
                                                       : " holds " + name + " in a form not used: " + file.error + ".");
            return result;
        }
        bytes[i] = std::move(file.bytes);
        ++result.files_written;
    }
    for (std::size_t i = 0; i < kWorkingFileCount; ++i) {
        const std::string name(kWorkingFiles[i]);
        if (std::string reason = replace_file(name, bytes[i], kWorkingFileMode); !reason.empty()) {
            for (std::size_t done = 0; done < i; ++done) ::unlink(std::string(kWorkingFiles[done]).c_str());
            result.message = name + " cannot be written in this folder: " + reason + ".";
            return result;
        }
    }
    result.ok = true;
    return result;
}
