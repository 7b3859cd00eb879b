// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing one page of the help text and its picture.
#include "helpview/help_page.h"

#include "kit/kit.h"

using namespace viewer_layout;

namespace {

int row_top(int row) { return kRowTop + kRowSpacing * row; }

}  // namespace

bool is_plain_picture_name(std::string_view name) {
    if (name.empty()) return false;
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
    if (name.find("..") != std::string_view::npos) return false;
    // A name with a code 0 in it would open a file other than the one named.
    return name.find('\0') == std::string_view::npos;
}

void show_help_picture(ViewerState& viewer, const std::string& name) {
    if (!is_plain_picture_name(name)) return;
    // A damaged file draws nothing: the panel stays as it was.
    put_picture_file(kModeSet, kPictureX, kPictureY, name, viewer.reported_pictures);
}

void show_help_page(ViewerState& viewer) {
    const Box& page = kTextPanel.interior;
    kit_mouse_hide();
    kit_fill_box(kModeSet, kPageColour, page.x1, page.y1, page.x2, page.y2);
    bool picture_shown = false;
    for (int row = 1; row <= kPageRows; ++row) {
        const int index = viewer.top_line + row - 1;
        // Rows past the text (its end line among them) stay empty.
        if (index < 1 || index > viewer.text_line_count) continue;
        const std::string_view line = viewer.help_lines[index];
        const int y = row_top(row);
        if (line.starts_with(kPictureMarker)) {
            kit_draw_text(kModeSet, kHighlightColour, kPageColour, kSeePicture, kRowX, y);
            if (!picture_shown) {
                show_help_picture(viewer, std::string(line.substr(kPictureMarker.size())));
                picture_shown = true;
            }
        } else if (line.starts_with(kHighlightMarker)) {
            kit_draw_text(kModeSet, kHighlightColour, kPageColour,
                          line.substr(kHighlightMarker.size()).substr(0, kShownCharacters), kRowX, y);
        } else {
            kit_draw_text(kModeSet, kTextColour, kPageColour, line.substr(0, kShownCharacters), kRowX, y);
        }
    }
    kit_mouse_show();
}
