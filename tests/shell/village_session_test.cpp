// SPDX-License-Identifier: GPL-3.0-or-later
// A village built the way a player builds one, with the real data pack: the
// main loop runs and every building, occupation and speed change goes
// through the screens by clicks and keys. The frame shown at the end is the
// README's picture, build/screenshots/main-screen.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "colony/setting_orders.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "present/map_rebuild.h"
#include "present/map_sprites.h"
#include "present/sprite_sheet.h"
#include "screens/construction_table.h"
#include "screens/roster_table.h"
#include "screens/status_layout.h"
#include "shell/game_run.h"
#include "tests/png_file.h"
#include "tests/shell/game_folder.h"

namespace {

// The menu buttons on the left of the map (x 10..89).
constexpr int kMenuX = 50;
constexpr int kBuildY = 45;
constexpr int kWomenY = 75;
constexpr int kStatusY = 100;

struct Site {
    BuildingKind kind;
    int column, row;
};
// Free land around the Tree of Unity, clear of the paths: the Well of the
// first week, then what the gathered rocks and wood pay for.
constexpr Site kWell{BuildingKind::Well, 16, 13};
constexpr Site kLaterSites[] = {
    {BuildingKind::Fountain, 20, 12}, {BuildingKind::Fountain, 15, 12}, {BuildingKind::Well, 21, 13},
    {BuildingKind::House, 15, 10},    {BuildingKind::House, 21, 10},    {BuildingKind::Plant, 19, 14},
};
constexpr int kSiteCount = 7;

// Where the pointer rests for the picture: on the cliffs at the right.
constexpr int kRestX = 625;
constexpr int kRestY = 330;

// The black plate the week label sits on.
constexpr int kPlateX1 = 20, kPlateY1 = 180, kPlateX2 = 80, kPlateY2 = 193;
constexpr int kBlack = 0;
constexpr int kWhite = 15;
constexpr int kTransparent = 15;

// The last week a script may reach: the year panel would stop the game at the new year.
constexpr int kLastQuietWeek = 50;

constexpr int centre_x(int column) { return 20 * column - 10; }
constexpr int centre_y(int row) { return 20 * row - 10; }

ClickArea control_area(status_layout::Control control) {
    for (const status_layout::ControlArea& c : status_layout::kControls) {
        if (c.control == control) return c.area;
    }
    ADD_FAILURE() << "no such control";
    return {};
}

class VillageSession : public testing::Test {
protected:
    void SetUp() override {
        if (!folder.enter()) GTEST_SKIP() << "no data pack built at " << OSTMERE_PACK;
        kit_use_backend(backend);
        ASSERT_EQ(start_game(game), 0);
        at_ = backend.now();
    }

    // ---- the player's hand: input a little apart, from now on ----
    void click(int x, int y, double gap = 0.3) {
        at_ += gap;
        backend.click(at_, x, y);
    }
    void key(std::string_view k, double gap = 0.15) {
        at_ += gap;
        backend.key(at_, k);
    }
    void move(int x, int y) {
        at_ += 0.3;
        backend.move_mouse(at_, x, y);
    }

    // The main loop runs until every scripted input has been read and a
    // moment more, so that the screen it opened has closed again.
    void play() {
        while ((backend.pending_events() > 0 || backend.now() < at_ + 0.5) && !HasFatalFailure()) pass();
        at_ = backend.now();
    }
    // The main loop runs, weeks pass, until the colony is as wished.
    void let_weeks_pass(const std::function<bool(const ColonyState&)>& until) {
        while (!until(game.state) && !HasFatalFailure()) pass();
        at_ = backend.now();
    }
    void pass() {
        const PassOutcome outcome = main_loop_pass(game);
        ASSERT_TRUE(outcome.keep_running) << "the game ended in week " << game.state.week;
        ASSERT_LE(game.state.week, kLastQuietWeek) << "the village took too long";
    }

    // Build menu, the kind chosen with the arrow keys, Enter, a click on the site.
    void build_with_keys(const Site& site, const std::vector<std::string_view>& arrows) {
        click(kMenuX, kBuildY);
        for (std::string_view arrow : arrows) key(arrow);
        key(construction::kConfirmKey);
        place(site);
    }
    // Build menu, a click on the kind's item, a click on OK, a click on the site.
    void build_with_clicks(const Site& site) {
        click(kMenuX, kBuildY);
        const ClickArea item = construction::frame_area(construction::kind_entry(static_cast<int>(site.kind)));
        click((item.x1 + item.x2) / 2, (item.y1 + item.y2) / 2);
        click((construction::kOkArea.x1 + construction::kOkArea.x2) / 2,
              (construction::kOkArea.y1 + construction::kOkArea.y2) / 2);
        place(site);
    }
    void place(const Site& site) {
        move(centre_x(site.column), centre_y(site.row));
        click(centre_x(site.column), centre_y(site.row));
        play();
    }

    // The roster: the occupation keys for the women from the first one down, then Close.
    void give_work(std::string_view keys) {
        click(kMenuX, kWomenY);
        for (const char k : keys) {
            key(std::string_view(&k, 1));
            key(roster::kDownKey);
        }
        key(roster::kCloseKey);
        play();
    }

    // The status screen: the speed's up button clicked until the fastest weeks, then OK.
    void fastest_weeks() {
        click(kMenuX, kStatusY);
        const ClickArea up = control_area(status_layout::Control::SpeedUp);
        for (int s = game.state.speed; s < kFastestSpeed; ++s) click((up.x1 + up.x2) / 2, (up.y1 + up.y2) / 2, 0.2);
        const ClickArea ok = control_area(status_layout::Control::Ok);
        click((ok.x1 + ok.x2) / 2, (ok.y1 + ok.y2) / 2);
        play();
    }

    ScratchGameFolder folder{"village"};
    HeadlessBackend backend;
    Game game;

private:
    double at_ = 0.0;
};

// How one object of the map shows in the frame: its own colours where the
// sheet has them, the bare island where the sheet has colour 15.
struct ObjectMatch {
    int coloured = 0, coloured_matching = 0;
    int clear = 0, clear_matching = 0;
};
ObjectMatch match_object(const IndexedPicture& frame, const IndexedPicture& sheet, const IndexedPicture& island,
                         int sprite, int column, int row) {
    ObjectMatch m;
    SheetRect rect{};
    if (!sprite_sheet_rect(sprite, rect)) return m;
    const int x = 20 * column - 20, y = 20 * row - 20;
    for (int dy = 0; dy < rect.height(); ++dy) {
        for (int dx = 0; dx < rect.width(); ++dx) {
            const int colour = sheet.at(rect.x1 + dx, rect.y1 + dy);
            const int shown = frame.at(x + dx, y + dy);
            if (colour == kTransparent) {
                ++m.clear;
                m.clear_matching += shown == island.at(x + dx, y + dy);
            } else {
                ++m.coloured;
                m.coloured_matching += shown == colour;
            }
        }
    }
    return m;
}

IndexedPicture read_shot(const std::string& path) {
    IndexedPicture picture;
    EXPECT_TRUE(read_indexed_png(path, picture)) << path;
    if (picture.width != kScreenWidth || picture.height != kScreenHeight) {
        ADD_FAILURE() << path << " is " << picture.width << "x" << picture.height;
        picture = IndexedPicture{kScreenWidth, kScreenHeight, std::vector<std::uint8_t>(kScreenWidth * kScreenHeight)};
    }
    return picture;
}

TEST_F(VillageSession, AVillageBuiltThroughTheScreensIsTheMainScreenPicture) {
    // Week 1: a Well for water (the stocks pay nothing more), Miners,
    // Foresters and two Farmers, and the fastest weeks.
    build_with_keys(kWell, {construction::kNextKey});
    give_work("33333333332222222211");
    fastest_weeks();
    ASSERT_EQ(game.state.speed, kFastestSpeed);
    ASSERT_EQ(game.state.built_wells, 1);

    // Rocks and wood gathered for all the rest; then each kind chosen in the
    // menu (the Plant by clicks) and placed.
    std::int32_t rocks_needed = 0;
    std::int32_t wood_needed = 0;
    for (const Site& site : kLaterSites) {
        rocks_needed += construction::kind_entry(static_cast<int>(site.kind)).rocks;
        wood_needed += construction::kind_entry(static_cast<int>(site.kind)).wood;
    }
    let_weeks_pass([&](const ColonyState& s) { return s.rocks >= rocks_needed && s.wood >= wood_needed; });
    ASSERT_FALSE(HasFatalFailure());
    const int week_ordered = game.state.week;
    for (const Site& site : kLaterSites) {
        if (site.kind == BuildingKind::Plant) {
            build_with_clicks(site);
            continue;
        }
        std::vector<std::string_view> arrows(static_cast<std::size_t>(site.kind) - 1, construction::kNextKey);
        build_with_keys(site, arrows);
    }

    // Eighteen Laborers raise the Houses and the Plant side by side.
    give_work("888888888888888888");
    let_weeks_pass([](const ColonyState& s) { return s.built_houses == 2 && s.built_plants == 1; });
    ASSERT_FALSE(HasFatalFailure());
    const int week_finished = game.state.week;
    // A few more weeks of life in the finished village.
    let_weeks_pass([&](const ColonyState& s) { return s.week >= week_finished + 3; });

    // The pointer to rest on the cliffs, and the frame as shown.
    move(kRestX, kRestY);
    play();
    ASSERT_FALSE(HasFatalFailure());
    const std::string dir = OSTMERE_SCREENSHOT_DIR;
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(kit_save_png(dir + "/main-screen.png"));
    ASSERT_TRUE(kit_save_page_png(2, dir + "/village-sprite-sheet.png"));
    // The island alone, without anything on it, to see through the objects.
    kit_set_active_page(1);
    ASSERT_EQ(kit_pcx_put(kModeSet, 0, 0, kIslandPicture), 1);
    kit_set_active_page(0);
    ASSERT_TRUE(kit_save_page_png(1, dir + "/village-bare-island.png"));
    EXPECT_EQ(shut_down(), 0);

    // The colony: every building ordered stands complete where it was placed,
    // the Foresters have planted trees, and the year has not turned.
    const ColonyState& state = game.state;
    EXPECT_EQ(state.built_wells, 2);
    EXPECT_EQ(state.built_fountains, 2);
    EXPECT_EQ(state.built_houses, 2);
    EXPECT_EQ(state.built_plants, 1);
    EXPECT_EQ(state.year, 0);
    EXPECT_GT(week_finished, week_ordered + 3) << "four stages take four weeks";
    std::vector<Site> sites{kWell};
    sites.insert(sites.end(), std::begin(kLaterSites), std::end(kLaterSites));
    ASSERT_EQ(static_cast<int>(sites.size()), kSiteCount);
    int stands = 0;
    for (const Site& site : sites) {
        for (int b = 2; b <= kMaxBuildings; ++b) {
            const Building& building = state.buildings[static_cast<std::size_t>(b)];
            if (building.kind != site.kind || building.col != site.column || building.row != site.row) continue;
            EXPECT_EQ(building.stage, 5) << static_cast<int>(site.kind);
            ++stands;
        }
        EXPECT_EQ(state.map_rows.at(site.column, site.row), static_cast<char>('0' + static_cast<int>(site.kind)));
    }
    EXPECT_EQ(stands, kSiteCount);
    int trees = 0;
    for (int t = 1; t <= kMaxTrees; ++t) trees += state.trees[static_cast<std::size_t>(t)].kind != TreeKind::None;
    EXPECT_GT(trees, 4) << "the four trees of a new game and the Foresters' own";

    const IndexedPicture frame = read_shot(dir + "/main-screen.png");
    const IndexedPicture sheet = read_shot(dir + "/village-sprite-sheet.png");
    const IndexedPicture island = read_shot(dir + "/village-bare-island.png");
    EXPECT_GT(frame.distinct_colours(), 32);

    // The week label: white on its black plate, nothing else there.
    const int plate = (kPlateX2 - kPlateX1 + 1) * (kPlateY2 - kPlateY1 + 1);
    const int white = frame.count(kWhite, kPlateX1, kPlateY1, kPlateX2, kPlateY2);
    EXPECT_GT(white, 40);
    EXPECT_EQ(white + frame.count(kBlack, kPlateX1, kPlateY1, kPlateX2, kPlateY2), plate);

    // Each building in its finished picture, whole, the island showing
    // through its colour 15 (the wanderers keep to the open land).
    for (const Site& site : sites) {
        const int sprite = map_sprites::building_sprite(site.kind, 5);
        const ObjectMatch m = match_object(frame, sheet, island, sprite, site.column, site.row);
        const std::string what = "building kind " + std::to_string(static_cast<int>(site.kind));
        EXPECT_GT(m.clear, 0) << what << " lets no island through";
        EXPECT_GT(m.coloured, 40) << what;
        EXPECT_EQ(m.coloured_matching, m.coloured) << what;
        EXPECT_EQ(m.clear_matching, m.clear) << what;
    }
    // Every tree the colony has stands in its stage.
    for (int t = 1; t <= kMaxTrees; ++t) {
        const FruitTree& tree = state.trees[static_cast<std::size_t>(t)];
        if (tree.kind == TreeKind::None) continue;
        const ObjectMatch m =
            match_object(frame, sheet, island, map_sprites::tree_sprite(tree.kind, tree.stage), tree.col, tree.row);
        EXPECT_GE(m.coloured_matching + m.clear_matching, (m.coloured + m.clear) * 3 / 4) << "tree slot " << t;
    }
}

}  // namespace
