// Pictures of the assembled game for people to look at: the island with a
// village of every building kind and stage, young trees, the walker and the
// wanderers; the sprite sheet; the year panel. Written under build/screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/headless_backend.h"
#include "kit/kit.h"
#include "present/map_redraw.h"
#include "present/panels.h"
#include "present/text.h"
#include "present/year_panel.h"
#include "shell/datapack/data_pack.h"
#include "shell/game_run.h"
#include "tests/shell/game_folder.h"

namespace fs = std::filesystem;

namespace {

bool footprint_free(const TerrainMap& map, int c, int r, Footprint f) {
    for (int dc = 0; dc < f.columns; ++dc) {
        for (int dr = 0; dr < f.rows; ++dr) {
            if (map.at(c + dc, r + dr) != map_letter::kOpenLand) return false;
        }
    }
    return true;
}

// Places a building the way the construction screen does: digits into the
// map, the next free slot, complete buildings counted.
bool place(ColonyState& state, BuildingKind kind, int stage) {
    const Footprint f = building_footprint(kind);
    for (int r = 4; r <= 20; ++r) {
        for (int c = 11; c <= 30; ++c) {
            if (!footprint_free(state.map_rows, c, r, f)) continue;
            for (int dc = 0; dc < f.columns; ++dc) {
                for (int dr = 0; dr < f.rows; ++dr) {
                    state.map_rows.set(c + dc, r + dr, static_cast<char>('0' + static_cast<int>(kind)));
                }
            }
            const int slot = used_building_slots(state) + 1;
            state.buildings[slot] = Building{kind, static_cast<std::int16_t>(c), static_cast<std::int16_t>(r),
                                             static_cast<std::int16_t>(stage), 4, 0};
            return true;
        }
    }
    return false;
}

class Screenshots : public testing::Test {
protected:
    void SetUp() override {
        if (!folder.enter()) GTEST_SKIP() << "no data pack built";
        kit_use_backend(backend);
        fs::create_directories(OSTMERE_SCREENSHOT_DIR);
        ASSERT_EQ(start_game(game), 0);
    }
    static std::string shot(const char* name) { return std::string(OSTMERE_SCREENSHOT_DIR) + "/" + name; }

    GameFolder folder{"shots"};
    HeadlessBackend backend;
    Game game;
};

TEST_F(Screenshots, MainScreenWithAVillage) {
    ColonyState& state = game.state;
    for (int stage = 1; stage <= 5; ++stage) {
        for (int kind = 3; kind <= 8; ++kind) place(state, static_cast<BuildingKind>(kind), stage);
    }
    for (int n = 0; n < 3; ++n) {
        place(state, BuildingKind::Fountain, 5);
        place(state, BuildingKind::Well, 5);
    }
    // Young trees on forest ground, as Foresters plant them.
    int slot = 5;
    for (int r = 15; r <= 24 && slot <= 12; ++r) {
        for (int c = 1; c <= 8 && slot <= 12; c += 2) {
            if (state.map_rows.at(c, r) != map_letter::kForestGround) continue;
            state.map_rows.set(c, r, map_letter::kTree);
            state.trees[slot] = FruitTree{static_cast<TreeKind>(slot % 4 + 1), static_cast<std::int16_t>(c),
                                          static_cast<std::int16_t>(r),
                                          static_cast<std::int16_t>(slot % 5 + 1), 80, 0};
            ++slot;
        }
    }
    restore_screen_rect(game.draw, state, 0, 0, 639, 479);
    for (int pass = 0; pass < 24; ++pass) main_loop_pass(game);
    backend.move_mouse(backend.now(), 250, 150);
    kit_wait_retrace(1);
    EXPECT_TRUE(kit_save_png(shot("main-screen.png")));
    EXPECT_TRUE(kit_save_page_png(2, shot("sprite-sheet.png")));
    EXPECT_TRUE(kit_save_page_png(1, shot("clean-background.png")));
}

TEST_F(Screenshots, YearPanel) {
    // The panel as it stands while it waits for the player.
    kit_mouse_hide();
    draw_bevel_panel(game.draw, 180, 220, 459, 339);
    put_ok_button(game.draw, 280, 300);
    int row = 13;
    for (const YearPanelLine& line : year_panel_lines(game.state.women_count, 1, 2, 1)) {
        draw_text_at_tile(game.draw, line.text, line.column, row++, line.colour);
    }
    EXPECT_TRUE(kit_save_png(shot("year-panel.png")));
}

}  // namespace
