// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the help viewer owns for its whole run: the button table, the lines of
// the loaded help text and where the page stands in them, and the image
// buffers for button interiors, the thumb face and the two arrows.

#include <array>
#include <cstdint>
#include <string>

#include "helpview/viewer_layout.h"
#include "kit/kit.h"
#include "present/file_faults.h"

inline constexpr std::size_t kHotKeyLength = 2;
inline constexpr std::size_t kLabelLength = 80;

// One button: it spans x..x+width and y..y+height, edges included. The hot
// key and the label are padded with blanks; both are compared without them.
struct HelpButton {
    std::int16_t height = 0;
    std::int16_t width = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::array<char, kHotKeyLength> hot_key{' ', ' '};
    std::array<char, kLabelLength> label = blank_label();
    // Only a stored button takes part in drawing and polling.
    bool defined = false;

    static constexpr std::array<char, kLabelLength> blank_label() {
        std::array<char, kLabelLength> text{};
        text.fill(' ');
        return text;
    }
};

inline constexpr int kButtonSlots = 65;
// Indices 1..65; slot 0 is never used.
using ButtonTable = std::array<HelpButton, kButtonSlots + 1>;

struct ViewerState {
    ButtonTable button_table{};
    // Lines 1..kMaxHelpLines of the loaded text, without their line ends.
    std::array<std::string, viewer_layout::kMaxHelpLines + 1> help_lines{};
    // The number of the end line of the loaded text (or of its last line when
    // it has none); 0 until a text is loaded.
    std::int16_t line_count = 0;
    // How many of those lines are text to show: the end line is not.
    std::int16_t text_line_count = 0;
    // The line shown in the first row.
    std::int16_t top_line = 1;
    // Button interiors and the thumb face pass through here.
    std::array<std::uint16_t, 5001> thumb_buffer{};
    std::array<std::uint16_t, 351> arrow_up_image{};
    std::array<std::uint16_t, 351> arrow_down_image{};
    // The mouse as the last poll of the buttons read it.
    KitMouse last_mouse{};
    // The pictures already named on standard error as unusable.
    ReportedFiles reported_pictures;
    ReportedFiles reported_texts;  // help texts that could not be read, named once each
};
