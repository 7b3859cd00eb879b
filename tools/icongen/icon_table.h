// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The programs' icons: which sprite of the game's pixel art each is drawn
// from, the sizes of the hicolor theme, and the size of the window icon.

#include <array>
#include <string_view>

struct IconSource {
    std::string_view name;     // the icon's name in the theme and in the window-icon code
    std::string_view sprite;   // a sprite of assets/art/sprites
    std::string_view cleared;  // grid characters left out (transparent) in the icon
};

inline constexpr std::array kIcons{
    // The tree with its ring of stones, without the sandy paths that lead to it on the map.
    IconSource{"ostmere", "tree_of_unity", "Ppr"},
    // The open book of the Teacher's button stands for the help viewer.
    IconSource{"kestrin", "icon_teacher", ""},
};

inline constexpr std::array kThemeSizes{16, 32, 48, 64, 128, 256};

inline constexpr int kWindowIconSize = 64;
