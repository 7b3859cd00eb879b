// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/utf8_path.h"

// Relabels the bytes as char8_t and back, so that std::filesystem takes them as UTF-8 in both
// directions.
std::filesystem::path path_from_utf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string utf8_from_path(const std::filesystem::path& path) {
    // u8string() returns a temporary; naming it keeps the bytes alive while they are copied below.
    const std::u8string utf8 = path.u8string();
    return std::string(reinterpret_cast<const char*>(utf8.data()), utf8.size());
}
