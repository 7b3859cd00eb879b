// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the viewer for people to look at: the start screen, the first
// page of each topic and the end of Game Play, written under build/screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "helpview/help_page.h"
#include "helpview/viewer_layout.h"
#include "helpview/viewer_run.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "tests/helpview/viewer_fixture.h"
#include "tests/shell/game_folder.h"

namespace {

using viewer_layout::Box;
using viewer_test::count_colour;
using viewer_test::pixel;

constexpr Box kTextInterior{240, 29, 610, 450};
constexpr Box kPictureInterior{29, 224, 171, 450};
constexpr int kTextPixels = 371 * 422;

class ViewerShots : public testing::Test {
protected:
    void SetUp() override {
        if (!folder.enter()) GTEST_SKIP() << "no data pack built";
        kit_use_backend(backend);
        std::filesystem::create_directories(OSTMERE_SCREENSHOT_DIR);
        ASSERT_EQ(start_viewer(*viewer), 0);
    }
    // The pointer rests in the margin below the picture panel.
    void shoot(const std::string& name) {
        backend.move_mouse(backend.now(), 185, 468);
        kit_wait_retrace(1);
        EXPECT_TRUE(kit_save_png(std::string(OSTMERE_SCREENSHOT_DIR) + "/" + name));
    }
    void choose(const std::string& key) {
        backend.key_now(key);
        viewer_loop_pass(*viewer);
    }

    ScratchGameFolder folder{"kestrin-shots"};
    HeadlessBackend backend;
    std::unique_ptr<ViewerState> viewer = std::make_unique<ViewerState>();
};

TEST_F(ViewerShots, StartScreen) {
    EXPECT_EQ(count_colour(0, kTextInterior, 15), kTextPixels);
    EXPECT_EQ(count_colour(0, kPictureInterior, 15), 143 * 227);
    shoot("kestrin-start.png");
}

struct TopicShot {
    const char* key;
    const char* file;
};

TEST_F(ViewerShots, FirstPageOfEachTopic) {
    for (const TopicShot& topic : {TopicShot{"h", "kestrin-history.png"}, TopicShot{"e", "kestrin-culture.png"},
                                   TopicShot{"s", "kestrin-gameplay.png"}}) {
        choose(topic.key);
        EXPECT_EQ(viewer->top_line, 1);
        // Dark words and red headings on white; the picture fills its panel.
        EXPECT_GT(count_colour(0, kTextInterior, 0), 2000) << topic.file;
        EXPECT_GT(count_colour(0, kTextInterior, 12), 200) << topic.file;
        EXPECT_GT(count_colour(0, kTextInterior, 15), kTextPixels * 3 / 4) << topic.file;
        EXPECT_LT(count_colour(0, kPictureInterior, 15), 143 * 227 / 2) << topic.file;
        EXPECT_GE(viewer->button_table[7].y, 97) << topic.file;  // at the top of the track, or just below
        EXPECT_LE(viewer->button_table[7].y, 99) << topic.file;
        shoot(topic.file);
    }
}

TEST_F(ViewerShots, EndOfGamePlay) {
    choose("s");
    for (int i = 0; i < viewer->line_count; ++i) choose(std::string(kKeyDown));
    ASSERT_EQ(viewer->top_line, viewer->line_count - 27);
    const HelpButton& thumb = viewer->button_table[7];
    EXPECT_EQ(thumb.y + thumb.height, 454) << "the thumb at the foot of its track";
    EXPECT_EQ(pixel(0, 215, thumb.y), 89);
    EXPECT_EQ(pixel(0, 215, thumb.y + 20), pixel(2, 215, thumb.y + 20));
    EXPECT_EQ(pixel(0, 215, thumb.y - 5), 90);
    EXPECT_GT(count_colour(0, viewer_test::row_box(27), 0) + count_colour(0, viewer_test::row_box(27), 12), 50);
    shoot("kestrin-gameplay-end.png");
}

// The Advice picture of Game Play: the hints legible in their colours with
// the black shadow, all of them inside the picture panel.
TEST_F(ViewerShots, TheAdvicePageOfGamePlay) {
    choose("s");
    int picture_line = 0;
    for (int i = 1; i <= viewer->line_count; ++i) {
        if (viewer->help_lines[static_cast<std::size_t>(i)] == "&&NEW-8.PCX") picture_line = i;
    }
    ASSERT_GT(picture_line, 0) << "Game Play shows the Advice picture";
    move_help_lines(*viewer, picture_line - 3 - viewer->top_line);
    ASSERT_EQ(viewer->top_line, picture_line - 3);
    // The hints' own colours, each with enough pixels to be read, and the shadow.
    for (int colour : {9, 12, 2, 13}) {
        EXPECT_GT(count_colour(0, {33, 228, 167, 390}, colour), 150) << "hint colour " << colour;
    }
    EXPECT_GT(count_colour(0, {33, 228, 167, 390}, 0), 1000) << "the black shadow";
    // Nothing written over the picture's own bevel at the panel's right edge.
    for (int colour : {0, 9, 12, 2, 13}) {
        EXPECT_EQ(count_colour(0, {170, 224, 171, 410}, colour), 0) << "colour " << colour << " on the bevel";
    }
    shoot("kestrin-advice.png");
}

// The thumb's column of the background ends at the foot of the track: below
// it the bottom margin shows its weave, no grip ridges.
TEST_F(ViewerShots, TheThumbColumnEndsAtTheTrack) {
    constexpr Box kBelowTrack{200, 455, 236, 479};
    for (int page : {0, 2}) {
        EXPECT_EQ(count_colour(page, kBelowTrack, 89) + count_colour(page, kBelowTrack, 65), 0) << "page " << page;
    }
    EXPECT_GT(count_colour(2, {204, 101, 231, 454}, 65), 1000) << "the thumb's faces keep their grip";
}

}  // namespace
