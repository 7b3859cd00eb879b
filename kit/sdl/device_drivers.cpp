// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/device_drivers.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace kit_sdl {

namespace {

// Judges driver and renderer names against short fixed lists, ignoring case. Driver names must
// match whole, through same_name, while renderer names and the card listing are searched for a
// part, through contains_ignoring_case. An empty driver name is refused, and a driver that no list
// or special case names is accepted.
constexpr std::array<std::string_view, 3> kInvisibleDrivers = {"offscreen", "dummy", "evdev"};
constexpr std::array<std::string_view, 2> kInaudibleDrivers = {"disk", "dummy"};

constexpr std::array<std::string_view, 5> kSoftwareRasterisers = {"llvmpipe", "softpipe", "lavapipe", "swrast",
                                                                  "software rasterizer"};

// The four-iterator std::equal also compares lengths, so a longer name that merely starts the same
// does not match. The casts are needed because std::tolower is undefined for negative char values.
bool same_name(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool contains_ignoring_case(std::string_view text, std::string_view part) {
    return std::search(text.begin(), text.end(), part.begin(), part.end(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           }) != text.end();
}

}  // namespace

bool counts_as_display(std::string_view driver, bool wayland_session) {
    if (driver.empty()) {
        return false;
    }
    for (std::string_view invisible : kInvisibleDrivers) {
        if (same_name(driver, invisible)) {
            return false;
        }
    }
    // Only the Wayland driver depends on the session; "x11" passes either way.
    return wayland_session || !same_name(driver, "wayland");
}

// Searches for a part because a renderer string often carries details after the name. An empty
// string matches nothing.
bool is_software_rasteriser(std::string_view gl_renderer) {
    return std::any_of(kSoftwareRasterisers.begin(), kSoftwareRasterisers.end(),
                       [&](std::string_view name) { return contains_ignoring_case(gl_renderer, name); });
}

bool counts_as_sound_output(std::string_view driver, bool alsa_card_listed) {
    if (driver.empty()) {
        return false;
    }
    for (std::string_view inaudible : kInaudibleDrivers) {
        if (same_name(driver, inaudible)) {
            return false;
        }
    }
    return alsa_card_listed || !(same_name(driver, "alsa") || same_name(driver, "sndio"));
}

bool lists_a_sound_card(std::string_view proc_asound_cards) {
    const auto first = proc_asound_cards.find_first_not_of(" \t\r\n");
    // Without cards the kernel's listing still has text, "--- no soundcards ---", so being
    // non-blank is not enough.
    return first != std::string_view::npos && !contains_ignoring_case(proc_asound_cards, "no soundcards");
}

}  // namespace kit_sdl
