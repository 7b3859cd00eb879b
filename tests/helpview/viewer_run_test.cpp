// SPDX-License-Identifier: GPL-3.0-or-later
// The whole viewer on the headless backend with the real data pack, and its
// machine check.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "helpview/help_buttons.h"
#include "helpview/viewer_hardware_check.h"
#include "helpview/viewer_run.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "lifecycle/datapack/data_pack.h"
#include "tests/helpview/viewer_fixture.h"
#include "tests/shell/game_folder.h"

namespace {

using viewer_layout::Box;
using viewer_test::count_colour;
using viewer_test::pixel;

// Checks the start of a viewer session and its end, on a simulated machine. The table cases set
// display, window and mouse on the backend before calling the check, then compare its console
// lines in order. The run tests work in a scratch folder holding the data pack and feed input in
// two ways: timed events queued before run_viewer plays them to its end, or start_viewer followed
// by one viewer_loop_pass for each immediate key. Results are read from the pages' pixels, the
// folder's names and the viewer state, which the fixture keeps after the run.
const std::string kProcessor = "This system doesn't have a detectable 386 or better CPU.";
const std::string kCard = "This system does not have a compatible VESA SVGA video card.";
const std::string kMemory = "This system has insufficient video memory for this program.";
const std::string kMouse = "This program requires an installed DOS mouse driver.";
const std::string kMode = "The program was unable to switch to the 640x480 video mode.";
const std::string kClosing = "PRESS ANY KEY TO RETURN TO THE OPERATING SYSTEM";

struct MachineCase {
    const char* name;
    bool display;
    bool window_opens;
    int mice;
    // With a display, 1024 passes and 32000 brings the memory line; without one, even 1024 brings
    // it.
    int minimum_kb;
    std::vector<std::string> lines;  // empty: the check passes
};
void PrintTo(const MachineCase& c, std::ostream* os) { *os << c.name; }

class ViewerHardware : public testing::TestWithParam<MachineCase> {};

TEST_P(ViewerHardware, OneLinePerShortcomingInLightGreyOnBlack) {
    const MachineCase& c = GetParam();
    HeadlessBackend backend;
    backend.set_display_available(c.display);
    backend.set_open_graphics_result(c.window_opens);
    backend.set_mouse_count(c.mice);
    kit_use_backend(backend);
    const bool passed = check_viewer_hardware(c.minimum_kb);
    std::vector<std::string> printed;
    for (const auto& line : backend.console_lines()) {
        printed.push_back(line.text);
        EXPECT_EQ(line.foreground, 7);
        EXPECT_EQ(line.background, 0);
    }
    if (c.lines.empty()) {
        EXPECT_TRUE(passed);
        EXPECT_TRUE(printed.empty());
        // A passing check leaves graphics mode open for the viewer to draw in.
        EXPECT_TRUE(backend.graphics_open());
        return;
    }
    std::vector<std::string> expected = c.lines;
    // The vectors are compared in order, so the closing line must follow the shortcomings and
    // precede the display's cause: "NothingWorks" expects four lines, then these two, six in all.
    expected.push_back(kClosing);
    // Without a display the last line names the real cause, not the video card.
    if (!c.display) expected.push_back("No display could be opened: the headless backend has no display.");
    EXPECT_FALSE(passed);
    EXPECT_EQ(printed, expected);
    // In the "NoMouse" case the window is able to open, so this also proves that a failure
    // elsewhere leaves no graphics mode behind.
    EXPECT_FALSE(backend.graphics_open());
    EXPECT_EQ(backend.console_clears(), 1);
    EXPECT_EQ(backend.console_key_waits(), 0) << "nobody at a terminal: no wait";
}

INSTANTIATE_TEST_SUITE_P(
    Machines, ViewerHardware,
    testing::Values(MachineCase{"FitMachine", true, true, 1, 1024, {}},
                    MachineCase{"NoMouseAndTooLittleMemory", true, true, 0, 32000, {kMemory, kMouse}},
                    MachineCase{"NoMouse", true, true, 0, 1024, {kMouse}},
                    MachineCase{"WindowDoesNotOpen", true, false, 1, 1024, {kMode}},
                    MachineCase{"NothingWorks", false, false, 0, 1024, {kCard, kMemory, kMouse, kMode}}),
    [](const testing::TestParamInfo<MachineCase>& info) { return std::string(info.param.name); });

// The same missing mouse as in "NoMouse"; only the terminal flag differs, and it turns the count
// of key waits from 0 to 1.
TEST(ViewerHardwareWait, WaitsForAKeyAtATerminal) {
    HeadlessBackend backend;
    backend.set_mouse_count(0);
    backend.set_console_is_terminal(true);
    kit_use_backend(backend);
    EXPECT_FALSE(check_viewer_hardware(1024));
    EXPECT_EQ(backend.console_key_waits(), 1);
}

class ViewerRun : public testing::Test {
protected:
    void SetUp() override {
        if (!folder.enter()) GTEST_SKIP() << "no data pack built at " << OSTMERE_PACK;
        kit_use_backend(backend);
    }

    // Declared first and so destroyed last: the folder outlives the backend and the viewer.
    ScratchGameFolder folder{"kestrin-run"};
    HeadlessBackend backend;
    std::unique_ptr<ViewerState> viewer = std::make_unique<ViewerState>();
};

TEST_F(ViewerRun, StartUpBuildsTheScreen) {
    ASSERT_EQ(start_viewer(*viewer), 0);
    // The unpacked working files, plus the data pack itself.
    EXPECT_EQ(folder.names().size(), kWorkingFileCount + 1);
    EXPECT_EQ(kit_visible_page(), 0);
    EXPECT_EQ(kit_active_page(), 0);
    EXPECT_TRUE(kit_mouse_visible());
    EXPECT_EQ(kit_font_height(), 16);
    // The four raised frames and their fills.
    EXPECT_EQ(pixel(0, 300, 0), 89);
    EXPECT_EQ(pixel(0, 300, 479), 64);
    EXPECT_EQ(pixel(0, 236, 300), 65);  // the track, framed last, covers the text panel's left line
    EXPECT_EQ(pixel(0, 237, 300), 88);
    EXPECT_EQ(pixel(0, 614, 300), 65);
    EXPECT_EQ(pixel(0, 100, 220), 89);
    // Box edges are inclusive: 240 to 610 is 371 columns and 29 to 450 is 422 rows. With no topic
    // open, every pixel of the panel must be white.
    EXPECT_EQ(count_colour(0, Box{240, 29, 610, 450}, 15), 371 * 422);
    EXPECT_EQ(count_colour(0, Box{29, 224, 171, 450}, 15), 143 * 227);
    EXPECT_EQ(count_colour(0, Box{204, 101, 232, 450}, 90), 29 * 350);
    // Page 2 is the clean background; where nothing is drawn page 0 shows it too.
    for (auto [x, y] : {std::pair{100, 190}, std::pair{400, 465}, std::pair{190, 300}}) {
        EXPECT_EQ(pixel(0, x, y), pixel(2, x, y)) << x << "," << y;
    }
    // Six buttons, no thumb yet; the arrows on the scroll buttons.
    for (int b = 1; b <= 6; ++b) EXPECT_TRUE(viewer->button_table[b].defined) << b;
    EXPECT_FALSE(viewer->button_table[7].defined);
    EXPECT_GT(count_colour(0, Box{29, 29, 171, 56}, 38), 40);
    // The whole cell of the 16-row font is copied: the tail of the "y" of "History".
    EXPECT_GT(count_colour(0, Box{30, 44, 90, 45}, 38), 0);
    // Counts pixels that differ from the clean background in a 24x24 square, so the test needs no
    // knowledge of the arrow's own colours.
    int arrow_pixels = 0;
    for (int y = 30; y <= 53; ++y) {
        for (int x = 207; x <= 230; ++x) arrow_pixels += pixel(0, x, y) != pixel(2, x, y);
    }
    EXPECT_GT(arrow_pixels, 50);
    EXPECT_EQ(viewer->line_count, 0);
    EXPECT_EQ(viewer->top_line, 1);
}

TEST_F(ViewerRun, StartAndQuitAtOnceLeavesTheFolderAsItWas) {
    const auto before = folder.names();
    // Queued before the run, because run_viewer returns only when the session is over.
    backend.key(0.5, kKeyEscape);
    EXPECT_EQ(run_viewer(*viewer), 0);
    // start_viewer alone leaves the working files in the folder, so equal names mean that the run
    // removed them on its way out.
    EXPECT_EQ(folder.names(), before);
    EXPECT_FALSE(backend.graphics_open());
}

TEST_F(ViewerRun, EachTopicOpensAndTheQuitButtonEnds) {
    const auto before = folder.names();
    backend.key(0.5, "h");
    backend.key(1.0, "e");
    backend.key(1.5, "s");
    backend.key(2.0, kKeyDown);
    backend.click(2.5, 100, 160);
    EXPECT_EQ(run_viewer(*viewer), 0);
    EXPECT_EQ(viewer->help_lines[viewer->line_count], "##END");
    EXPECT_EQ(viewer->top_line, 2);
    EXPECT_GT(viewer->line_count, 600) << "Game Play was the last topic";
    EXPECT_EQ(folder.names(), before);
}

TEST_F(ViewerRun, GamePlayScrollsToItsEnd) {
    ASSERT_EQ(start_viewer(*viewer), 0);
    backend.key_now("s");
    viewer_loop_pass(*viewer);
    ASSERT_GT(viewer->line_count, 27);
    // Presses Down more often than the text can move, to test the stop at the end. With a
    // line_count of 714 the top line goes from 1 to 687 in 686 steps, and the last 28 presses must
    // change nothing.
    for (int i = 0; i < viewer->line_count; ++i) {
        backend.key_now(kKeyDown);
        viewer_loop_pass(*viewer);
    }
    // The page's 27th line is then top_line + 26 = line_count - 1, the last line of text before
    // "##END".
    EXPECT_EQ(viewer->top_line, viewer->line_count - 27);
    EXPECT_TRUE(kit_mouse_visible());
    const HelpButton& thumb = viewer->button_table[7];
    EXPECT_LE(thumb.y + thumb.height, 454);
    // Black and red are added together because the last row may hold plain words or a heading.
    EXPECT_GT(count_colour(0, viewer_test::row_box(27), 0) + count_colour(0, viewer_test::row_box(27), 12), 0);
}

TEST_F(ViewerRun, UnfitMachineEndsAndLeavesTheWorkingFiles) {
    backend.set_mouse_count(0);
    EXPECT_NE(run_viewer(*viewer), 0);
    // The files are unpacked before the machine check and stay when it fails, unlike after a
    // normal quit.
    EXPECT_EQ(folder.names().size(), kWorkingFileCount + 1);
    EXPECT_EQ(backend.console_lines().front().text, kMouse);
}

TEST_F(ViewerRun, MissingPackEndsInTextModeWithAMessage) {
    // Removed only after SetUp has entered the folder, which would otherwise skip the test.
    std::filesystem::remove(folder.path() / kDataPackFile);
    EXPECT_NE(run_viewer(*viewer), 0);
    ASSERT_FALSE(backend.console_lines().empty());
    EXPECT_NE(backend.console_lines().front().text.find("OSTMERE.QXD"), std::string::npos);
}

TEST_F(ViewerRun, ClosingTheWindowEndsLikeQuit) {
    const auto before = folder.names();
    // The close ends the process itself, so the run happens in a child process. Code 0 must come
    // from inside run_viewer; a viewer that ignored the close would end at the later Escape and
    // give 3 instead of hanging.
    EXPECT_EXIT(
        {
            backend.key(0.5, "s");
            backend.quit(1.0);
            backend.key(5.0, kKeyEscape);
            run_viewer(*viewer);
            std::_Exit(3);  // reached only when the close was ignored
        },
        testing::ExitedWithCode(0), "");
    // The child shares this folder on disk, so the parent can see whether it cleared its working
    // files before exiting.
    EXPECT_EQ(folder.names(), before);
}

}  // namespace
