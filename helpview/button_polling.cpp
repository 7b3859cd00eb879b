// SPDX-License-Identifier: GPL-3.0-or-later
// Polling the mouse and the keyboard against the viewer's buttons.
#include <algorithm>
#include <string>

#include "helpview/help_buttons.h"
#include "kit/kit.h"

using namespace viewer_layout;

namespace {

constexpr int kNoButton = 0;

bool contains(const HelpButton& b, const KitMouse& mouse) {
    return mouse.x >= b.x && mouse.x <= b.x + b.width && mouse.y >= b.y && mouse.y <= b.y + b.height;
}

// Lower-case letters in capitals; every other character stays.
std::string in_capitals(std::string key) {
    for (char& c : key) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return key;
}

int button_under_pointer(const ViewerState& viewer, int first, int last, const KitMouse& mouse) {
    for (int index = first; index <= last; ++index) {
        const HelpButton& b = viewer.button_table[index];
        if (b.defined && !button_label(b).empty() && contains(b, mouse)) return index;
    }
    return kNoButton;
}

int button_for_key(const ViewerState& viewer, int first, int last, const std::string& key) {
    const std::string capitals = in_capitals(key);
    for (int index = first; index <= last; ++index) {
        const HelpButton& b = viewer.button_table[index];
        if (!b.defined) continue;
        if (key == kKeyEscape) return kQuitButton;
        if (capitals == button_hot_key(b) && !button_label(b).empty()) return index;
    }
    return kNoButton;
}

}  // namespace

// Each status read waits for the next frame, so this never spins. Timed on
// the monotonic clock, which neither midnight nor a clock change can upset.
void wait_for_release() {
    const double start = kit_monotonic_clock();
    while (kit_mouse_status().buttons != 0 && kit_monotonic_clock() - start < kReleaseWaitSeconds) {}
}

std::string poll_buttons(ViewerState& viewer, int first, int last) {
    first = std::max(first, 1);
    last = std::min(last, kButtonSlots);
    const KitMouse mouse = kit_mouse_status();
    const std::string key = kit_read_key();
    viewer.last_mouse = mouse;

    const bool clicked = mouse.buttons > 0;
    int chosen = clicked ? button_under_pointer(viewer, first, last, mouse) : kNoButton;
    if (chosen == kNoButton) {
        if (key.empty()) return {};
        chosen = button_for_key(viewer, first, last, key);
        if (chosen == kNoButton) return key;
    }

    draw_button_pressed(viewer, chosen);
    if (!key.empty()) {
        kit_delay(kKeyPauseSeconds);
        kit_flush_keys();
    }
    if (clicked) wait_for_release();
    draw_buttons(viewer, chosen, chosen);
    return "##" + std::to_string(chosen);
}
