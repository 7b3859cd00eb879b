// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kit's one state object: the video memory with its three pages, the
// font, the last rendered text, the pointer, the waiting keys, the speaker's
// settings and the frame pacing. Only the kit's own sources include this.

#include <array>
#include <cstddef>
#include <cstdint>

#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/music_parser.h"

namespace kit_detail {

inline constexpr std::size_t kPageBytes = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;
inline constexpr std::size_t kVideoBytes = kPageBytes * kPageCount;

// Text: one 8-pixel cell per character; a rendered text stops at 1280 pixels.
inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphSlotRows = 16;  // rows stored per glyph, whatever the font's height
inline constexpr int kGlyphCount = 256;
inline constexpr int kMaxTextWidth = 1280;
inline constexpr int kMaxTextChars = kMaxTextWidth / kGlyphWidth;
inline constexpr int kLoadedFontHeight = 16;
inline constexpr std::size_t kFontDefinitionBytes = 2 + kGlyphCount * kGlyphSlotRows;

// The pointer image.
inline constexpr int kCursorWidth = 16;
inline constexpr int kCursorHeight = 24;
inline constexpr std::uint8_t kCursorTransparent = 255;

inline constexpr std::size_t kKeyQueueCapacity = 64;
inline constexpr double kFrameSeconds = 1.0 / 60.0;
// A polling loop that has shown nothing new and taken no input for a
// quarter of a second is at rest: its passes then wait up to a tenth of a
// second each, ended at once by input, so a screen waiting for the player
// wakes ten times a second instead of sixty.
inline constexpr double kQuietBeforeRest = 0.25;
inline constexpr double kRestingPassSeconds = 0.1;

struct Font {
    int height = 0;
    std::array<std::uint8_t, kGlyphCount * kGlyphSlotRows> rows{};  // glyph c at 16c, bit 7 leftmost
};

struct TextBitmap {
    int width = 0;  // 0: nothing rendered yet
    int height = 0;
    std::array<std::uint8_t, static_cast<std::size_t>(kMaxTextWidth) * kGlyphSlotRows> pixels{};
};

struct Cursor {
    int hot_x = 0;
    int hot_y = 0;
    std::array<std::uint8_t, static_cast<std::size_t>(kCursorWidth) * kCursorHeight> pixels{};
};

struct MouseState {
    bool handling = true;  // off after kit_text_mode until kit_mouse_start
    bool visible = false;
    int x = kScreenWidth / 2;
    int y = kScreenHeight / 2;
    bool moved = false;     // the pointer moved since the last presented frame
    int held = 0;           // buttons down now, bit 0 left, bit 1 right
    int pressed_latch = 0;  // buttons pressed since the last status read
    int press_x = x;        // where the latest of them was pressed
    int press_y = y;
    int wheel = 0;  // notches turned since the last wheel read, positive up
    int range_x1 = 0, range_y1 = 0, range_x2 = kScreenWidth - 1, range_y2 = kScreenHeight - 1;
};

struct KeyEntry {
    std::array<char, 2> chars{};
    std::uint8_t length = 0;
};

// The waiting keys, oldest first; a key that arrives when it is full is lost,
// as with the PC's keyboard buffer.
struct KeyQueue {
    std::array<KeyEntry, kKeyQueueCapacity> entries{};
    std::size_t head = 0;
    std::size_t count = 0;
};

// Frame pacing: a second poll of the same kind (mouse status, key read)
// without a present in between makes the kit present a frame, waiting first
// when less than a sixtieth of a second has passed since the last one.
// last_frame is the last frame a poll or retrace wait presented;
// last_present also counts the frames the moving pointer presented.
// shown_changed: something the screen shows (a shown page's pixels, the
// page flip, the pointer) changed since the last frame; a poll with nothing
// changed only waits.
struct PacingState {
    double last_frame = 0.0;
    double last_present = 0.0;
    bool mouse_polled = false;
    bool key_polled = false;
    bool wheel_polled = false;
    bool shown_changed = true;
    bool have_shown = false;     // `shown` holds the frame the backend shows now
    double last_activity = 0.0;  // the last frame presented or input taken
    int fast_forward = 1;        // retrace waits are this many times shorter
};

struct KitState {
    KitBackend* backend = nullptr;                   // none chosen: the built-in headless backend
    std::array<std::uint8_t, kVideoBytes> video{};   // the pages one after another, as in video memory
    std::array<std::uint8_t, kPageBytes> frame{};    // scratch for the composed frame
    std::array<std::uint8_t, kPageBytes> shown{};    // the last frame handed to the backend
    std::array<std::uint8_t, kPageBytes> picture{};  // scratch for a PCX until it decoded cleanly
    int active_page = 0;
    int visible_page = 0;
    int display_x = 0;  // display start within the visible page
    int display_y = 0;
    Font font;
    TextBitmap text;
    Cursor cursor;
    MouseState mouse;
    KeyQueue keys;
    KitMusicSettings music;  // persists between music strings
    PacingState pacing;
    bool display_found = false;  // set by kit_detect_svga
    KitQuitHandler quit_handler = nullptr;

    std::uint8_t* page(int p) { return video.data() + kPageBytes * static_cast<std::size_t>(p); }
    std::uint8_t* active() { return page(active_page); }
    // The active page for drawing: a write to a page on screen is noted so
    // that the next poll presents it.
    std::uint8_t* drawing_page() {
        if (page_is_shown(active_page)) pacing.shown_changed = true;
        return active();
    }
    // The visible page, or the next one when the display start reaches into it.
    bool page_is_shown(int p) const {
        return p == visible_page || (p == visible_page + 1 && (display_x != 0 || display_y != 0));
    }
};

KitState& kit_state();
KitBackend& backend();

// Back to the state kit_use_backend promises (the backend pointer untouched).
void reset_state(KitState& state);

// Takes every pending event from the backend: mouse state, key queue, quit
// handler. True when it took any input (mouse, key, wheel).
bool pump_events();
// Called at the start of each poll; polled is that poll's flag in PacingState.
void pace_poll(bool& polled);
// Waits (taking events meanwhile) until the backend's monotonic clock reaches due.
// A pointer that moves meanwhile is drawn at its new place, as a hardware
// pointer would be: a frame is presented for it, at most one a sixtieth of a
// second, and none while the mouse is still.
// With until_input, input taken meanwhile ends the wait at once.
void wait_until(double due, bool until_input = false);
// Composes the frame and hands it to the backend when something shown
// changed since the last one; otherwise presents nothing. Either way the
// time is the pacing's new frame time.
void present_frame();
// The screen must show the frame anew (a picture just opened), even unchanged.
void show_anew();

// The backend lost its display: the quit handler's orderly end, at once.
void display_lost();

// Mouse and keyboard halves of pump_events.
void apply_mouse_event(const KitEvent& event);
void apply_wheel_event(const KitEvent& event);
void apply_key_event(const KitEvent& event);

void install_builtin_font(Font& font);
void install_default_cursor(Cursor& cursor);

}  // namespace kit_detail
