// SPDX-License-Identifier: GPL-3.0-or-later
// The kit's one state object and the choice of backend.
#include "kit/kit_state.h"

#include "kit/backends/headless_backend.h"

namespace kit_detail {

namespace {

// Until a program or test chooses a backend, the kit still has a machine to
// talk to: a headless one that presents nowhere and never delivers input.
HeadlessBackend& fallback_backend() {
    static HeadlessBackend fallback;
    return fallback;
}

}  // namespace

KitState& kit_state() {
    // Trivially destructible, so it stays usable while other statics are torn down.
    static KitState state;
    static const bool ready = (reset_state(state), true);
    (void)ready;
    return state;
}

KitBackend& backend() {
    KitState& s = kit_state();
    return s.backend != nullptr ? *s.backend : fallback_backend();
}

void reset_state(KitState& s) {
    s.video.fill(0);
    s.frame.fill(0);
    s.active_page = 0;
    s.visible_page = 0;
    s.display_x = 0;
    s.display_y = 0;
    install_builtin_font(s.font);
    s.text.width = 0;
    s.text.height = 0;
    install_default_cursor(s.cursor);
    s.mouse = MouseState{};
    s.keys = KeyQueue{};
    s.music = KitMusicSettings{};
    s.pacing = PacingState{};
    s.display_found = false;
    s.quit_handler = nullptr;
}

}  // namespace kit_detail

void kit_use_backend(KitBackend& chosen) {
    kit_detail::KitState& s = kit_detail::kit_state();
    s.backend = &chosen;
    kit_detail::reset_state(s);
    s.pacing.last_frame = chosen.monotonic_seconds();
    s.pacing.last_present = s.pacing.last_frame;
    s.pacing.last_activity = s.pacing.last_frame;
    chosen.set_display_lost_handler(kit_detail::display_lost);
}

KitBackend& kit_backend() { return kit_detail::backend(); }

void kit_forget_backend(KitBackend& gone) {
    kit_detail::KitState& s = kit_detail::kit_state();
    if (s.backend == &gone) s.backend = nullptr;
}
