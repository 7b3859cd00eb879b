// SPDX-License-Identifier: GPL-3.0-or-later
// The kit's own arrow pointer, 16x24 with the hot spot at its tip: a white
// arrow with a black outline, everything else transparent.
#include <string_view>

#include "kit/kit_state.h"

namespace kit_detail {

namespace {

constexpr std::uint8_t kOutline = 0;  // black
constexpr std::uint8_t kFill = 15;    // white

// 'X' outline, '.' fill, ' ' transparent; 24 rows of 16.
constexpr std::string_view kArrow[kCursorHeight] = {
    "X               ", "XX              ", "X.X             ", "X..X            ", "X...X           ",
    "X....X          ", "X.....X         ", "X......X        ", "X.......X       ", "X........X      ",
    "X.........X     ", "X..........X    ", "X......XXXXX    ", "X...X..X        ", "X..XX..X        ",
    "X.X  X..X       ", "XX   X..X       ", "X     X..X      ", "      X..X      ", "       X..X     ",
    "       X..X     ", "        XX      ", "                ", "                ",
};

constexpr bool arrow_is_well_formed() {
    for (std::string_view row : kArrow) {
        if (row.size() != kCursorWidth) return false;
    }
    return true;
}
static_assert(arrow_is_well_formed(), "every row of the arrow is 16 pixels");

}  // namespace

void install_default_cursor(Cursor& cursor) {
    cursor.hot_x = 0;
    cursor.hot_y = 0;
    for (int y = 0; y < kCursorHeight; ++y) {
        for (int x = 0; x < kCursorWidth; ++x) {
            const char c = kArrow[y][static_cast<std::size_t>(x)];
            cursor.pixels[static_cast<std::size_t>(y * kCursorWidth + x)] = c == 'X'   ? kOutline
                                                                            : c == '.' ? kFill
                                                                                       : kCursorTransparent;
        }
    }
}

}  // namespace kit_detail
