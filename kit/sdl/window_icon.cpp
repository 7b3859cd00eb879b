// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/window_icon.h"

#include <SDL.h>

void show_window_icon(SDL_Window* window, const WindowIcon& icon) {
    if (window == nullptr || icon.width <= 0 || icon.height <= 0 ||
        icon.argb.size() != static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height)) {
        return;
    }
    // SDL copies the pixels for the window, so a surface over the constant
    // data only lives for the call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(icon.argb.data()), icon.width, icon.height, 32,
        icon.width * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return;
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}
