// SPDX-License-Identifier: GPL-3.0-or-later
// Composing the shown picture: a copy of the visible page plus the pointer.
#include "kit/frame.h"

#include <algorithm>
#include <cstring>

#include "kit/kit_state.h"

using namespace kit_detail;

static_assert(kKitFrameBytes == kPageBytes);

void kit_compose_frame_without_pointer(std::span<std::uint8_t, kKitFrameBytes> out) {
    const KitState& s = kit_state();
    // The display start is an offset into video memory, as with the adapter:
    // a start past the page shows the next page's rows; past the end, black.
    const long long start = static_cast<long long>(kPageBytes) * s.visible_page +
                            static_cast<long long>(s.display_y) * kScreenWidth + s.display_x;
    const long long video = static_cast<long long>(kVideoBytes);
    const long long frame = static_cast<long long>(kPageBytes);
    const long long from = std::clamp(start, 0LL, video);
    const long long to = std::clamp(start + frame, 0LL, video);
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    if (to > from) std::memcpy(out.data() + (from - start), s.video.data() + from, static_cast<std::size_t>(to - from));
}

void kit_compose_frame(std::span<std::uint8_t, kKitFrameBytes> out) {
    kit_compose_frame_without_pointer(out);
    const KitState& s = kit_state();

    const MouseState& m = s.mouse;
    if (!m.visible || !m.handling) return;
    const int left = m.x - s.cursor.hot_x;
    const int top = m.y - s.cursor.hot_y;
    for (int row = std::max(0, -top); row < kCursorHeight && top + row < kScreenHeight; ++row) {
        const std::uint8_t* src = s.cursor.pixels.data() + static_cast<std::size_t>(row * kCursorWidth);
        std::uint8_t* dst = out.data() + static_cast<std::size_t>(top + row) * kScreenWidth;
        for (int col = std::max(0, -left); col < kCursorWidth && left + col < kScreenWidth; ++col) {
            if (src[col] != kCursorTransparent) dst[left + col] = src[col];
        }
    }
}
