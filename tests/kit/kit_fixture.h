// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every kit test runs on a fresh headless backend with the kit reset.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kit/backends/headless_backend.h"
#include "kit/kit.h"

class KitTest : public ::testing::Test {
protected:
    void SetUp() override { kit_use_backend(backend); }

public:
    static std::uint8_t pixel(int page, int x, int y) {
        return kit_page_pixels(page)[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)];
    }
    static std::uint8_t pixel(int x, int y) { return pixel(kit_active_page(), x, y); }

    // A block buffer of w x h pixels filled by f(x, y).
    template <typename F>
    static std::vector<std::uint16_t> make_block(int w, int h, F f) {
        std::vector<std::uint16_t> words((kit_block_bytes_needed(w, h) + 1) / 2, 0);
        words[0] = static_cast<std::uint16_t>(w - 1);
        words[1] = static_cast<std::uint16_t>(h - 1);
        auto* bytes = reinterpret_cast<std::uint8_t*>(words.data()) + 4;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) bytes[y * w + x] = static_cast<std::uint8_t>(f(x, y));
        return words;
    }
    static std::uint8_t block_pixel(KitConstBuffer block, int x, int y) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(block.data()) + 4;
        return bytes[y * kit_block_width(block) + x];
    }

    // Fills the active page with a pattern that differs from pixel to pixel.
    static std::uint8_t pattern(int x, int y) { return static_cast<std::uint8_t>((x * 7 + y * 13) & 0xFF); }
    static void paint_pattern() {
        const auto screen = make_block(kScreenWidth, kScreenHeight, pattern);
        kit_block_put(kModeSet, 0, 0, screen);
    }

protected:
    HeadlessBackend backend;
};
