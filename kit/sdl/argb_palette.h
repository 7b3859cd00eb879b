// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The default VGA palette as opaque ARGB8888 pixels. Built at compile time, so
// turning a frame of palette indices into screen pixels is one table look-up
// per pixel.

#include <array>
#include <cstdint>

#include "kit/vga_palette.h"

inline constexpr std::uint32_t kArgbBlack = 0xFF000000u;

constexpr std::array<std::uint32_t, 256> make_argb_palette() {
    std::array<std::uint32_t, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        const VgaColour c = kVgaPalette[i];
        table[i] = kArgbBlack | (std::uint32_t{dac_to_8bit(c.r)} << 16) | (std::uint32_t{dac_to_8bit(c.g)} << 8) |
                   std::uint32_t{dac_to_8bit(c.b)};
    }
    return table;
}

inline constexpr std::array<std::uint32_t, 256> kArgbPalette = make_argb_palette();
