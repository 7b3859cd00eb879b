// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the assembled game for people to look at: the island with a
// village of every building kind and stage, young trees, the walker and the
// wanderers; the sprite sheet; the year panel. Written under build/screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "lifecycle/datapack/data_pack.h"
#include "present/map_redraw.h"
#include "present/map_sprites.h"
#include "present/panels.h"
#include "present/text.h"
#include "present/year_panel.h"
#include "shell/game_run.h"
#include "tests/png_file.h"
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
            state.buildings[slot] = Building{
                kind, static_cast<std::int16_t>(c), static_cast<std::int16_t>(r), static_cast<std::int16_t>(stage), 4,
                0};
            return true;
        }
    }
    return false;
}

constexpr int kTransparent = 15;
constexpr int kBlack = 0;
constexpr int kWhite = 15;

struct Box {
    int x1, y1, x2, y2;
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
// The black plate the week label sits on (inside tiles 2..5 of row 10).
constexpr Box kWeekPlate{20, 180, 80, 193};
// Wherever the pointer's 16 x 24 picture can lie when it points at (250, 150).
constexpr Box kPointerReach{235, 127, 265, 173};

IndexedPicture read_shot(const std::string& path) {
    IndexedPicture picture;
    EXPECT_TRUE(read_indexed_png(path, picture)) << path << " is not a 256-colour picture in the VGA palette";
    EXPECT_EQ(picture.width, 640) << path;
    EXPECT_EQ(picture.height, 480) << path;
    if (picture.width != 640 || picture.height != 480)
        picture = IndexedPicture{640, 480, std::vector<std::uint8_t>(640 * 480)};
    return picture;
}

// How much of `sprite`, drawn with its top-left at (x, y), the shot shows:
// the sheet's own pixels where it has colour, the clean background where it
// has the transparent colour 15.
struct SpriteMatch {
    int pixels = 0;
    int matching = 0;
    int transparent = 0;
};
SpriteMatch match_sprite(const IndexedPicture& shot, const IndexedPicture& sheet, const IndexedPicture& clean,
                         int sprite, int x, int y) {
    SpriteMatch m;
    SheetRect rect{};
    if (!sprite_sheet_rect(sprite, rect)) return m;
    for (int dy = 0; dy < rect.height(); ++dy) {
        for (int dx = 0; dx < rect.width(); ++dx) {
            if (kPointerReach.contains(x + dx, y + dy)) continue;
            const int colour = sheet.at(rect.x1 + dx, rect.y1 + dy);
            const int expected = colour == kTransparent ? clean.at(x + dx, y + dy) : colour;
            ++m.pixels;
            m.transparent += colour == kTransparent;
            m.matching += shot.at(x + dx, y + dy) == expected;
        }
    }
    return m;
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

    ScratchGameFolder folder{"shots"};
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
            state.trees[slot] = FruitTree{static_cast<TreeKind>(slot % 4 + 1),
                                          static_cast<std::int16_t>(c),
                                          static_cast<std::int16_t>(r),
                                          static_cast<std::int16_t>(slot % 5 + 1),
                                          80,
                                          0};
            ++slot;
        }
    }
    restore_screen_rect(game.draw, state, 0, 0, 639, 479);
    for (int pass = 0; pass < 24; ++pass) main_loop_pass(game);
    backend.move_mouse(backend.now(), 250, 150);
    kit_wait_retrace(1);
    ASSERT_TRUE(kit_save_png(shot("every-building-stage.png")));
    ASSERT_TRUE(kit_save_page_png(2, shot("sprite-sheet.png")));
    ASSERT_TRUE(kit_save_page_png(1, shot("clean-background.png")));

    const IndexedPicture main = read_shot(shot("every-building-stage.png"));
    const IndexedPicture sheet = read_shot(shot("sprite-sheet.png"));
    const IndexedPicture clean = read_shot(shot("clean-background.png"));
    EXPECT_GT(main.distinct_colours(), 32);
    EXPECT_GT(clean.distinct_colours(), 32);

    // The plate is plain black on the clean background; on the shown page it
    // carries the white "Week #1".
    const int plate = (kWeekPlate.x2 - kWeekPlate.x1 + 1) * (kWeekPlate.y2 - kWeekPlate.y1 + 1);
    EXPECT_EQ(clean.count(kBlack, kWeekPlate.x1, kWeekPlate.y1, kWeekPlate.x2, kWeekPlate.y2), plate);
    const int label = main.count(kWhite, kWeekPlate.x1, kWeekPlate.y1, kWeekPlate.x2, kWeekPlate.y2);
    EXPECT_GT(label, 40);
    EXPECT_EQ(label + main.count(kBlack, kWeekPlate.x1, kWeekPlate.y1, kWeekPlate.x2, kWeekPlate.y2), plate);

    // Every sprite the sheet offers has a picture and a transparent surround.
    for (int sprite = 1; sprite <= 78; ++sprite) {
        SheetRect rect{};
        if (!sprite_sheet_rect(sprite, rect)) continue;
        const int area = rect.width() * rect.height();
        const int clear = sheet.count(kTransparent, rect.x1, rect.y1, rect.x2, rect.y2);
        EXPECT_GT(clear, 0) << "sprite " << sprite;
        EXPECT_GE(area - clear, 40) << "sprite " << sprite;
    }

    // Every building and tree stands where the colony has it, in its stage,
    // with the island showing through its transparent colour, whole: the
    // wanderers never restore the clean background over a building.
    int pixels = 0;
    int matching = 0;
    const auto expect_object = [&](int sprite, int col, int row, const std::string& what) {
        const SpriteMatch m = match_sprite(main, sheet, clean, sprite, 20 * col - 20, 20 * row - 20);
        EXPECT_GT(m.transparent, 0) << what << ": sprite " << sprite << " lets no map through";
        EXPECT_EQ(m.matching, m.pixels) << what << ": sprite " << sprite << " at tile " << col << ", " << row;
        pixels += m.pixels;
        matching += m.matching;
    };
    int objects = 0;
    for (int b = 1; b <= used_building_slots(state); ++b) {
        const Building& building = state.buildings[static_cast<std::size_t>(b)];
        const int sprite = map_sprites::building_sprite(building.kind, building.stage);
        if (sprite == 0) continue;
        expect_object(sprite, building.col, building.row, "building slot " + std::to_string(b));
        ++objects;
    }
    for (int t = 1; t <= kMaxTrees; ++t) {
        const FruitTree& tree = state.trees[static_cast<std::size_t>(t)];
        if (tree.kind == TreeKind::None) continue;
        expect_object(map_sprites::tree_sprite(tree.kind, tree.stage), tree.col, tree.row,
                      "tree slot " + std::to_string(t));
        ++objects;
    }
    EXPECT_EQ(objects, 30 + 6 + 12);  // six kinds in five stages, three Fountains and Wells, 4 + 8 trees
    EXPECT_EQ(matching, pixels);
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
    ASSERT_TRUE(kit_save_png(shot("year-panel.png")));

    const IndexedPicture panel = read_shot(shot("year-panel.png"));
    // The bevel: four lines of each edge colour, the face inside.
    for (int i = 0; i < kBevelWidth; ++i) {
        EXPECT_EQ(panel.at(300, 220 + i), panel_colour::kTop) << i;
        EXPECT_EQ(panel.at(180 + i, 280), panel_colour::kLeft) << i;
        EXPECT_EQ(panel.at(459 - i, 280), panel_colour::kRight) << i;
        EXPECT_EQ(panel.at(300, 339 - i), panel_colour::kBottom) << i;
    }
    const int face = (455 - 184 + 1) * (335 - 224 + 1);
    const int face_coloured = panel.count(panel_colour::kFace, 184, 224, 455, 335);
    EXPECT_GT(face_coloured, face * 3 / 4);
    // Text on the face: the three lines of rows 13, 14 and 15 are not all face.
    for (int row = 13; row <= 15; ++row) {
        EXPECT_GT(200 * 16 - panel.count(panel_colour::kFace, 220, 20 * row - 20, 419, 20 * row - 5), 40)
            << "row " << row;
    }
    // The OK face, copied whole from the sheet.
    const std::uint8_t* sheet = kit_page_pixels(2);
    const SheetRect ok = sheet_region(SheetRegion::OkFace);
    int ok_differs = 0;
    for (int dy = 0; dy < ok.height(); ++dy) {
        for (int dx = 0; dx < ok.width(); ++dx)
            ok_differs += panel.at(280 + dx, 300 + dy) != sheet[(ok.y1 + dy) * 640 + ok.x1 + dx];
    }
    EXPECT_EQ(ok_differs, 0);
    // Beside the panel the island is as it was.
    const std::uint8_t* clean = kit_page_pixels(1);
    int beside_differs = 0;
    for (int y = 220; y <= 339; ++y) {
        for (int x = 460; x <= 639; ++x) beside_differs += panel.at(x, y) != clean[y * 640 + x];
    }
    EXPECT_EQ(beside_differs, 0);
}

}  // namespace
