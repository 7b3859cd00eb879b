// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Keys as the kit reports them: one character, or code 0 and a letter for an
// extended key (the PC keyboard's scan code letters: "H" up, "P" down, "K"
// left, "M" right...). Pure functions of SDL's key data, so the table can be
// checked without a window.
//
// Letters, digits, space and the control keys come from key presses; every
// other printable character comes from SDL's text input, which knows the
// keyboard layout. Each character has exactly one of the two sources, so
// nothing is delivered twice.

#include <SDL_keycode.h>

#include <cstdint>
#include <string>

namespace kit_sdl {

// The key text for a key press, "" when the press gives none (modifier keys,
// shifted digits and punctuation, which arrive as text input instead).
std::string key_text_for_press(SDL_Keycode key, std::uint16_t modifiers);

// The key text for an SDL text input event (UTF-8): printable ASCII other than
// letters, digits and space, one character at a time; "" otherwise.
std::string key_text_for_text_input(const char* utf8);

// Alt+Enter switches between full screen and a window; it is not a key.
bool is_fullscreen_toggle(SDL_Keycode key, std::uint16_t modifiers);

// Alt+P switches full screen between fitted and exact pixels; it is not a key.
bool is_exact_pixels_toggle(SDL_Keycode key, std::uint16_t modifiers);

}  // namespace kit_sdl
