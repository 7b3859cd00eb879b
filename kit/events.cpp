// SPDX-License-Identifier: GPL-3.0-or-later
// Taking events from the backend, and the pacing that keeps polling loops
// from spinning: a second mouse read (or key read) without a frame in
// between waits for the next sixtieth of a second when the last frame is
// more recent than that, and presents only when something shown changed
// (an idle screen then costs no frames at all). A loop that reads once a
// pass and waits for the retrace (the main loop) never waits here.
// Every wait also keeps the pointer where the mouse is, as the mouse
// driver's interrupt would: a move presents the shown page with the pointer
// at its new place, at most 60 times a second.
#include <algorithm>

#include "kit/frame.h"
#include "kit/kit_state.h"

namespace kit_detail {

namespace {

// A backend whose waits return early (on input) is asked again; this bounds
// the asking should one never let its clock move.
constexpr int kMaxWaitRounds = 100000;
// Frame times are sums of sixtieths; a frame due now must not miss by a rounding step.
constexpr double kTimeSlack = 1e-9;

}  // namespace

bool pump_events() {
    KitBackend& b = backend();
    KitEvent event;
    bool input = false;
    while (b.next_event(event)) {
        input = input || event.type != KitEvent::Type::Quit;
        switch (event.type) {
        case KitEvent::Type::MouseMove:
        case KitEvent::Type::MouseDown:
        case KitEvent::Type::MouseUp: apply_mouse_event(event); break;
        case KitEvent::Type::Key: apply_key_event(event); break;
        case KitEvent::Type::Wheel: apply_wheel_event(event); break;
        case KitEvent::Type::Quit:
            // The handler normally ends the program; if it returns, polling goes on.
            if (KitQuitHandler handler = kit_state().quit_handler) handler();
            break;
        }
    }
    if (input) kit_state().pacing.last_activity = b.monotonic_seconds();
    return input;
}

namespace {

// The frame as it is now, with the pointer where the mouse is; handed to the
// backend unless it is the frame already shown (a loop that draws the same
// pixels again each pass presents nothing). Returns the time.
double present_composed() {
    KitState& s = kit_state();
    kit_compose_frame(s.frame);
    KitBackend& b = backend();
    if (!s.pacing.have_shown || s.frame != s.shown) {
        b.present(s.frame);
        s.shown = s.frame;
        s.pacing.have_shown = true;
        s.pacing.last_present = b.monotonic_seconds();
        s.pacing.last_activity = s.pacing.last_present;
    }
    s.mouse.moved = false;
    s.pacing.shown_changed = false;
    return b.monotonic_seconds();
}

// A shown pointer has moved since the last frame.
bool pointer_stale() {
    const MouseState& m = kit_state().mouse;
    return m.moved && m.visible && m.handling;
}

}  // namespace

void display_lost() {
    if (KitQuitHandler handler = kit_state().quit_handler) handler();
}

void present_frame() {
    // The pointer is shown where the mouse is now, as the mouse driver kept it.
    pump_events();
    KitState& s = kit_state();
    s.pacing.last_frame =
        s.pacing.shown_changed || pointer_stale() ? present_composed() : backend().monotonic_seconds();
    s.pacing.mouse_polled = false;
    s.pacing.key_polled = false;
    s.pacing.wheel_polled = false;
}

void show_anew() {
    KitState& s = kit_state();
    s.pacing.have_shown = false;
    s.pacing.shown_changed = true;
}

void wait_until(double due, bool until_input) {
    KitBackend& b = backend();
    for (int round = 0; round < kMaxWaitRounds; ++round) {
        double now = b.monotonic_seconds();
        if (now + kTimeSlack >= due) return;
        double wake = due;
        if (pointer_stale()) {
            const double next_allowed = kit_state().pacing.last_present + kFrameSeconds;
            if (now + kTimeSlack >= next_allowed) {
                present_composed();
                now = b.monotonic_seconds();
            } else {
                wake = std::min(wake, next_allowed);
            }
        }
        if (now + kTimeSlack >= wake) continue;
        b.wait(wake - now);
        // What woke the wait is taken, so the next wait sleeps again.
        if (pump_events() && until_input) return;
    }
}

void pace_poll(bool& polled) {
    if (polled) {
        const PacingState& p = kit_state().pacing;
        const bool resting = backend().monotonic_seconds() - p.last_activity >= kQuietBeforeRest - kTimeSlack;
        if (resting) {
            wait_until(p.last_frame + kRestingPassSeconds, true);
        } else {
            wait_until(p.last_frame + kFrameSeconds);
        }
        present_frame();
    }
    polled = true;
}

}  // namespace kit_detail

void kit_set_quit_handler(KitQuitHandler handler) { kit_detail::kit_state().quit_handler = handler; }
