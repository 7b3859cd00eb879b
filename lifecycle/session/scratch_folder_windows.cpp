// SPDX-License-Identifier: GPL-3.0-or-later
// The replay's scratch folder on Windows: a new folder of a fresh random
// name under the user's temporary folder (creating it fails if the name is
// taken, so it is never one that was there).
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>

#include "lifecycle/session/session_files.h"

namespace {
constexpr int kNameAttempts = 100;
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
}  // namespace

ScratchFolder::ScratchFolder() {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) return;
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = "ostmere-replay-";
        for (int i = 0; i < 6; ++i) name += kLetters[letter(random)];
        const std::filesystem::path folder = temporary / name;
        if (std::filesystem::create_directory(folder, error)) {
            path_ = folder;
            return;
        }
        if (error) return;  // not a name already taken: the folder cannot be made at all
    }
}

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}
