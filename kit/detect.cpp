// SPDX-License-Identifier: GPL-3.0-or-later
// The hardware check's questions, answered for a modern PC through the backend.
#include "kit/kit_state.h"

using namespace kit_detail;

namespace {

// Any 64-bit processor the programs build for is well above a 486.
constexpr int kProcessorClass = 586;
// Three pages of 640x480 bytes need 921,600 bytes; the kit's own pages are that memory.
constexpr int kVideoMemoryKb = 1024;

int open_picture() {
    // Every mode opens the same 640x480 picture; a new window shows nothing yet.
    show_anew();
    return backend().open_graphics() ? 1 : 0;
}

}  // namespace

int kit_detect_cpu() { return kProcessorClass; }

int kit_detect_svga() {
    KitState& s = kit_state();
    s.display_found = backend().display_available();
    return s.display_found ? 1 : 0;
}

int kit_video_memory() { return kit_state().display_found ? kVideoMemoryKb : 0; }

int kit_mode_640() { return open_picture(); }
int kit_mode_320() { return open_picture(); }
int kit_mode_800() { return open_picture(); }

void kit_text_mode() {
    backend().close_graphics();
    MouseState& m = kit_state().mouse;
    m.handling = false;
    m.visible = false;
    m.held = 0;
    m.pressed_latch = 0;
    m.wheel = 0;
    show_anew();
}

int kit_detect_mouse() { return backend().mouse_count(); }

int kit_detect_joystick() { return backend().joystick_count(); }
