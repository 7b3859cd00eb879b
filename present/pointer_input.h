// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one test every screen makes of the mouse: the left button alone, with
// the pointer inside a rectangle whose edges count as inside.

#include <cstdint>

#include "kit/kit.h"

inline constexpr std::int16_t kLeftButtonOnly = 1;
inline constexpr std::int16_t kRightButtonOnly = 2;

struct ClickArea {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

constexpr bool left_click_in(const KitMouse& mouse, const ClickArea& area) {
    return mouse.buttons == kLeftButtonOnly && mouse.x >= area.x1 && mouse.x <= area.x2 && mouse.y >= area.y1 &&
           mouse.y <= area.y2;
}
