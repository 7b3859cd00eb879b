// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/key_translation.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/kit.h"

using namespace kit_sdl;

namespace {

// Checks how SDL key events become the short strings the programs read as keys. A press and the
// text input that may follow it are translated separately, so a character must come from one of
// the two and not from both: letters, digits and blank from the press, other printable ASCII from
// the text. Cursor and function keys are two characters, a NUL and a letter, which ext builds from
// a character list because a C string would end at the NUL. The window shortcuts are recognised by
// predicates of their own.
std::string ext(char letter) { return std::string{'\0', letter}; }

TEST(KeyTextForPress, TheKeysTheProgramsRead) {
    struct Case {
        SDL_Keycode key;
        std::uint16_t mod;
        // A std::string keeps its length, so the NUL that starts a cursor key is compared too; as
        // a plain char pointer it would read as empty.
        std::string expected;
    };
    const Case cases[] = {
        {SDLK_a, KMOD_NONE, "a"},
        {SDLK_z, KMOD_NONE, "z"},
        {SDLK_q, KMOD_LSHIFT, "Q"},
        {SDLK_q, KMOD_RSHIFT, "Q"},
        {SDLK_q, KMOD_CAPS, "Q"},
        {SDLK_q, KMOD_CAPS | KMOD_LSHIFT, "q"},  // Shift undoes Caps Lock, as on a PC
        {SDLK_q, KMOD_NUM, "q"},                 // Num Lock does not touch letters
        {SDLK_s, KMOD_LCTRL, ""},
        {SDLK_s, KMOD_LALT, ""},
        {SDLK_f, KMOD_NONE, "f"},  // fast forward on the map
        {SDLK_f, KMOD_LSHIFT, "F"},
        {SDLK_f, KMOD_CAPS, "F"},
        {SDLK_f, KMOD_LCTRL, ""},
        {SDLK_0, KMOD_NONE, "0"},
        {SDLK_7, KMOD_CAPS, "7"},
        {SDLK_1, KMOD_LSHIFT, ""},  // "!" on this layout: comes as text input
        {SDLK_SPACE, KMOD_NONE, " "},
        {SDLK_SPACE, KMOD_LSHIFT, " "},
        {SDLK_RETURN, KMOD_NONE, "\r"},
        {SDLK_KP_ENTER, KMOD_NONE, "\r"},
        {SDLK_ESCAPE, KMOD_NONE, "\x1b"},
        {SDLK_BACKSPACE, KMOD_NONE, "\b"},
        {SDLK_TAB, KMOD_NONE, "\t"},
        {SDLK_UP, KMOD_NONE, ext('H')},
        {SDLK_DOWN, KMOD_NONE, ext('P')},
        {SDLK_LEFT, KMOD_NONE, ext('K')},
        {SDLK_RIGHT, KMOD_LSHIFT, ext('M')},
        {SDLK_HOME, KMOD_NONE, ext('G')},
        {SDLK_PAGEDOWN, KMOD_NONE, ext('Q')},
        {SDLK_PAGEUP, KMOD_NONE, ext('I')},
        {SDLK_END, KMOD_NONE, ext('O')},
        {SDLK_DELETE, KMOD_NONE, ext('S')},
        {SDLK_F1, KMOD_NONE, ext(';')},
        {SDLK_F10, KMOD_NONE, ext('D')},
        {SDLK_KP_8, KMOD_NONE, ext('H')},  // keypad without Num Lock: cursor keys
        {SDLK_KP_2, KMOD_NONE, ext('P')},
        {SDLK_KP_5, KMOD_NONE, ""},
        {SDLK_KP_8, KMOD_NUM, "8"},
        {SDLK_KP_0, KMOD_NUM, "0"},
        {SDLK_KP_PLUS, KMOD_NUM, ""},  // comes as text input
        {SDLK_LSHIFT, KMOD_LSHIFT, ""},
        {SDLK_MINUS, KMOD_NONE, ""},
        {SDLK_F11, KMOD_NONE, ""},
    };
    // The key and modifier numbers are streamed because a NUL or control character in the result
    // says little in a failure message.
    for (const Case& c : cases) {
        EXPECT_EQ(key_text_for_press(c.key, c.mod), c.expected) << "key " << c.key << " modifiers " << c.mod;
    }
}

// The expected text is a string_view so that the tables can be constexpr and a leading NUL still
// counts in the length. An empty view means that the press gives no key, and the description names
// the row when a check fails.
struct PressCase {
    const char* what;
    SDL_Keycode key;
    std::uint16_t mod;
    std::string_view expected;
};

// Every key the two programs read, as the window backend delivers it. A new
// key the game reads is one more row.
constexpr PressCase kKeysTheGameReads[] = {
    {"Escape closes a screen or ends", SDLK_ESCAPE, KMOD_NONE, kKeyEscape},
    {"Enter", SDLK_RETURN, KMOD_NONE, kKeyEnter},
    {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, kKeyEnter},
    {"Up", SDLK_UP, KMOD_NONE, kKeyUp},
    {"Down", SDLK_DOWN, KMOD_NONE, kKeyDown},
    {"Left", SDLK_LEFT, KMOD_NONE, kKeyLeft},
    {"Right", SDLK_RIGHT, KMOD_NONE, kKeyRight},
    {"Page Up", SDLK_PAGEUP, KMOD_NONE, kKeyPageUp},
    {"Page Down", SDLK_PAGEDOWN, KMOD_NONE, kKeyPageDown},
    {"Home", SDLK_HOME, KMOD_NONE, kKeyHome},
    {"End", SDLK_END, KMOD_NONE, kKeyEnd},
    {"Up with Shift", SDLK_UP, KMOD_LSHIFT, kKeyUp},
    {"Down with Caps Lock", SDLK_DOWN, KMOD_CAPS, kKeyDown},
    {"keypad 8 as Up", SDLK_KP_8, KMOD_NONE, kKeyUp},
    {"keypad 2 as Down", SDLK_KP_2, KMOD_NONE, kKeyDown},
    {"keypad 4 as Left", SDLK_KP_4, KMOD_NONE, kKeyLeft},
    {"keypad 6 as Right", SDLK_KP_6, KMOD_NONE, kKeyRight},
    {"keypad 9 as Page Up", SDLK_KP_9, KMOD_NONE, kKeyPageUp},
    {"keypad 3 as Page Down", SDLK_KP_3, KMOD_NONE, kKeyPageDown},
    {"keypad 7 as Home", SDLK_KP_7, KMOD_NONE, kKeyHome},
    {"keypad 1 as End", SDLK_KP_1, KMOD_NONE, kKeyEnd},
    {"occupation 1", SDLK_1, KMOD_NONE, "1"},
    {"occupation 2", SDLK_2, KMOD_NONE, "2"},
    {"occupation 3", SDLK_3, KMOD_NONE, "3"},
    {"occupation 4", SDLK_4, KMOD_NONE, "4"},
    {"occupation 5", SDLK_5, KMOD_NONE, "5"},
    {"occupation 6", SDLK_6, KMOD_NONE, "6"},
    {"occupation 7", SDLK_7, KMOD_NONE, "7"},
    {"occupation 8", SDLK_8, KMOD_NONE, "8"},
    {"occupation 9", SDLK_9, KMOD_CAPS, "9"},
    {"keypad 1 with Num Lock", SDLK_KP_1, KMOD_NUM, "1"},
    {"keypad 5 with Num Lock", SDLK_KP_5, KMOD_NUM, "5"},
    {"keypad 9 with Num Lock", SDLK_KP_9, KMOD_NUM, "9"},
};

// A sample of the presses the programs must not see as keys.
constexpr PressCase kPressesDropped[] = {
    {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, ""},
    {"Ctrl alone", SDLK_RCTRL, KMOD_RCTRL, ""},
    {"Alt alone", SDLK_LALT, KMOD_LALT, ""},
    {"the system key", SDLK_LGUI, KMOD_LGUI, ""},
    {"Caps Lock", SDLK_CAPSLOCK, KMOD_NONE, ""},
    {"Num Lock", SDLK_NUMLOCKCLEAR, KMOD_NONE, ""},
    {"Print Screen", SDLK_PRINTSCREEN, KMOD_NONE, ""},
    {"Pause", SDLK_PAUSE, KMOD_NONE, ""},
    {"the menu key", SDLK_APPLICATION, KMOD_NONE, ""},
    {"F11", SDLK_F11, KMOD_NONE, ""},
    {"F12", SDLK_F12, KMOD_NONE, ""},
    {"Ctrl+1", SDLK_1, KMOD_LCTRL, ""},
    {"Alt+4", SDLK_4, KMOD_LALT, ""},
    {"Shift+5, a layout's punctuation", SDLK_5, KMOD_RSHIFT, ""},
    {"keypad 5 without Num Lock", SDLK_KP_5, KMOD_NONE, ""},
    {"keypad minus", SDLK_KP_MINUS, KMOD_NUM, ""},
    {"a layout's own key", SDLK_QUOTE, KMOD_NONE, ""},
    {"volume up", SDLK_VOLUMEUP, KMOD_NONE, ""},
};

// The comparison is with the kit's own key constants, so the translation and the names the
// programs use cannot drift apart unnoticed.
TEST(KeyTextForPress, EveryKeyTheGameReads) {
    for (const PressCase& c : kKeysTheGameReads) EXPECT_EQ(key_text_for_press(c.key, c.mod), c.expected) << c.what;
}

// An empty result is how a press is dropped; a stray character here could count as an answer
// wherever a program waits for a key.
TEST(KeyTextForPress, PressesTheGameMustNotSee) {
    for (const PressCase& c : kPressesDropped) EXPECT_EQ(key_text_for_press(c.key, c.mod), c.expected) << c.what;
}

// Letters and digits under every modifier: a letter is its case under Shift
// and Caps Lock (which undo each other) and nothing with Ctrl, Alt or the
// system key; a digit is itself unshifted and without those, else nothing.
TEST(KeyTextForPress, EveryLetterAndDigitUnderEveryModifier) {
    // Left and right variants stand side by side because SDL gives each its own bit, and Num Lock
    // is included since it must change nothing for these keys.
    const std::uint16_t modifiers[] = {
        KMOD_NONE,  KMOD_LSHIFT, KMOD_RSHIFT, KMOD_CAPS, KMOD_CAPS | KMOD_LSHIFT,           KMOD_NUM, KMOD_LCTRL,
        KMOD_RCTRL, KMOD_LALT,   KMOD_RALT,   KMOD_LGUI, KMOD_NUM | KMOD_CAPS | KMOD_RSHIFT};
    for (const std::uint16_t mod : modifiers) {
        // KMOD_CTRL, KMOD_ALT and KMOD_GUI each cover the left and the right key, so testing for
        // non-zero catches either; comparing for equality would need both held down.
        const bool command = (mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0;
        // Each side is reduced to a bool first, so != acts as exclusive or. With Caps Lock and
        // right Shift both set, true != true is false and the letter stays small.
        const bool upper = ((mod & KMOD_SHIFT) != 0) != ((mod & KMOD_CAPS) != 0);
        for (char c = 'a'; c <= 'z'; ++c) {
            const std::string expected = command ? "" : std::string(1, upper ? static_cast<char>(c - 'a' + 'A') : c);
            // The cast works because SDL's codes for letter and digit keys are their ASCII values,
            // with letters in their small form: the key is 'q' even when the result is "Q".
            EXPECT_EQ(key_text_for_press(static_cast<SDL_Keycode>(c), mod), expected) << c << " modifiers " << mod;
        }
        for (char c = '0'; c <= '9'; ++c) {
            // Caps Lock and Num Lock are left out of the condition: they leave the digits of the
            // main row alone, and only Shift turns them into the layout's punctuation.
            const bool plain = !command && (mod & KMOD_SHIFT) == 0;
            EXPECT_EQ(key_text_for_press(static_cast<SDL_Keycode>(c), mod), plain ? std::string(1, c) : "")
                << c << " modifiers " << mod;
        }
    }
}

// Text input for every single byte: printable ASCII other than letters,
// digits and blank (which come from their presses), nothing else.
TEST(KeyTextForTextInput, EverySingleByte) {
    // Counting starts at 1 because a zero byte would just be the empty string. The counter is an
    // unsigned int: in an 8-bit type, byte <= 0xff would hold for ever.
    for (unsigned byte = 1; byte <= 0xff; ++byte) {
        const char text[2] = {static_cast<char>(byte), 0};
        // These characters have already arrived with their key press, so passing them on here
        // would enter them twice.
        const bool from_press =
            (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || byte == ' ';
        // Bytes 33 to 126 are 94 characters; without 52 letters and 10 digits, 32 punctuation
        // marks remain. Control characters, 127 and everything from 128 up give nothing.
        const bool shown = byte > ' ' && byte <= '~' && !from_press;
        EXPECT_EQ(key_text_for_text_input(text), shown ? std::string(text) : "") << "byte " << byte;
    }
}

// The length is checked as well as the first character, because index 0 of an empty std::string
// also reads as NUL and would pass by itself.
TEST(KeyTextForPress, ArrowsMatchTheKitsKeyConstants) {
    EXPECT_EQ(key_text_for_press(SDLK_UP, KMOD_NONE).size(), 2u);
    EXPECT_EQ(key_text_for_press(SDLK_UP, KMOD_NONE)[0], '\0');
}

// Text of more than one byte is dropped whole rather than cut to its first character, and a null
// pointer is treated like empty text.
TEST(KeyTextForTextInput, OnlyWhatKeyPressesDoNotDeliver) {
    struct Case {
        const char* text;
        std::string expected;
    };
    const Case cases[] = {
        {"!", "!"},       {"-", "-"}, {"+", "+"},    {"~", "~"}, {"/", "/"},
        {"a", ""},        {"Q", ""},  {"5", ""},     {" ", ""},  // delivered by the key press
        {"\xc3\xa4", ""},                                        // non-ASCII
        {"ab", ""},       {"", ""},   {nullptr, ""},
    };
    for (const Case& c : cases) {
        // The null row needs its own wording in the message, since a null char pointer must not be
        // streamed as a string.
        EXPECT_EQ(key_text_for_text_input(c.text), c.expected) << (c.text ? c.text : "(null)");
    }
}

// Either Alt key will do, and a lock such as Num Lock must not get in the way, so the modifiers
// cannot be compared for equality with one value.
TEST(FullscreenToggle, AltWithEitherEnter) {
    EXPECT_TRUE(is_fullscreen_toggle(SDLK_RETURN, KMOD_LALT));
    EXPECT_TRUE(is_fullscreen_toggle(SDLK_RETURN, KMOD_RALT | KMOD_NUM));
    EXPECT_TRUE(is_fullscreen_toggle(SDLK_KP_ENTER, KMOD_LALT));
    EXPECT_FALSE(is_fullscreen_toggle(SDLK_RETURN, KMOD_NONE));
    EXPECT_FALSE(is_fullscreen_toggle(SDLK_RETURN, KMOD_LCTRL));
    EXPECT_FALSE(is_fullscreen_toggle(SDLK_a, KMOD_LALT));
}

// Caps Lock is ignored, but Ctrl held together with Alt makes it another combination and is
// refused.
TEST(ExactPixelsToggle, AltP) {
    EXPECT_TRUE(is_exact_pixels_toggle(SDLK_p, KMOD_LALT));
    EXPECT_TRUE(is_exact_pixels_toggle(SDLK_p, KMOD_RALT | KMOD_CAPS));
    EXPECT_FALSE(is_exact_pixels_toggle(SDLK_p, KMOD_NONE));
    EXPECT_FALSE(is_exact_pixels_toggle(SDLK_p, KMOD_LALT | KMOD_LCTRL));
    EXPECT_FALSE(is_exact_pixels_toggle(SDLK_f, KMOD_LALT));
}

TEST(KeyTextForPress, TabStaysAKeyInAWindow) {
    // A window has nothing else to take the focus to: unlike the page, Tab is the game's.
    EXPECT_EQ(key_text_for_press(SDLK_TAB, KMOD_NONE), "\t");
}

}  // namespace
