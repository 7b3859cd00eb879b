#include "present/cursor_font.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace {

// Fill `bytes` from the start of the file; false when the file cannot be
// opened or holds fewer bytes. Never creates the file.
bool read_prefix(const std::filesystem::path& file, std::span<std::uint8_t> bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<std::size_t>(in.gcount()) == bytes.size();
}

}  // namespace

bool load_cursor(const std::filesystem::path& file) {
    std::array<std::uint8_t, kCursorFileBytes> definition{};
    if (!read_prefix(file, definition)) return false;
    return kit_mouse_cursor(definition);
}

bool load_help_font(const std::filesystem::path& file) {
    std::array<std::uint8_t, 2 + kFontFileBytes> definition{};
    definition[0] = kFontGlyphWidth;
    definition[1] = kFontGlyphHeight;
    if (!read_prefix(file, std::span<std::uint8_t>(definition).subspan(2))) return false;
    return kit_set_font(definition);
}
