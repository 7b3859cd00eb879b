// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/key_translation.h"

#include <array>
#include <string_view>

namespace kit_sdl {

namespace {

// Turns SDL key presses and text input into the short strings the kit reads as keys. A press is
// tried against letters, digits, control keys, extended keys and then the keypad, and the first
// match decides. Text input refuses the letters, digits and space that presses already give. The
// toggle tests stand apart: a caller must ask them first, since Alt+Enter would otherwise still
// come out as "\r".
struct ExtendedKey {
    SDL_Keycode key;
    char scan_letter;  // the second character after code 0
};

// The PC keyboard's extended keys and the scan codes a DOS program reads for them.
constexpr std::array<ExtendedKey, 20> kExtendedKeys = {{
    {SDLK_UP, 'H'},  {SDLK_DOWN, 'P'},   {SDLK_LEFT, 'K'},     {SDLK_RIGHT, 'M'},  {SDLK_HOME, 'G'},
    {SDLK_END, 'O'}, {SDLK_PAGEUP, 'I'}, {SDLK_PAGEDOWN, 'Q'}, {SDLK_INSERT, 'R'}, {SDLK_DELETE, 'S'},
    {SDLK_F1, ';'},  {SDLK_F2, '<'},     {SDLK_F3, '='},       {SDLK_F4, '>'},     {SDLK_F5, '?'},
    {SDLK_F6, '@'},  {SDLK_F7, 'A'},     {SDLK_F8, 'B'},       {SDLK_F9, 'C'},     {SDLK_F10, 'D'},
}};

// The keypad with Num Lock off acts as the cursor keys, as on a PC.
constexpr std::array<ExtendedKey, 10> kKeypadAsCursor = {{
    {SDLK_KP_8, 'H'},
    {SDLK_KP_2, 'P'},
    {SDLK_KP_4, 'K'},
    {SDLK_KP_6, 'M'},
    {SDLK_KP_7, 'G'},
    {SDLK_KP_1, 'O'},
    {SDLK_KP_9, 'I'},
    {SDLK_KP_3, 'Q'},
    {SDLK_KP_0, 'R'},
    {SDLK_KP_PERIOD, 'S'},
}};

struct PlainKey {
    SDL_Keycode key;
    char code;
};

constexpr std::array<PlainKey, 6> kControlKeys = {{
    {SDLK_SPACE, ' '},
    {SDLK_RETURN, '\r'},
    {SDLK_KP_ENTER, '\r'},
    {SDLK_ESCAPE, '\x1b'},
    {SDLK_BACKSPACE, '\b'},
    {SDLK_TAB, '\t'},
}};

// The index is the digit that gets reported, so the order must stay 0 to 9.
constexpr std::array<SDL_Keycode, 10> kKeypadDigits = {
    SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4, SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9,
};

// The braces make a string of exactly two characters; built from a C string it would end at the
// leading zero.
std::string extended(char scan_letter) { return std::string{'\0', scan_letter}; }

bool is_letter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string key_text_for_press(SDL_Keycode key, std::uint16_t modifiers) {
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    const bool caps = (modifiers & KMOD_CAPS) != 0;
    const bool command = (modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0;

    if (key >= SDLK_a && key <= SDLK_z) {
        if (command) {
            return "";
        }
        const char lower = static_cast<char>(key);
        // Shift and Caps Lock cancel out: Q gives "Q" with either one and "q" with both or
        // neither.
        return std::string(1, shift != caps ? static_cast<char>(lower - 'a' + 'A') : lower);
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        // Shifted digits give the layout's punctuation, which text input delivers.
        return (shift || command) ? "" : std::string(1, static_cast<char>(key));
    }
    for (const PlainKey& k : kControlKeys) {
        if (k.key == key) {
            return std::string(1, k.code);
        }
    }
    for (const ExtendedKey& k : kExtendedKeys) {
        if (k.key == key) {
            return extended(k.scan_letter);
        }
    }
    // Keypad 8 gives "8" with Num Lock on, and code 0 with "H" when it is off.
    if ((modifiers & KMOD_NUM) != 0) {
        for (std::size_t digit = 0; digit < kKeypadDigits.size(); ++digit) {
            if (kKeypadDigits[digit] == key) {
                return std::string(1, static_cast<char>('0' + digit));
            }
        }
    } else {
        for (const ExtendedKey& k : kKeypadAsCursor) {
            if (k.key == key) {
                return extended(k.scan_letter);
            }
        }
    }
    return "";
}

std::string key_text_for_text_input(const char* utf8) {
    if (utf8 == nullptr) {
        return "";
    }
    const std::string_view text{utf8};
    // A character outside ASCII takes at least two bytes in UTF-8, so it is dropped here, as is
    // empty text.
    if (text.size() != 1) {
        return "";
    }
    const auto c = static_cast<unsigned char>(text[0]);
    // The unsigned value puts a stray byte above 127 past '~' instead of below zero. Keypad digits
    // are refused here too, having come from the press.
    if (c <= ' ' || c > '~' || is_letter(c) || is_digit(c)) {
        return "";
    }
    return std::string(text);
}

bool is_fullscreen_toggle(SDL_Keycode key, std::uint16_t modifiers) {
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) != 0;
}

// With Ctrl also held this is no toggle, and the press gives no key text either.
bool is_exact_pixels_toggle(SDL_Keycode key, std::uint16_t modifiers) {
    return key == SDLK_p && (modifiers & KMOD_ALT) != 0 && (modifiers & KMOD_CTRL) == 0;
}

}  // namespace kit_sdl
