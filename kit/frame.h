// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame a backend shows: the visible page (page 0 unless
// kit_set_visible_page chose another) from its display start, with the mouse
// pointer over it while it is shown and mouse handling is on. The pages
// themselves never hold the pointer.

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::size_t kKitFrameBytes = 640 * 480;

// Writes the 640x480 palette indices, by rows, into out.
void kit_compose_frame(std::span<std::uint8_t, kKitFrameBytes> out);
// The same frame without the pointer, for a backend whose real pointer has
// left the picture (two pointers would show otherwise).
void kit_compose_frame_without_pointer(std::span<std::uint8_t, kKitFrameBytes> out);
