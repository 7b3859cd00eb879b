// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/key_translation.h"

#include <gtest/gtest.h>

#include <string>

using namespace kit_sdl;

namespace {

std::string ext(char letter) { return std::string{'\0', letter}; }

TEST(KeyTextForPress, TheKeysTheProgramsRead) {
    struct Case {
        SDL_Keycode key;
        std::uint16_t mod;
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
    for (const Case& c : cases) {
        EXPECT_EQ(key_text_for_press(c.key, c.mod), c.expected) << "key " << c.key << " modifiers " << c.mod;
    }
}

TEST(KeyTextForPress, ArrowsMatchTheKitsKeyConstants) {
    EXPECT_EQ(key_text_for_press(SDLK_UP, KMOD_NONE).size(), 2u);
    EXPECT_EQ(key_text_for_press(SDLK_UP, KMOD_NONE)[0], '\0');
}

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
        EXPECT_EQ(key_text_for_text_input(c.text), c.expected) << (c.text ? c.text : "(null)");
    }
}

TEST(FullscreenToggle, AltWithEitherEnter) {
    EXPECT_TRUE(is_fullscreen_toggle(SDLK_RETURN, KMOD_LALT));
    EXPECT_TRUE(is_fullscreen_toggle(SDLK_RETURN, KMOD_RALT | KMOD_NUM));
    EXPECT_TRUE(is_fullscreen_toggle(SDLK_KP_ENTER, KMOD_LALT));
    EXPECT_FALSE(is_fullscreen_toggle(SDLK_RETURN, KMOD_NONE));
    EXPECT_FALSE(is_fullscreen_toggle(SDLK_RETURN, KMOD_LCTRL));
    EXPECT_FALSE(is_fullscreen_toggle(SDLK_a, KMOD_LALT));
}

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
