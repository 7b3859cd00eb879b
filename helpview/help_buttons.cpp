// SPDX-License-Identifier: GPL-3.0-or-later
// Storing and drawing the viewer's buttons and frames.
#include "helpview/help_buttons.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "kit/kit.h"

using namespace viewer_layout;

namespace {

// Keeps the viewer's button table and draws its buttons, frames and labels. A stored button is
// read back by the raised and the pressed drawing, which share its position and label. Labels are
// rendered on a scratch page and a pressed button's interior comes from the clean page; both paths
// make the shown page active again before they draw on it. Slots count from 1, and an index
// outside the table is ignored or cut off.
bool valid_index(int index) { return index >= 1 && index <= kButtonSlots; }

template <std::size_t N>
void store_padded(std::array<char, N>& field, std::string_view text) {
    // Blanks go in first, so a shorter text leaves nothing of the earlier one behind; a text
    // longer than N is cut.
    field.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), N), field.begin());
}

// Four bands of four lines, band by band, line k of each band inset by k.
void draw_frame(int x, int y, int width, int height, const BevelColours& colours) {
    // The far edges are drawn too: x = 10 with width 20 covers columns 10 to 30, which is 21
    // pixels.
    const int x2 = x + width;
    const int y2 = y + height;
    for (int k = 0; k < kBevelThickness; ++k) kit_draw_line(kModeSet, colours.bottom, x + k, y2 - k, x2 - k, y2 - k);
    for (int k = 0; k < kBevelThickness; ++k) {
        // The side lines start one pixel below the top band's line k and end one above the bottom
        // band's, so the corner pixels keep the top and bottom colours.
        kit_draw_line(kModeSet, colours.right, x2 - k, y + 1 + k, x2 - k, y2 - 1 - k);
    }
    for (int k = 0; k < kBevelThickness; ++k) kit_draw_line(kModeSet, colours.top, x + k, y + k, x2 - k, y + k);
    for (int k = 0; k < kBevelThickness; ++k) {
        kit_draw_line(kModeSet, colours.left, x + k, y + 1 + k, x + k, y2 - 1 - k);
    }
}

// The rendered cells of the longest label, one column more, in the tallest font.
constexpr std::size_t kLabelBufferWords =
    (4 + (kCellWidth * kMaxLabelLength + 1) * static_cast<std::size_t>(kMaxLabelRows) + 1) / 2;

// Renders the text and one blank on page 1 in the colour on 255, and puts
// its cells and one column of the blank on page 0 with 255 left out.
void put_label_layer(std::string_view text, int x, int y, int colour,
                     std::array<std::uint16_t, kLabelBufferWords>& buffer) {
    const int w = kCellWidth * static_cast<int>(text.size());
    // The text may hold at most kMaxLabelLength characters, as the array has just one cell more
    // for the blank; draw_shadowed_label cuts longer texts before it calls this.
    std::array<char, kMaxLabelLength + 1> cells{};
    std::copy(text.begin(), text.end(), cells.begin());
    cells[text.size()] = ' ';
    kit_set_active_page(kLabelScratchPage);
    kit_draw_text(kModeSet, colour, kLabelTransparent, std::string_view(cells.data(), text.size() + 1), 0, 0);
    // A font taller than kMaxLabelRows loses its lower rows, because the buffer has no room for
    // them.
    const int rows = std::min(kit_font_height(), kMaxLabelRows);
    // Both ends of the block count, so 0 to w is w + 1 columns, the last one from the blank.
    kit_block_get(0, 0, w, rows - 1, buffer);
    kit_set_active_page(kShownPage);
    kit_sprite_put(kModeSet, kLabelTransparent, x, y, buffer);
}

}  // namespace

// Returns a view into the given text, not a copy, so a button's label or hot key is good only
// until its slot is changed. A text of blanks alone gives an empty view.
std::string_view trim_text(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string_view button_label(const HelpButton& button) {
    return trim_text(std::string_view(button.label.data(), button.label.size()));
}

std::string_view button_hot_key(const HelpButton& button) {
    return trim_text(std::string_view(button.hot_key.data(), button.hot_key.size()));
}

void define_button(ViewerState& viewer, int index, int x, int y, int width, int height, std::string_view label,
                   std::string_view hot_key) {
    if (!valid_index(index)) return;
    HelpButton& button = viewer.button_table[index];
    // Positions and sizes are kept in 16 bits, so callers must stay within that range.
    button.x = static_cast<std::int16_t>(x);
    button.y = static_cast<std::int16_t>(y);
    button.width = static_cast<std::int16_t>(width);
    button.height = static_cast<std::int16_t>(height);
    store_padded(button.label, label);
    store_padded(button.hot_key, hot_key);
    button.defined = true;
}

void remove_button(ViewerState& viewer, int index) {
    if (valid_index(index)) viewer.button_table[index] = HelpButton{};
}

void draw_bevel_frame(int x, int y, int width, int height) {
    kit_mouse_hide();
    draw_frame(x, y, width, height, kRaised);
    kit_mouse_show();
}

// Leaves the pointer to the caller: draw_button_pressed has already hidden it at this point.
void draw_sunken_frame(int x, int y, int width, int height) { draw_frame(x, y, width, height, kSunken); }

void draw_shadowed_label(std::string_view text, int x, int y, int colour, int shadow_colour) {
    if (text.size() > static_cast<std::size_t>(kMaxLabelLength)) text = text.substr(0, kMaxLabelLength);
    kit_mouse_hide();
    std::array<std::uint16_t, kLabelBufferWords> buffer{};
    // The shadow goes first so that the label covers it where they overlap. One buffer serves
    // both, since each layer is on the shown page before the next is rendered.
    put_label_layer(text, x + kLabelShadowShift, y + kLabelShadowShift, shadow_colour, buffer);
    put_label_layer(text, x, y, colour, buffer);
    kit_mouse_show();
}

void draw_buttons(ViewerState& viewer, int first, int last) {
    // poll_buttons passes the same index twice to raise a single button again after a press.
    for (int index = std::max(first, 1); index <= std::min(last, kButtonSlots); ++index) {
        const HelpButton& b = viewer.button_table[index];
        if (!b.defined) continue;
        draw_bevel_frame(b.x, b.y, b.width, b.height);
        draw_shadowed_label(button_label(b), b.x + kLabelOffset, b.y + kLabelOffset, kLabelColour, kLabelShadowColour);
    }
}

void draw_button_pressed(ViewerState& viewer, int index) {
    if (!valid_index(index) || !viewer.button_table[index].defined) return;
    const HelpButton& b = viewer.button_table[index];
    const int inset = kBevelThickness;
    kit_mouse_hide();
    kit_set_active_page(kCleanPage);
    // Reads the area inside the frame: with a thickness of 4, x = 10 and width 40 give columns 14
    // to 46. Putting it back wipes the raised label before the pressed one is drawn. The buffer is
    // shared with place_thumb, which fills it anew before using it.
    kit_block_get(b.x + inset, b.y + inset, b.x + b.width - inset, b.y + b.height - inset, viewer.thumb_buffer);
    kit_set_active_page(kShownPage);
    kit_block_put(kModeSet, b.x + inset, b.y + inset, viewer.thumb_buffer);
    draw_sunken_frame(b.x, b.y, b.width, b.height);
    // Shown again here because draw_shadowed_label hides and shows the pointer itself.
    kit_mouse_show();
    draw_shadowed_label(button_label(b), b.x + kLabelOffset, b.y + kLabelOffset, kPressedLabelColour,
                        kPressedShadowColour);
}
