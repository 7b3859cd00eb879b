// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two small binary resources both programs read: the mouse cursor file
// (386 bytes: hot-spot column, hot-spot row, 16x24 pixels by rows, 255
// transparent) and the bold 8x16 font file (4096 bytes: 256 glyphs of 16 row
// bytes, bit 7 leftmost).

#include <cstddef>
#include <filesystem>

#include "kit/kit.h"

inline constexpr std::size_t kCursorFileBytes = kCursorDefinitionBytes;
inline constexpr std::size_t kFontFileBytes = 4096;
inline constexpr std::size_t kFontGlyphWidth = 8;
inline constexpr std::size_t kFontGlyphHeight = 16;

// Read the cursor file and hand its first 386 bytes to the kit. A missing or
// short file, or one the kit refuses (hot spot out of range), leaves the
// current cursor in place and is named on standard error with the reason.
// True when the new cursor was installed.
bool load_cursor(const std::filesystem::path& file);

// Read the font file and install it for every later text (the bytes 8 and 16
// in front of its 4096 bytes). A missing or short file leaves the current font
// in place and is named on standard error. True when the font was installed.
bool load_help_font(const std::filesystem::path& file);
