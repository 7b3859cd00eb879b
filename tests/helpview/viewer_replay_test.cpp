// SPDX-License-Identifier: GPL-3.0-or-later
// A reading of the help viewer recorded on the headless backend (a topic by
// its hot key, pages down by clicks on the arrow, another topic by a click,
// Quit), then replayed: the same frames in the same order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpview/viewer_layout.h"
#include "helpview/viewer_run.h"
#include "helpview/viewer_session.h"
#include "kit/backends/headless_backend.h"
#include "kit/backends/replay_format.h"
#include "kit/kit.h"
#include "lifecycle/session/session.h"
#include "numbers/fnv1a_hash.h"
#include "tests/shell/game_folder.h"

namespace {

void watch_frames(HeadlessBackend& backend, std::vector<std::uint64_t>& frames) {
    backend.set_present_observer([&frames](double, std::span<const std::uint8_t> frame) {
        frames.push_back(fnv1a_64(std::string_view(reinterpret_cast<const char*>(frame.data()), frame.size())));
    });
}

int centre_x(const viewer_layout::ButtonPlace& b) { return b.x + b.width / 2; }
int centre_y(const viewer_layout::ButtonPlace& b) { return b.y + b.height / 2; }

TEST(ViewerReplay, AReadingReplaysToTheSameFrames) {
    ScratchGameFolder folder{"viewer-replay"};
    if (!folder.enter()) GTEST_SKIP() << "no data pack built at " << OSTMERE_PACK;
    const std::string recording = (folder.path() / "reading.rec").string();

    HeadlessBackend backend;
    std::vector<std::uint64_t> recorded;
    watch_frames(backend, recorded);
    backend.key(1.0, "H");
    const auto& down = viewer_layout::kButtons[5];
    for (int i = 0; i < 4; ++i) backend.click(2.0 + 0.5 * i, centre_x(down), centre_y(down));
    const auto& culture = viewer_layout::kButtons[1];
    backend.click(5.0, centre_x(culture), centre_y(culture));
    backend.key(6.0, kKeyEscape);
    {
        ViewerState viewer;
        ASSERT_EQ(run_recorded(viewer_session_program(viewer), backend, recording), 0);
    }
    // Every change shown: the topic, each line moved and button pressed, the other topic.
    ASSERT_GE(recorded.size(), 10u);

    HeadlessBackend shown;
    std::vector<std::uint64_t> replayed;
    watch_frames(shown, replayed);
    SessionOptions options;
    options.replay = recording;
    options.window = true;
    ViewerState viewer;
    EXPECT_EQ(run_replayed(viewer_session_program(viewer), options, &shown), 0);
    EXPECT_EQ(replayed, recorded);
    EXPECT_EQ(folder.names(), (std::set<std::string>{kDataPackFile, "reading.rec"}));
}

}  // namespace
