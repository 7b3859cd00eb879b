// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer with a data pack whose files are all there but none of them
// right: short font and cursor, pictures that do not decode, one-line texts.
#include <gtest/gtest.h>

#include <memory>

#include "helpview/viewer_run.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "lifecycle/datapack/data_pack.h"
#include "tests/assets/pack_test_support.h"
#include "tests/helpview/viewer_fixture.h"

namespace {

class DamagedFiles : public pack_test::ScratchFolder {};

TEST_F(DamagedFiles, ViewerGoesOnWithTheKitsFontAndCursor) {
    pack_test::write_test_pack(kDataPackFile, pack_test::all_working_entries());
    const auto before = pack_test::folder_names(work_);
    HeadlessBackend backend;
    kit_use_backend(backend);
    auto viewer = std::make_unique<ViewerState>();
    ASSERT_EQ(start_viewer(*viewer), 0);
    EXPECT_EQ(kit_font_height(), 14);
    EXPECT_TRUE(kit_mouse_visible());
    EXPECT_EQ(viewer_test::count_colour(0, viewer_layout::Box{240, 29, 610, 450}, 15), 371 * 422);

    // Each text is one line with no end line: it shows, and Down does nothing.
    backend.key_now("s");
    EXPECT_TRUE(viewer_loop_pass(*viewer));
    EXPECT_EQ(viewer->line_count, 1);
    EXPECT_GT(viewer_test::count_colour(0, viewer_test::row_box(1), 0), 10);
    backend.key_now(kKeyDown);
    EXPECT_TRUE(viewer_loop_pass(*viewer));
    EXPECT_EQ(viewer->top_line, 1);

    backend.key_now(kKeyEscape);
    EXPECT_FALSE(viewer_loop_pass(*viewer));
    EXPECT_EQ(shut_down_viewer(), 0);
    EXPECT_EQ(pack_test::folder_names(work_), before);
}

// A help text too large to read is an empty page, and named once on standard error.
TEST_F(DamagedFiles, AHelpTextTooLargeIsNamedOnce) {
    pack_test::write_test_pack(kDataPackFile, pack_test::all_working_entries());
    HeadlessBackend backend;
    kit_use_backend(backend);
    auto viewer = std::make_unique<ViewerState>();
    ASSERT_EQ(start_viewer(*viewer), 0);
    pack_test::write_file("OGAM.TXT", std::string(2 * 1024 * 1024, 'x'));
    ::testing::internal::CaptureStderr();
    for (const char* key : {"s", "h", "s", "s"}) {
        backend.key_now(key);
        EXPECT_TRUE(viewer_loop_pass(*viewer));
    }
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(report, "The help text OGAM.TXT cannot be used: it is larger than 1048576 bytes.\n");
    EXPECT_EQ(viewer->line_count, 0);
    EXPECT_EQ(shut_down_viewer(), 0);
}

}  // namespace
