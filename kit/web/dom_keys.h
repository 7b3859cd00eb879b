// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keys as the kit reports them (one character, or code 0 and the PC
// keyboard's scan letter for an extended key), from a browser's keyboard
// event: its `key` text, which already knows the keyboard layout, Shift and
// Caps Lock, and the modifier flags. The same keys come through as the window
// backend gives them; the function keys stay the browser's (F5 reloads, F11
// goes full screen), and so does Tab, which takes the
// page's focus on to its links and buttons. Pure, so the table is checked without a browser.

#include <string>
#include <string_view>

namespace kit_web {

struct DomKey {
    std::string_view key;  // KeyboardEvent.key: "a", "A", "7", "Enter", "ArrowUp"...
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
};

// The key text for a key press, "" for a press the game does not read (a
// modifier, a function key, a combination with Ctrl, Alt or the system key):
// those stay with the browser.
std::string key_text_for_dom_key(const DomKey& key);

// Alt+Enter switches the page's picture in and out of full screen; it is not a key.
bool is_fullscreen_toggle(const DomKey& key);

// Alt+P switches the picture between fitted and exact pixels; it is not a key.
bool is_exact_pixels_toggle(const DomKey& key);

// The notches a wheel event turns: +1 away from the player (the page scrolls
// up), -1 towards, 0 for a sideways or empty turn.
int wheel_notches(double delta_y);

}  // namespace kit_web
