// SPDX-License-Identifier: GPL-3.0-or-later
#include "present/cursor_font.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "files/file_reading.h"
#include "present/file_faults.h"

namespace {

// Loads the mouse cursor and the font from files and installs them through the kit. Both loaders
// fill a fixed-size array with read_prefix, which reports a missing or short file itself, so the
// kit only sees complete definitions. A refusal by the kit is reported by the loader, and every
// failure returns false.
constexpr int kCursorWidth = 16;
constexpr int kCursorHeight = 24;

// Fill `bytes` from the start of the file; false, with the reason named on
// standard error, when the file cannot be read or holds fewer bytes. Never
// creates the file, never waits on a pipe.
bool read_prefix(const char* what, const std::filesystem::path& file, std::span<std::uint8_t> bytes) {
    const FileRead read = read_regular_file(file.string(), kMaxSmallResourceBytes);
    if (!read.ok()) {
        report_unusable_file(what, file.string(), read.error);
        return false;
    }
    // Only too few bytes are an error: of a 5000-byte font file the first 4096 are used and the
    // rest is ignored.
    if (read.bytes.size() < bytes.size()) {
        report_unusable_file(what, file.string(),
                             "it is " + std::to_string(read.bytes.size()) + " bytes long, " +
                                 std::to_string(bytes.size()) + " are needed");
        return false;
    }
    std::copy_n(read.bytes.begin(), bytes.size(), reinterpret_cast<char*>(bytes.data()));
    return true;
}

}  // namespace

bool load_cursor(const std::filesystem::path& file) {
    std::array<std::uint8_t, kCursorFileBytes> definition{};
    if (!read_prefix("mouse cursor", file, definition)) return false;
    if (kit_mouse_cursor(definition)) return true;
    // The kit gives no reason, so it is worked out from the first two bytes. Columns 0 to 15 and
    // rows 0 to 23 are inside; (16, 5) is named as outside.
    const std::string reason = definition[0] >= kCursorWidth || definition[1] >= kCursorHeight
                                   ? "its hot spot (" + std::to_string(definition[0]) + ", " +
                                         std::to_string(definition[1]) + ") lies outside the 16x24 image"
                                   : std::string("the kit refused it");
    report_unusable_file("mouse cursor", file.string(), reason);
    return false;
}

bool load_help_font(const std::filesystem::path& file) {
    std::array<std::uint8_t, 2 + kFontFileBytes> definition{};
    definition[0] = kFontGlyphWidth;
    definition[1] = kFontGlyphHeight;
    // The file fills the array from its third byte on, which keeps the glyph size in front intact
    // and makes the required length 4096, not 4098.
    if (!read_prefix("font", file, std::span<std::uint8_t>(definition).subspan(2))) return false;
    if (kit_set_font(definition)) return true;
    report_unusable_file("font", file.string(), "the kit refused it");
    return false;
}
