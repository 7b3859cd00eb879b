// SPDX-License-Identifier: GPL-3.0-or-later
// Block copies between the active page and caller-owned buffers.
#include <algorithm>
#include <cstring>

#include "kit/block_format.h"
#include "kit/kit_state.h"
#include "kit/raster.h"

using namespace kit_detail;

std::size_t kit_block_bytes_needed(int width, int height) {
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    const auto h = static_cast<std::size_t>(std::max(height, 0));
    return kBlockHeaderBytes + w * h;
}

int kit_block_width(KitConstBuffer buffer) {
    if (buffer.size() < kBlockHeaderWords) return 0;
    return (buffer[0] + 1) & 0xFFFF;
}

int kit_block_height(KitConstBuffer buffer) {
    if (buffer.size() < kBlockHeaderWords) return 0;
    return (buffer[1] + 1) & 0xFFFF;
}

void kit_block_get(int x1, int y1, int x2, int y2, KitBuffer buffer) {
    // Only a rectangle wholly on the screen is copied; anything else stores an
    // empty block, so putting it back draws nothing rather than a clipped
    // part shifted to the corner asked for.
    if (x2 < x1 || y2 < y1 || x1 < 0 || y1 < 0 || x2 >= kScreenWidth || y2 >= kScreenHeight) {
        store_empty_block(buffer);
        return;
    }
    const int w = x2 - x1 + 1;
    const int h = y2 - y1 + 1;
    std::uint8_t* out = begin_block(buffer, w, h);
    if (out == nullptr) return;
    const std::uint8_t* page = kit_state().active();
    for (int row = 0; row < h; ++row) {
        std::memcpy(out + static_cast<std::size_t>(row) * static_cast<std::size_t>(w),
                    page + static_cast<std::size_t>(y1 + row) * kScreenWidth + static_cast<std::size_t>(x1),
                    static_cast<std::size_t>(w));
    }
}

namespace {

void put_block(int mode, int transparent, int x, int y, KitConstBuffer buffer) {
    if (mode != kModeSet) return;
    const BlockPixels block = read_block(buffer);
    if (block.pixels == nullptr) return;
    put_pixels(kit_state().drawing_page(), x, y, block.width, block.height, block.pixels, block.width, transparent);
}

}  // namespace

void kit_block_put(int mode, int x, int y, KitConstBuffer buffer) { put_block(mode, kOpaque, x, y, buffer); }

void kit_sprite_put(int mode, int transparent, int x, int y, KitConstBuffer buffer) {
    put_block(mode, transparent, x, y, buffer);
}
