// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing a topic, moving the page, and the thumb on the scroll track.
#include <algorithm>

#include "helpview/help_buttons.h"
#include "helpview/help_page.h"
#include "kit/kit.h"
#include "numbers/rounding.h"

using namespace viewer_layout;

namespace {

// Opens topics and moves the page, keeping the text shown and the thumb on the track in step with
// top_line, which counts from 1. Single steps and longer moves check the limits first and then
// share one routine that changes top_line, redraws the page and places the thumb. Jumps to the
// start or end are long moves cut to those limits. Opening a topic sets the position back and
// loads the text before the same redrawing.
void redraw_arrow(const ViewerState& viewer, int button, KitConstBuffer arrow) {
    const HelpButton& b = viewer.button_table[button];
    kit_mouse_hide();
    kit_sprite_put(kModeSet, kArrowTransparent, b.x + kArrowOffsetX, b.y + kArrowOffsetY, arrow);
    kit_mouse_show();
}

void move_page(ViewerState& viewer, int lines) {
    viewer.top_line = static_cast<std::int16_t>(viewer.top_line + lines);
    show_help_page(viewer);
    place_thumb(viewer);
}

}  // namespace

void place_thumb(ViewerState& viewer) {
    const Box& track = kScrollTrack.interior;
    const bool loaded = viewer.line_count > 0;
    int thumb_y = kTrackTop;
    if (loaded) {
        const float t = static_cast<float>(viewer.top_line) / static_cast<float>(viewer.line_count) * kTrackLength;
        // Near the end of a text the place would hang below the track.
        thumb_y = std::min(static_cast<int>(nearest(t + static_cast<float>(kTrackTop))), kThumbLowestY);
        // The thumb is stored as a button, so polling finds it at its new place. Its empty hot key
        // matches nothing, as poll_buttons looks up only non-empty keys.
        define_button(viewer, kThumbButton, kThumbX, thumb_y, kThumbSize, kThumbSize, kArrowLabel, "");
    } else {
        // Without a text the slot is emptied, so that the draw_buttons call at the end has no
        // thumb to draw.
        remove_button(viewer, kThumbButton);
    }
    const Frame& frame = kScrollTrack.frame;
    draw_bevel_frame(frame.x, frame.y, frame.width, frame.height);
    kit_mouse_hide();
    kit_fill_box(kModeSet, kScrollTrack.fill, track.x1, track.y1, track.x2, track.y2);
    kit_set_active_page(kCleanPage);
    if (loaded) {
        // The thumb's face is copied from the clean page at the same place, over the fresh track
        // fill; its frame and label follow in draw_buttons.
        kit_block_get(kThumbFaceX1, thumb_y + kThumbFaceTop, kThumbFaceX2, thumb_y + kThumbFaceBottom,
                      viewer.thumb_buffer);
    }
    kit_set_active_page(kShownPage);
    if (loaded) kit_block_put(kModeSet, kThumbFaceX1, thumb_y + kThumbFaceTop, viewer.thumb_buffer);
    kit_mouse_show();
    draw_buttons(viewer, kThumbButton, kThumbButton);
}

void scroll_help(ViewerState& viewer, ScrollDirection direction) {
    if (direction == ScrollDirection::Down) {
        // The arrow is redrawn even when the page is already at its limit and does not move.
        redraw_arrow(viewer, kDownButton, viewer.arrow_down_image);
        // The last row may go as far as the last line of the text.
        if (viewer.top_line + kPageRows <= viewer.text_line_count) move_page(viewer, 1);
    } else {
        redraw_arrow(viewer, kUpButton, viewer.arrow_up_image);
        if (viewer.top_line > 1) move_page(viewer, -1);
    }
}

void move_help_lines(ViewerState& viewer, int lines) {
    if (viewer.line_count <= 0) return;
    // The last row may go as far as the last line of the text.
    const int last_top = std::max(1, viewer.text_line_count - kPageRows + 1);
    const int top = std::clamp(viewer.top_line + lines, 1, last_top);
    if (top != viewer.top_line) move_page(viewer, top - viewer.top_line);
}

void show_help_start(ViewerState& viewer) { move_help_lines(viewer, 1 - viewer.top_line); }

// The step only has to be large enough; the clamp in move_help_lines cuts it to the last top line.
void show_help_end(ViewerState& viewer) { move_help_lines(viewer, kMaxHelpLines); }

void open_topic(ViewerState& viewer, int button, const std::string& file) {
    const Box& picture = kPicturePanel.interior;
    kit_mouse_hide();
    kit_fill_box(kModeSet, kPicturePanel.fill, picture.x1, picture.y1, picture.x2, picture.y2);
    kit_mouse_show();
    viewer.top_line = 1;
    // All topic buttons are raised first, so the one pressed earlier comes up before the chosen
    // one is sunk.
    draw_buttons(viewer, kFirstTopicButton, kLastTopicButton);
    draw_button_pressed(viewer, button);
    load_help_text(viewer, file);
    show_help_page(viewer);
    place_thumb(viewer);
}
