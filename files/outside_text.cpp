// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/outside_text.h"

namespace {

// Rewrites outside text byte by byte, so that a terminal shows a control byte as \x and two hex
// digits instead of acting on it. printable does the work; printable_path hands it the whole path
// or, on Windows, each piece between backslashes.
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr unsigned char kDelete = 0x7f;
// U+0080 to U+009F in UTF-8: the C1 controls, which a terminal reading UTF-8
// takes as controls too (U+009B starts an escape sequence as ESC [ does).
constexpr unsigned char kC1Lead = 0xc2;
constexpr unsigned char kC1First = 0x80, kC1Last = 0x9f;

void escape_byte(std::string& shown, unsigned char byte) {
    shown += "\\x";
    shown += kHexDigits[byte >> 4];
    shown += kHexDigits[byte & 0xf];
}

}  // namespace

std::string printable_path(std::string_view path) {
#if defined(_WIN32)
    std::string shown;
    for (std::size_t from = 0;;) {
        const std::size_t separator = path.find('\\', from);
        // For the last piece separator is npos, and npos - from still covers all that is left.
        shown += printable(path.substr(from, separator - from));
        if (separator == std::string_view::npos) return shown;
        shown += '\\';
        from = separator + 1;
    }
#else
    return printable(path);
#endif
}

std::string printable(std::string_view outside) {
    std::string shown;
    shown.reserve(outside.size());
    for (std::size_t i = 0; i < outside.size(); ++i) {
        const char c = outside[i];
        const auto byte = static_cast<unsigned char>(c);
        // 0xc2 also leads printable characters, such as U+00A9 (c2 a9), so the second byte
        // decides.
        if (byte == kC1Lead && i + 1 < outside.size()) {
            const auto next = static_cast<unsigned char>(outside[i + 1]);
            if (next >= kC1First && next <= kC1Last) {
                escape_byte(shown, byte);
                escape_byte(shown, next);
                ++i;
                continue;
            }
        }
        // Compared unsigned: as signed chars, UTF-8 bytes from 0x80 up would fall below ' '.
        if (byte >= ' ' && byte != kDelete && c != '\\') {
            shown += c;
            continue;
        }
        escape_byte(shown, byte);
    }
    return shown;
}
