// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game program on the headless backend, in a folder of its own with
// the real data pack: start-up, a few passes, the orderly end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "lifecycle/datapack/data_pack.h"
#include "shell/game_run.h"
#include "tests/shell/game_folder.h"

namespace fs = std::filesystem;

namespace {

// Runs the program's start-up and its complete run against a headless backend, inside a temporary
// folder that holds a copy of the data pack. Tests of the prepared game call start_game() and look
// at state and pages; tests of the ending queue their input first, since run_game() returns only
// when the game is over. The folder's file names then tell whether the working files were cleaned
// up.
class GameRun : public testing::Test {
protected:
    void SetUp() override {
        if (!folder.enter()) GTEST_SKIP() << "no data pack built at " << OSTMERE_PACK;
        kit_use_backend(backend);
    }
    int page(int number, int x, int y) const { return kit_page_pixels(number)[y * kScreenWidth + x]; }

    // Declared first and so destroyed last: the folder is removed only after the game and the
    // backend are gone.
    ScratchGameFolder folder{"run"};
    HeadlessBackend backend;
    Game game;
};

TEST_F(GameRun, StartUpPreparesColonyPagesAndPointer) {
    ASSERT_EQ(start_game(game), 0);
    // The working files plus the data pack itself.
    EXPECT_EQ(folder.names().size(), kWorkingFileCount + 1);
    EXPECT_EQ(game.state.women_count, 20);
    EXPECT_EQ(game.state.week, 1);
    EXPECT_EQ(game.state.map_rows.at(1, 14), 'G');
    EXPECT_EQ(game.state.buildings[1].kind, BuildingKind::FixedEntry);
    EXPECT_TRUE(backend.graphics_open());
    EXPECT_TRUE(kit_mouse_visible());
    EXPECT_EQ(kit_active_page(), 0);
    EXPECT_EQ(game.life.walker.y, 460);

    // Pages 0 and 1 hold the island, page 2 the sprite sheet.
    int differing = 0;
    // Samples every seventh pixel, 40 rows of 78 points, so fewer than 200 of 3120 may differ.
    for (int y = 200; y < 480; y += 7) {
        for (int x = 100; x < 640; x += 7) differing += page(0, x, y) != page(1, x, y);
    }
    EXPECT_LT(differing, 200) << "page 0 is the island with a few objects on it";
    EXPECT_NE(std::memcmp(kit_page_pixels(1), kit_page_pixels(2), kScreenWidth * kScreenHeight), 0);

    // The week label "Week #1" in white at (20,180) with its black shadow.
    int white = 0;
    for (int y = 180; y < 194; ++y) {
        for (int x = 20; x < 20 + 7 * 8; ++x) white += page(0, x, y) == 15;
    }
    EXPECT_GT(white, 40);

    // The pointer cannot reach the walker's lane.
    backend.move_mouse(backend.now(), 300, 479);
    // Row 479 is cut to 459, one above the walker's 460.
    EXPECT_EQ(kit_mouse_status().y, 459);
}

TEST_F(GameRun, EscapeEndsWithTheFolderAsItWas) {
    // Taken before the run, when only the pack is there, so a leftover working file would show up.
    const auto before = folder.names();
    backend.key(1.0, kKeyEscape);
    EXPECT_EQ(run_game(game), 0);
    EXPECT_EQ(folder.names(), before);
    EXPECT_FALSE(backend.graphics_open());
}

TEST_F(GameRun, QuitButtonEndsTheSameWay) {
    const auto before = folder.names();
    backend.click(1.0, 50, 160);
    EXPECT_EQ(run_game(game), 0);
    EXPECT_EQ(folder.names(), before);
}

TEST_F(GameRun, WorkingFilesLeftFromAnInterruptedRunAreReplaced) {
    // The relative name works because enter() made the scratch folder the current one.
    std::FILE* stale = std::fopen("OSTMERE.MAP", "wb");
    ASSERT_NE(stale, nullptr);
    std::fputs("broken", stale);
    std::fclose(stale);
    ASSERT_EQ(start_game(game), 0);
    // A full row of 32 characters cannot come from the stale text, so the map was written anew.
    EXPECT_EQ(game.state.map_rows.rows[24].size(), 32u);
}

TEST_F(GameRun, MissingPackEndsInTextModeWithAMessage) {
    fs::remove(folder.path() / kDataPackFile);
    EXPECT_NE(run_game(game), 0);
    ASSERT_FALSE(backend.console_lines().empty());
    EXPECT_NE(backend.console_lines().front().text.find("OSTMERE.QXD"), std::string::npos);
    EXPECT_FALSE(backend.graphics_open());
}

TEST_F(GameRun, UnfitMachineLeavesTheWorkingFiles) {
    backend.set_display_available(false);
    EXPECT_NE(run_game(game), 0);
    // Unlike after Escape, the working files stay beside the pack when no display opens.
    EXPECT_EQ(folder.names().size(), kWorkingFileCount + 1);
    const auto& lines = backend.console_lines();
    // The size check guards the index below, which would wrap round on a shorter list.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].text, "PRESS ANY KEY TO RETURN TO THE OPERATING SYSTEM");
    // rfind() from position 0 matches only at the start, so the reason after the colon may vary.
    EXPECT_EQ(lines.back().text.rfind("No display could be opened: ", 0), 0u) << lines.back().text;
}

}  // namespace
