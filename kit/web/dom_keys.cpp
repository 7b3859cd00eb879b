// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/web/dom_keys.h"

#include <array>

namespace kit_web {

namespace {

struct NamedKey {
    std::string_view name;
    std::string_view text;
};

using namespace std::string_view_literals;

// Named keys and what a DOS program reads for them; the extended keys are
// code 0 and their scan letter. The keypad with Num Lock off names its keys
// like the cursor keys, so it needs no rows of its own.
constexpr std::array<NamedKey, 14> kNamedKeys = {{
    {"Escape", "\x1b"},
    {"Enter", "\r"},
    {"Backspace", "\b"},
    {"ArrowUp", "\0H"sv},
    {"ArrowDown", "\0P"sv},
    {"ArrowLeft", "\0K"sv},
    {"ArrowRight", "\0M"sv},
    {"Home", "\0G"sv},
    {"End", "\0O"sv},
    {"PageUp", "\0I"sv},
    {"PageDown", "\0Q"sv},
    {"Insert", "\0R"sv},
    {"Delete", "\0S"sv},
    {"Esc", "\x1b"},
}};

}  // namespace

std::string key_text_for_dom_key(const DomKey& key) {
    if (key.ctrl || key.alt || key.meta) {
        return "";
    }
    if (key.key.size() == 1) {
        const auto c = static_cast<unsigned char>(key.key[0]);
        return c >= ' ' && c <= '~' ? std::string(key.key) : "";
    }
    for (const NamedKey& named : kNamedKeys) {
        if (named.name == key.key) {
            return std::string(named.text);
        }
    }
    return "";
}

bool is_fullscreen_toggle(const DomKey& key) { return key.alt && !key.ctrl && !key.meta && key.key == "Enter"; }

bool is_exact_pixels_toggle(const DomKey& key) {
    // Alt+P gives "π" on a Mac's keyboard.
    return key.alt && !key.ctrl && !key.meta && (key.key == "p" || key.key == "P" || key.key == "\xcf\x80");
}

int wheel_notches(double delta_y) {
    if (delta_y < 0.0) {
        return 1;
    }
    return delta_y > 0.0 ? -1 : 0;
}

}  // namespace kit_web
