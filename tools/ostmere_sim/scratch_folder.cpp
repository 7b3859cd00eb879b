// SPDX-License-Identifier: GPL-3.0-or-later
// mkdtemp makes the folder new, for this user alone.
#include "tools/ostmere_sim/scratch_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

std::string make_scratch_folder(const std::string& prefix) {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / (prefix + "-XXXXXX")).string();
    if (error || ::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}
