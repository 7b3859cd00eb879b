// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture a window shows in the task bar and title bar.

#include <cstdint>
#include <span>

struct SDL_Window;

struct WindowIcon {
    int width = 0;
    int height = 0;
    std::span<const std::uint32_t> argb;  // width * height pixels, 0xAARRGGBB, by rows
};

// Gives the window its icon; an empty or malformed icon leaves SDL's default.
void show_window_icon(SDL_Window* window, const WindowIcon& icon);
