// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading and writing the block format inside caller-owned word buffers:
// word 0 = width - 1, word 1 = height - 1, then one byte per pixel by rows,
// the low byte of each word first. On the little-endian machines the game runs
// on that is plain byte order after the 4-byte header.

#include <bit>
#include <cstddef>
#include <cstdint>

#include "kit/kit.h"

namespace kit_detail {

static_assert(std::endian::native == std::endian::little, "block pixels are addressed as bytes in memory order");

inline constexpr std::size_t kBlockHeaderWords = 2;
inline constexpr std::size_t kBlockHeaderBytes = 4;
inline constexpr std::uint16_t kEmptyDimension = 0xFFFF;  // width - 1 of width 0

inline std::size_t buffer_bytes(KitConstBuffer buffer) { return buffer.size() * sizeof(std::uint16_t); }

// The pixels of a block, w x h, that really lie inside the buffer.
struct BlockPixels {
    int width = 0;
    int height = 0;
    const std::uint8_t* pixels = nullptr;
};

// A block that is empty, or whose header claims more pixels than the buffer
// holds (a damaged header), has no pixels: width and height 0.
inline BlockPixels read_block(KitConstBuffer buffer) {
    if (buffer.size() < kBlockHeaderWords) return {};
    const int w = (buffer[0] + 1) & 0xFFFF;
    const int h = (buffer[1] + 1) & 0xFFFF;
    if (w == 0 || h == 0) return {};
    if (kit_block_bytes_needed(w, h) > buffer_bytes(buffer)) return {};
    return {w, h, reinterpret_cast<const std::uint8_t*>(buffer.data()) + kBlockHeaderBytes};
}

inline void store_empty_block(KitBuffer buffer) {
    if (buffer.size() < kBlockHeaderWords) return;  // no room even for the header
    buffer[0] = kEmptyDimension;
    buffer[1] = kEmptyDimension;
}

// Writes the header of a w x h block and returns where its pixels go, or
// stores an empty block and returns nullptr when it does not fit.
inline std::uint8_t* begin_block(KitBuffer buffer, int w, int h) {
    if (w <= 0 || h <= 0 || kit_block_bytes_needed(w, h) > buffer_bytes(buffer)) {
        store_empty_block(buffer);
        return nullptr;
    }
    buffer[0] = static_cast<std::uint16_t>(w - 1);
    buffer[1] = static_cast<std::uint16_t>(h - 1);
    return reinterpret_cast<std::uint8_t*>(buffer.data()) + kBlockHeaderBytes;
}

}  // namespace kit_detail
