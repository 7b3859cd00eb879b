// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer's start-up, main loop and shut-down.
#include "helpview/viewer_run.h"

#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "files/outside_text.h"
#include "helpview/help_buttons.h"
#include "helpview/help_contents.h"
#include "helpview/help_page.h"
#include "helpview/viewer_hardware_check.h"
#include "kit/kit.h"
#include "lifecycle/check_report.h"
#include "lifecycle/datapack/data_pack.h"
#include "lifecycle/datapack/end_signals.h"
#include "lifecycle/datapack/folder_claim.h"
#include "present/cursor_font.h"

using namespace viewer_layout;

namespace {

constexpr int kMinimumVideoMemoryKb = 1024;
// As the machine check titles its box, and the window.
constexpr std::string_view kBoxTitle = "Ostmere Help";

void put_arrow(const ViewerState& viewer, int button, KitConstBuffer arrow) {
    const HelpButton& b = viewer.button_table[button];
    kit_sprite_put(kModeSet, kArrowTransparent, b.x + kArrowOffsetX, b.y + kArrowOffsetY, arrow);
}

// The arrows are read from page 0 while page 1 is shown; the background then
// covers them, and goes on page 2 as the clean copy.
void load_pictures(ViewerState& viewer) {
    kit_set_visible_page(0, 0, kScratchPage);
    kit_set_active_page(kShownPage);
    put_picture_file(kModeSet, kArrowUpArea.x1, kArrowUpArea.y1, kArrowUpPicture, viewer.reported_pictures);
    put_picture_file(kModeSet, kArrowDownArea.x1, kArrowDownArea.y1, kArrowDownPicture, viewer.reported_pictures);
    kit_block_get(kArrowUpArea.x1, kArrowUpArea.y1, kArrowUpArea.x2, kArrowUpArea.y2, viewer.arrow_up_image);
    kit_block_get(kArrowDownArea.x1, kArrowDownArea.y1, kArrowDownArea.x2, kArrowDownArea.y2, viewer.arrow_down_image);
    put_picture_file(kModeSet, 0, 0, kBackgroundPicture, viewer.reported_pictures);
    kit_set_active_page(kCleanPage);
    put_picture_file(kModeSet, 0, 0, kBackgroundPicture, viewer.reported_pictures);
    kit_set_visible_page(0, 0, kShownPage);
    kit_set_active_page(kShownPage);
}

void build_screen(ViewerState& viewer) {
    for (const Panel& panel : kFrameOrder) {
        draw_bevel_frame(panel.frame.x, panel.frame.y, panel.frame.width, panel.frame.height);
    }
    kit_mouse_hide();
    for (const Panel& panel : kFillOrder) {
        kit_fill_box(kModeSet, panel.fill, panel.interior.x1, panel.interior.y1, panel.interior.x2, panel.interior.y2);
    }
    viewer.top_line = 1;
    show_help_page(viewer);
    for (const ButtonPlace& b : kButtons) {
        define_button(viewer, b.index, b.x, b.y, b.width, b.height, b.label, b.hot_key);
    }
    draw_buttons(viewer, 1, kLastFixedButton);
    kit_mouse_hide();
    put_arrow(viewer, kUpButton, viewer.arrow_up_image);
    put_arrow(viewer, kDownButton, viewer.arrow_down_image);
    kit_mouse_show();
}

// A click on the scroll track above or below the thumb pages toward it;
// held, it pages again each tenth of a second until the thumb is under it.
void page_toward_click(ViewerState& viewer) {
    const KitMouse& mouse = viewer.last_mouse;
    const Box& track = kScrollTrack.interior;
    const HelpButton& thumb = viewer.button_table[kThumbButton];
    if (mouse.buttons == 0 || !thumb.defined || mouse.x < track.x1 || mouse.x > track.x2 || mouse.y < track.y1 ||
        mouse.y > track.y2) {
        return;
    }
    if (mouse.y < thumb.y)
        move_help_lines(viewer, -kPageStepLines);
    else if (mouse.y > thumb.y + thumb.height)
        move_help_lines(viewer, kPageStepLines);
    else
        return;
    wait_for_release();
}

// The window closed from any loop: the same orderly end as Quit.
void end_on_window_close() { std::exit(shut_down_viewer()); }

}  // namespace

int start_viewer(ViewerState& viewer) {
    viewer.line_count = 0;
    const DataPackResult pack = claim_folder_and_unpack(kDataPackFile);
    if (!pack.ok) {
        // On the text console as ever; started from a launcher, in a message box too.
        const std::string line = "Kestrin cannot start: " + printable(pack.message);
        report_where_seen(kBoxTitle, std::span<const std::string>(&line, 1));
        return 1;
    }
    if (!check_viewer_hardware(kMinimumVideoMemoryKb)) return 1;
    // The window layer now turns an end signal into an orderly quit.
    forward_end_signals();
    // A missing or short cursor or font file leaves the kit's own.
    load_cursor(kCursorFile);
    load_help_font(kFontFile);
    load_pictures(viewer);
    build_screen(viewer);
    return 0;
}

bool viewer_loop_pass(ViewerState& viewer) {
    const std::string chosen = poll_buttons(viewer, 1, kThumbButton);
    for (const Topic& topic : kTopics) {
        if (chosen == "##" + std::to_string(topic.button)) open_topic(viewer, topic.button, topic.file);
    }
    if (chosen == "##" + std::to_string(kDownButton)) scroll_help(viewer, ScrollDirection::Down);
    if (chosen == "##" + std::to_string(kUpButton)) scroll_help(viewer, ScrollDirection::Up);
    // Added for long texts: the page keys, Home, End, the wheel and the track.
    if (chosen == kKeyPageUp) move_help_lines(viewer, -kPageStepLines);
    if (chosen == kKeyPageDown) move_help_lines(viewer, kPageStepLines);
    if (chosen == kKeyHome) show_help_start(viewer);
    if (chosen == kKeyEnd) show_help_end(viewer);
    if (const int wheel = kit_mouse_wheel(); wheel != 0) move_help_lines(viewer, -wheel);
    if (chosen.rfind("##", 0) != 0) {
        page_toward_click(viewer);
        follow_contents_click(viewer);
    }
    return chosen != "##" + std::to_string(kQuitButton);
}

int shut_down_viewer() {
    kit_text_mode();
    return release_folder_claim() ? 0 : 1;
}

int run_viewer(ViewerState& viewer) {
    // Set first: an end signal held until the window is up arrives during the start.
    kit_set_quit_handler(end_on_window_close);
    const int start_status = start_viewer(viewer);
    if (start_status != 0) return start_status;
    while (viewer_loop_pass(viewer)) {}
    return shut_down_viewer();
}
