// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/outside_text.h"

namespace {

// Copies text byte by byte, turning control bytes, DEL and backslashes into four-character hex
// escapes: a backslash comes out as \x5c.
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr unsigned char kDelete = 0x7f;

}  // namespace

std::string printable(std::string_view outside) {
    std::string shown;
    shown.reserve(outside.size());
    for (const char c : outside) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 letters, compare above the blank and
        // stay unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= ' ' && byte != kDelete && c != '\\') {
            shown += c;
            continue;
        }
        shown += "\\x";
        shown += kHexDigits[byte >> 4];
        shown += kHexDigits[byte & 0xf];
    }
    return shown;
}
