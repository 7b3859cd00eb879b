// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/web/dom_keys.h"

#include <gtest/gtest.h>

#include <string>

using namespace kit_web;
using namespace std::string_literals;
using namespace std::string_view_literals;

namespace {

// Checks how a browser's key names and wheel movement become the texts and notches the kit reads.
// A key press goes in as its name with Ctrl, Alt and the system key as flags; an empty text means
// the kit gets no key. The shortcuts for full screen and exact pixels are separate questions about
// the same press. Tables cover named keys, and a sweep covers single bytes, so both the accepted
// and the refused side are held.
struct KeyCase {
    std::string name;
    std::string key;
    bool ctrl;
    bool alt;
    std::string expected;
};

// Shows the case's name in a failure message; the key texts themselves may hold control characters
// and zero bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class DomKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(DomKeyTest, TranslatesAsTheWindowBackendDoes) {
    const KeyCase& c = GetParam();
    // The flags are Ctrl, Alt and system key, in that order; the last is off for the whole table
    // and has a test of its own.
    EXPECT_EQ(key_text_for_dom_key({c.key, c.ctrl, c.alt, false}), c.expected);
}

// The cursor keys are a zero byte and a letter. The s suffix keeps both bytes; a plain literal
// would stop at the zero and expect an empty text, the same as a refused key.
INSTANTIATE_TEST_SUITE_P(
    Keys, DomKeyTest,
    testing::Values(KeyCase{"Escape", "Escape", false, false, "\x1b"}, KeyCase{"Enter", "Enter", false, false, "\r"},
                    KeyCase{"Backspace", "Backspace", false, false, "\b"}, KeyCase{"Space", " ", false, false, " "},
                    KeyCase{"LowerLetter", "q", false, false, "q"}, KeyCase{"UpperLetter", "H", false, false, "H"},
                    KeyCase{"Digit", "7", false, false, "7"}, KeyCase{"FastForwardKey", "f", false, false, "f"},
                    KeyCase{"FastForwardKeyShifted", "F", false, false, "F"},
                    KeyCase{"CtrlFStaysWithBrowser", "f", true, false, ""},
                    KeyCase{"Punctuation", "+", false, false, "+"}, KeyCase{"Up", "ArrowUp", false, false, "\0H"s},
                    KeyCase{"Down", "ArrowDown", false, false, "\0P"s},
                    KeyCase{"Left", "ArrowLeft", false, false, "\0K"s},
                    KeyCase{"Right", "ArrowRight", false, false, "\0M"s}, KeyCase{"Home", "Home", false, false, "\0G"s},
                    KeyCase{"End", "End", false, false, "\0O"s}, KeyCase{"PageUp", "PageUp", false, false, "\0I"s},
                    KeyCase{"PageDown", "PageDown", false, false, "\0Q"s},
                    KeyCase{"Delete", "Delete", false, false, "\0S"s}, KeyCase{"ShiftAlone", "Shift", false, false, ""},
                    KeyCase{"FunctionKeyStaysWithBrowser", "F5", false, false, ""},
                    KeyCase{"TabLeavesThePicture", "Tab", false, false, ""},
                    KeyCase{"AltPIsNoKey", "p", false, true, ""},
                    KeyCase{"CtrlLetterStaysWithBrowser", "r", true, false, ""},
                    KeyCase{"AltLetterStaysWithBrowser", "d", false, true, ""},
                    KeyCase{"NonAsciiCharacter", "\xc3\xa9", false, false, ""},
                    KeyCase{"Unidentified", "Unidentified", false, false, ""}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

// A plain c would be a key, so the system key alone makes the difference here.
TEST(DomKey, MetaCombinationStaysWithBrowser) { EXPECT_EQ(key_text_for_dom_key({"c", false, false, true}), ""); }

TEST(DomKey, AltEnterTogglesFullScreenAndIsNoKey) {
    EXPECT_TRUE(is_fullscreen_toggle({"Enter", false, true, false}));
    // The press gives no text, so a caller has to ask about the toggle separately or the press is
    // lost.
    EXPECT_EQ(key_text_for_dom_key({"Enter", false, true, false}), "");
    EXPECT_FALSE(is_fullscreen_toggle({"Enter", false, false, false}));
    // Alt must be held and Ctrl must not, so a press with both is no toggle.
    EXPECT_FALSE(is_fullscreen_toggle({"Enter", true, true, false}));
    EXPECT_FALSE(is_fullscreen_toggle({"a", false, true, false}));
}

TEST(DomKey, AltPTogglesExactPixels) {
    EXPECT_TRUE(is_exact_pixels_toggle({"p", false, true, false}));
    EXPECT_TRUE(is_exact_pixels_toggle({"P", false, true, false}));
    // With Alt held a keyboard layout may deliver another character than the letter on the key, so
    // this two-byte text counts as the same press.
    EXPECT_TRUE(is_exact_pixels_toggle({"\xcf\x80", false, true, false}));
    EXPECT_FALSE(is_exact_pixels_toggle({"p", false, false, false}));
    // Ctrl cancels this toggle just as it does the full screen one.
    EXPECT_FALSE(is_exact_pixels_toggle({"p", true, true, false}));
    EXPECT_FALSE(is_exact_pixels_toggle({"f", false, true, false}));
}

TEST(Wheel, NotchSignFollowsTheWindowBackend) {
    // The sign is turned round and the size ignored: -100 is one notch up and 3 is one notch down.
    EXPECT_EQ(wheel_notches(-100.0), 1);  // away from the player: up
    EXPECT_EQ(wheel_notches(3.0), -1);    // towards: down
    EXPECT_EQ(wheel_notches(0.0), 0);
}

}  // namespace

namespace {

// Views instead of strings let the tables be constants. A text with a zero byte needs the sv
// suffix, or its length would be counted as 0.
struct NamedCase {
    std::string_view key;
    std::string_view expected;
};

// Every named key the two programs read, as the page backend delivers it
// (the same text the window backend gives). A new key is one more row.
constexpr NamedCase kNamedKeysTheGameReads[] = {
    {"Escape", "\x1b"},     {"Esc", "\x1b"},        {"Enter", "\r"},         {"ArrowUp", "\0H"sv},
    {"ArrowDown", "\0P"sv}, {"ArrowLeft", "\0K"sv}, {"ArrowRight", "\0M"sv}, {"PageUp", "\0I"sv},
    {"PageDown", "\0Q"sv},  {"Home", "\0G"sv},      {"End", "\0O"sv},
};

// A sample of the named keys that stay with the browser or mean nothing here.
constexpr std::string_view kNamedKeysDropped[] = {
    "Shift", "Control", "Alt",     "AltGraph", "Meta",         "CapsLock",      "NumLock", "ScrollLock",
    "F1",    "F5",      "F10",     "F11",      "F12",          "ContextMenu",   "Pause",   "PrintScreen",
    "Dead",  "Process", "Compose", "Clear",    "Unidentified", "AudioVolumeUp", "escape",  "ArrowUP",
};

}  // namespace

TEST(DomKey, EveryNamedKeyTheGameReads) {
    for (const NamedCase& c : kNamedKeysTheGameReads) {
        // Flags left out of the braces are off, so this is the press without modifiers.
        EXPECT_EQ(key_text_for_dom_key({c.key}), c.expected) << c.key;
        // With Ctrl, Alt or the system key a press is the browser's.
        EXPECT_EQ(key_text_for_dom_key({c.key, true, false, false}), "") << "Ctrl+" << c.key;
        // Holds for Enter as well: with Alt it is the full screen toggle and still gives no text.
        EXPECT_EQ(key_text_for_dom_key({c.key, false, true, false}), "") << "Alt+" << c.key;
        EXPECT_EQ(key_text_for_dom_key({c.key, false, false, true}), "") << "Meta+" << c.key;
    }
}

TEST(DomKey, NamedKeysTheGameMustNotSee) {
    // Names must match exactly, including case: "escape" and "ArrowUP" are dropped although
    // "Escape" and "ArrowUp" are keys. A name of several letters must not be passed on as typed
    // text either.
    for (const std::string_view key : kNamedKeysDropped) EXPECT_EQ(key_text_for_dom_key({key}), "") << key;
}

// A one-byte key text for every byte value: printable ASCII (blank to tilde)
// is the key itself, any other byte nothing; with a modifier, nothing. Text of
// more than one byte (a character outside ASCII) is nothing too.
TEST(DomKey, EverySingleByteKeyText) {
    // The counter is wider than a byte; an unsigned char would wrap from 255 to 0 and the loop
    // would not end.
    for (unsigned byte = 0; byte <= 0xff; ++byte) {
        // Built with a length of one, so that byte 0 is tested as a one-byte text and not as an
        // empty one.
        const std::string text(1, static_cast<char>(byte));
        // Blank is 32 and tilde 126, so 95 values pass; 31 and 127 are the nearest that do not.
        const bool shown = byte >= ' ' && byte <= '~';
        EXPECT_EQ(key_text_for_dom_key({text}), shown ? text : "") << "byte " << byte;
        EXPECT_EQ(key_text_for_dom_key({text, true, false, false}), "") << "Ctrl, byte " << byte;
        EXPECT_EQ(key_text_for_dom_key({text, false, true, false}), "") << "Alt, byte " << byte;
    }
    // "ab" is printable ASCII but two bytes long and no known name, so the length alone rules it
    // out.
    for (const std::string_view wide : {"\xc3\xa9"sv, "\xe2\x82\xac"sv, "\xf0\x9f\x8c\x8a"sv, "ab"sv}) {
        EXPECT_EQ(key_text_for_dom_key({wide}), "") << wide;
    }
}
