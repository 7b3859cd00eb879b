// SPDX-License-Identifier: GPL-3.0-or-later
// The replay's scratch folder: mkdtemp makes it new, for this user alone.
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "lifecycle/session/session_files.h"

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
