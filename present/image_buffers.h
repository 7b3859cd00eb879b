// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The three scratch buffers every block copy goes through. Each holds one
// block in the kit's format (width - 1, height - 1, then the pixel bytes), so
// a w x h block needs 4 + w*h bytes. Created once at start, valid only until
// the next copy into them.

#include <array>
#include <cstdint>

struct ImageBuffers {
    // One 20x20 piece of the sprite sheet, or a page-1 tile on its way to page 0.
    std::array<std::uint16_t, 223> tile_sprite_buffer{};
    // One 20x20 square of the clean background under a moving sprite.
    std::array<std::uint16_t, 223> tile_restore_buffer{};
    // One button face or another block up to 80x28.
    std::array<std::uint16_t, 1274> button_buffer{};
};
