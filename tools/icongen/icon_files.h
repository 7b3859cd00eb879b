// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What icongen writes: the theme's PNG files, and the window icons as C++
// source for the programs to carry.

#include <string>
#include <string_view>

#include "tools/icongen/icon_render.h"

bool write_rgba_png(const std::string& path, const RgbaImage& image);

// The start of the window icons' source file, and one icon's part of it:
// C++ source defining `WindowIcon <function>()` (kit/sdl/window_icon.h)
// over the image's pixels as 0xAARRGGBB words.
extern const char* const kWindowIconPreamble;
std::string window_icon_source(std::string_view function, const RgbaImage& image);
