// SPDX-License-Identifier: GPL-3.0-or-later
#include "present/panel_wait.h"

#include "kit/kit.h"
#include "present/panels.h"
#include "present/pointer_input.h"

namespace {
inline constexpr int kOkClickWidth = 80;  // one more than the face's 79
inline constexpr int kOkClickHeight = 27;
}  // namespace

void wait_for_ok_or_key(DrawContext& context, int ok_x, int ok_y) {
    const ClickArea ok{ok_x, ok_y, ok_x + kOkClickWidth, ok_y + kOkClickHeight};
    // The kit paces the reads, so the wait does not spin the processor.
    for (;;) {
        const bool key_read = !kit_read_key().empty();
        if (left_click_in(kit_mouse_status(), ok)) {
            press_wide_button(context, ok_x, ok_y);
            return;
        }
        if (key_read) return;
    }
}
