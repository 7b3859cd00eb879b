// SPDX-License-Identifier: GPL-3.0-or-later
// On Windows: a fresh random name under the user's temporary folder;
// creating it fails when the name is taken, so it is never one that was there.
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>

#include "tools/ostmere_sim/scratch_folder.h"

namespace {
constexpr int kNameAttempts = 100;
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
}  // namespace

std::string make_scratch_folder(const std::string& prefix) {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) return {};
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = prefix + "-";
        for (int i = 0; i < 6; ++i) name += kLetters[letter(random)];
        if (std::filesystem::create_directory(temporary / name, error)) {
            const std::u8string text = (temporary / name).u8string();
            return std::string(text.begin(), text.end());
        }
        if (error) return {};
    }
    return {};
}
