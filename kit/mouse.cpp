// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse: position and buttons fed from backend events, the range, the
// quick-click latch, the pointer's visibility and its image. The pointer is
// drawn only into presented frames (kit/frame.cpp), never into the pages;
// a move marks the shown pointer stale so that waits present it anew.
#include <algorithm>

#include "kit/kit_state.h"

using namespace kit_detail;

namespace {

int button_bit(int button) { return button == 1 ? 2 : button == 0 ? 1 : 0; }

// More notches than any loop reads between two passes; the sum stays far from overflow.
constexpr int kMaxWheelNotches = 1000;

void move_to(MouseState& m, int x, int y) {
    x = std::clamp(x, m.range_x1, m.range_x2);
    y = std::clamp(y, m.range_y1, m.range_y2);
    if (x != m.x || y != m.y) m.moved = true;
    m.x = x;
    m.y = y;
}

}  // namespace

namespace kit_detail {

void apply_mouse_event(const KitEvent& event) {
    MouseState& m = kit_state().mouse;
    if (!m.handling) return;
    move_to(m, event.x, event.y);
    const int bit = button_bit(event.button);
    if (event.type == KitEvent::Type::MouseDown) {
        m.held |= bit;
        m.pressed_latch |= bit;
        m.press_x = m.x;
        m.press_y = m.y;
    } else if (event.type == KitEvent::Type::MouseUp) {
        m.held &= ~bit;
    }
}

void apply_wheel_event(const KitEvent& event) {
    MouseState& m = kit_state().mouse;
    if (!m.handling) return;
    m.wheel = std::clamp(m.wheel + event.wheel, -kMaxWheelNotches, kMaxWheelNotches);
}

}  // namespace kit_detail

namespace {

// Showing, hiding or turning the pointer's handling on changes the picture only when it flips.
void set_pointer_shown(bool& flag, bool value) {
    if (flag != value) kit_state().pacing.shown_changed = true;
    flag = value;
}

}  // namespace

void kit_mouse_start() { set_pointer_shown(kit_state().mouse.handling, true); }

void kit_mouse_show() { set_pointer_shown(kit_state().mouse.visible, true); }

void kit_mouse_hide() { set_pointer_shown(kit_state().mouse.visible, false); }

bool kit_mouse_visible() { return kit_state().mouse.visible; }

void kit_mouse_range(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    MouseState& m = kit_state().mouse;
    m.range_x1 = std::clamp(x1, 0, kScreenWidth - 1);
    m.range_x2 = std::clamp(x2, 0, kScreenWidth - 1);
    m.range_y1 = std::clamp(y1, 0, kScreenHeight - 1);
    m.range_y2 = std::clamp(y2, 0, kScreenHeight - 1);
    move_to(m, m.x, m.y);
}

KitMouse kit_mouse_status() {
    KitState& s = kit_state();
    pace_poll(s.pacing.mouse_polled);
    pump_events();
    MouseState& m = s.mouse;
    KitMouse result;
    // A click already over (pressed and released since the last read) is
    // reported where it was pressed, as the mouse driver's press record
    // keeps it: a move after it must not carry it onto something else.
    const bool click_over = m.handling && (m.pressed_latch & ~m.held) != 0;
    result.x = static_cast<std::int16_t>(click_over ? m.press_x : m.x);
    result.y = static_cast<std::int16_t>(click_over ? m.press_y : m.y);
    result.buttons = static_cast<std::int16_t>(m.handling ? (m.held | m.pressed_latch) : 0);
    m.pressed_latch = 0;
    return result;
}

int kit_mouse_wheel() {
    KitState& s = kit_state();
    pace_poll(s.pacing.wheel_polled);
    pump_events();
    MouseState& m = s.mouse;
    const int notches = m.handling ? m.wheel : 0;
    m.wheel = 0;
    return notches;
}

bool kit_mouse_cursor(std::span<const std::uint8_t> definition) {
    if (definition.size() != kCursorDefinitionBytes) return false;
    if (definition[0] >= kCursorWidth || definition[1] >= kCursorHeight) return false;
    Cursor& c = kit_state().cursor;
    c.hot_x = definition[0];
    c.hot_y = definition[1];
    std::copy(definition.begin() + 2, definition.end(), c.pixels.begin());
    kit_state().pacing.shown_changed = true;
    return true;
}

void kit_mouse_default_cursor() {
    install_default_cursor(kit_state().cursor);
    kit_state().pacing.shown_changed = true;
}
