// SPDX-License-Identifier: GPL-3.0-or-later
// The monkey reads the help viewer at random on the headless backend for a
// number of runs, each ended by Quit or Escape and followed by a fresh start:
// topics, scrolls held to both ends of every text, clicks everywhere. After
// every pass the page's first line must stay within its bounds and the thumb
// whole on its track, the pointer must be shown whenever the loop runs, and
// every end must leave the folder with only the data pack.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "helpview/help_page.h"
#include "helpview/viewer_layout.h"
#include "helpview/viewer_run.h"
#include "helpview/viewer_state.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "lifecycle/datapack/data_pack.h"
#include "tests/shell/game_folder.h"
#include "tests/soak/soak_recording.h"
#include "tests/soak/viewer_invariants.h"
#include "tests/soak/viewer_monkey.h"

namespace {

using viewer_layout::kTopics;

std::uint32_t soak_seed() {
    const char* text = std::getenv("OSTMERE_SOAK_SEED");
    return text != nullptr ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : 20261221u;
}

struct TopicRecord {
    int line_count = 0;  // of its text: how a pass tells which topic is shown
    long opened = 0;     // seen opened (choosing the shown topic at its first lines looks like nothing)
    long ends_reached = 0;
    int highest_top = 1;
};

struct ViewerSoakRecord {
    int runs = 0;
    long passes = 0;
    long lines_down = 0;
    long lines_up = 0;
    int thumb_highest = 1000;  // the least y the thumb's top had
    int thumb_lowest = 0;
    std::array<TopicRecord, kTopics.size()> topics{};
};

// The topic whose text is loaded, by its length; -1 for none.
int shown_topic(const ViewerSoakRecord& record, const ViewerState& viewer) {
    for (std::size_t i = 0; i < record.topics.size(); ++i) {
        if (viewer.line_count > 0 && record.topics[i].line_count == viewer.line_count) return static_cast<int>(i);
    }
    return -1;
}

// Reads each topic's text once, in a state of its own, for its length.
void learn_topic_lengths(ViewerSoakRecord& record) {
    auto scratch = std::make_unique<ViewerState>();
    for (std::size_t i = 0; i < kTopics.size(); ++i) {
        load_help_text(*scratch, kTopics[i].file);
        record.topics[i].line_count = scratch->line_count;
    }
}

struct Before {
    int topic = -1;
    int top_line = 1;
    int thumb_y = 0;
};

// What one pass did: lines moved, topics opened, ends reached, and whether
// the thumb went the way the page did.
std::string note_pass(ViewerSoakRecord& record, const Before& before, const ViewerState& viewer) {
    const int topic = shown_topic(record, viewer);
    if (viewer.line_count > 0 && topic < 0)
        return "a text of " + std::to_string(viewer.line_count) + " lines that is no topic";
    if (topic < 0) return "";
    TopicRecord& shown = record.topics[static_cast<std::size_t>(topic)];
    const int thumb_y = viewer.button_table[viewer_layout::kThumbButton].y;
    record.thumb_highest = std::min(record.thumb_highest, thumb_y);
    record.thumb_lowest = std::max(record.thumb_lowest, thumb_y);
    shown.highest_top = std::max<int>(shown.highest_top, viewer.top_line);
    const int moved = viewer.top_line - before.top_line;
    if (topic != before.topic || (viewer.top_line == 1 && moved < -1)) {
        ++shown.opened;
        return "";
    }
    if (moved > 0) record.lines_down += moved;
    if (moved < 0) record.lines_up -= moved;
    // A line (the arrows, the wheel), a page (the page keys, the track), or
    // as far as an end (a page cut short there, Home, End).
    const bool to_an_end = viewer.top_line == 1 || viewer.top_line == highest_top_line(viewer);
    const bool by_a_page = moved == viewer_layout::kPageStepLines || moved == -viewer_layout::kPageStepLines;
    if ((moved > 1 || moved < -1) && !by_a_page && !to_an_end) {
        return "the page moved " + std::to_string(moved) + " lines in one pass";
    }
    if (moved > 0 && viewer.top_line == highest_top_line(viewer)) ++shown.ends_reached;
    if ((moved > 0 && thumb_y < before.thumb_y) || (moved < 0 && thumb_y > before.thumb_y)) {
        return "the thumb went from y " + std::to_string(before.thumb_y) + " to " + std::to_string(thumb_y) +
               " while the page moved " + std::to_string(moved);
    }
    if (moved == 0 && thumb_y != before.thumb_y) return "the thumb moved while the page stood";
    return "";
}

}  // namespace

TEST(ViewerSoak, RandomReadingKeepsThePageAndTheThumbOnTheirTracks) {
    ScratchGameFolder folder{"viewer-soak"};
    if (!folder.enter()) GTEST_SKIP() << "no data pack built at " << OSTMERE_PACK;
    const std::uint32_t seed = soak_seed();
    SCOPED_TRACE("soak seed " + std::to_string(seed) + " (set OSTMERE_SOAK_SEED to repeat)");

    HeadlessBackend backend;
    kit_use_backend(backend);
    ViewerMonkey monkey(backend, seed);
    ViewerSoakRecord record;
    SoakRecording recording(backend, "kestrin", "viewer-soak-failure");
    const std::set<std::string> only_the_pack{kDataPackFile};

    const char* runs_text = std::getenv("OSTMERE_VIEWER_SOAK_RUNS");
    const int runs_wanted = runs_text != nullptr ? std::atoi(runs_text) : OSTMERE_VIEWER_SOAK_RUNS;
    while (record.runs < runs_wanted) {
        recording.begin_run();
        auto viewer = std::make_unique<ViewerState>();
        ASSERT_EQ(start_viewer(*viewer), 0) << "run " << record.runs + 1;
        ++record.runs;
        if (record.runs == 1) learn_topic_lengths(record);
        const std::vector<std::uint8_t> surroundings = track_surroundings();
        for (bool running = true; running;) {
            monkey.keep_scripted(60.0);
            monkey.skip_quiet(2.0);
            ASSERT_TRUE(kit_mouse_visible()) << "the pointer is hidden as the loop runs, run " << record.runs;
            const Before before{shown_topic(record, *viewer), viewer->top_line,
                                viewer->button_table[viewer_layout::kThumbButton].y};
            running = viewer_loop_pass(*viewer);
            ++record.passes;
            const std::string where = ", pass " + std::to_string(record.passes) + " of run " +
                                      std::to_string(record.runs) + " at " + std::to_string(backend.now()) + " s";
            ASSERT_EQ(broken_viewer_invariant(*viewer, surroundings), "") << where;
            ASSERT_EQ(note_pass(record, before, *viewer), "") << where;
        }
        ASSERT_EQ(shut_down_viewer(), 0) << "run " << record.runs;
        ASSERT_EQ(folder.names(), only_the_pack) << "working files left after run " << record.runs;
    }

    long opened = 0;
    long ends = 0;
    for (const TopicRecord& topic : record.topics) {
        opened += topic.opened;
        ends += topic.ends_reached;
    }
    // A soak that never left the first page would prove nothing.
    EXPECT_GT(opened, 0);
    EXPECT_GT(ends, 0) << "no text was scrolled to its end";
    EXPECT_GT(record.lines_up, 0);

    const ViewerMonkeyTally& tally = monkey.tally();
    std::printf(
        "viewer soak seed %u: %d runs, %ld passes, %.0f virtual seconds; %ld lines down, %ld up; "
        "thumb between y %d and %d\n",
        seed, record.runs, record.passes, backend.now(), record.lines_down, record.lines_up, record.thumb_highest,
        record.thumb_lowest);
    for (std::size_t i = 0; i < kTopics.size(); ++i) {
        const TopicRecord& topic = record.topics[i];
        std::printf("  %s (%d lines): opened %ld, last page reached %ld times, deepest first line %d\n",
                    kTopics[i].file, topic.line_count, topic.opened, topic.ends_reached, topic.highest_top);
    }
    std::printf(
        "monkey: topic clicks %ld, topic keys %ld, down %ld, up %ld (%ld held long), track %ld, "
        "elsewhere %ld (%ld of all clicks with the right button), arrow keys %ld, stray keys %ld, moves %ld, quits "
        "%ld\n",
        tally.topic_clicks, tally.topic_keys, tally.down_clicks, tally.up_clicks, tally.long_holds, tally.thumb_clicks,
        tally.clicks, tally.right_clicks, tally.arrow_keys, tally.stray_keys, tally.moves, tally.quits);
}
