// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game with the real data pack, played from a script: build a
// Fountain, make the first woman a Laborer, try a Teacher without a Child
// Center, sort by a skill. Pictures of the screens on the way are written
// under build/screenshots and checked where their pixels carry the meaning.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/backends/forwarding_backend.h"
#include "kit/backends/headless_backend.h"
#include "kit/frame.h"
#include "kit/kit.h"
#include "present/sprite_sheet.h"
#include "shell/game_run.h"
#include "tests/shell/game_folder.h"

namespace {

// The headless backend, keeping the frame presented first at or after each
// of the given times and writing it as a PNG.
class ShotBackend final : public ForwardingBackend {
public:
    struct Shot {
        double at;
        std::string file;
        std::vector<std::uint8_t> frame;
    };

    explicit ShotBackend(HeadlessBackend& inner) : ForwardingBackend(inner), inner_(inner) {}
    ~ShotBackend() override { kit_forget_backend(*this); }
    ShotBackend(const ShotBackend&) = delete;
    ShotBackend& operator=(const ShotBackend&) = delete;

    void shoot(double at, const std::string& file) { shots_.push_back({at, file, {}}); }
    const Shot& shot(std::size_t i) const { return shots_.at(i); }

    // A shot is what the screen shows at its time: taken at the first
    // present or wait from then on (the kit presents only what changed, so
    // a still screen may present nothing for a long time).
    void present(std::span<const std::uint8_t> frame) override {
        ForwardingBackend::present(frame);
        take_due([&] { return std::vector<std::uint8_t>(frame.begin(), frame.end()); });
    }
    void wait(double seconds) override {
        ForwardingBackend::wait(seconds);
        take_due([] {
            std::vector<std::uint8_t> frame(kKitFrameBytes);
            kit_compose_frame(std::span<std::uint8_t, kKitFrameBytes>(frame.data(), kKitFrameBytes));
            return frame;
        });
    }

private:
    template <typename Frame>
    void take_due(Frame frame) {
        for (Shot& s : shots_) {
            if (!s.frame.empty() || inner_.now() + 1e-9 < s.at) continue;
            s.frame = frame();
            std::filesystem::create_directories(OSTMERE_SCREENSHOT_DIR);
            EXPECT_TRUE(kit_save_png(std::string(OSTMERE_SCREENSHOT_DIR) + "/" + s.file));
        }
    }

    HeadlessBackend& inner_;
    std::vector<Shot> shots_;
};

enum ShotIndex : std::size_t { kMenu, kMarker, kPreview, kRoster, kOccupationPressed, kSorted };

// Places of the session: the menu buttons, the map tiles, the roster's controls.
constexpr int kBuildX = 50, kBuildY = 45;
constexpr int kWomenX = 50, kWomenY = 75;
constexpr int kPathColumn = 18, kPathRow = 5;          // a path: nothing may be built
constexpr int kFountainColumn = 14, kFountainRow = 6;  // open land
constexpr int kStrengthX = 360, kHeadingY = 115;       // the third skill's heading
constexpr int kOccupationX = 250;                      // the Occupation heading

constexpr int tile_x(int column) { return 20 * column - 20; }
constexpr int tile_y(int row) { return 20 * row - 20; }

class Session : public testing::Test {
protected:
    void SetUp() override {
        if (!folder.enter()) GTEST_SKIP() << "no data pack built at " << OSTMERE_PACK;
        kit_use_backend(shots);
    }

    static int at(const std::vector<std::uint8_t>& frame, int x, int y) {
        return frame[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)];
    }
    static int page(int number, int x, int y) { return kit_page_pixels(number)[y * kScreenWidth + x]; }
    static int count(const std::vector<std::uint8_t>& frame, int x1, int y1, int x2, int y2, int colour) {
        int n = 0;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) n += at(frame, x, y) == colour ? 1 : 0;
        }
        return n;
    }
    // The frame shows the sprite's non-transparent pixels at tile (c, r).
    static bool shows_sprite(const std::vector<std::uint8_t>& frame, int column, int row, int sprite) {
        SheetRect rect{};
        sprite_sheet_rect(sprite, rect);
        int drawn = 0;
        for (int dy = 0; dy < 20; ++dy) {
            for (int dx = 0; dx < 20; ++dx) {
                const int colour = page(2, rect.x1 + dx, rect.y1 + dy);
                if (colour == 15) continue;
                if (at(frame, tile_x(column) + dx, tile_y(row) + dy) != colour) return false;
                ++drawn;
            }
        }
        return drawn > 20;
    }
    // The frame shows the clean background over the tile.
    static bool shows_land(const std::vector<std::uint8_t>& frame, int column, int row) {
        for (int dy = 0; dy < 20; ++dy) {
            for (int dx = 0; dx < 20; ++dx) {
                const int x = tile_x(column) + dx, y = tile_y(row) + dy;
                if (at(frame, x, y) != page(1, x, y)) return false;
            }
        }
        return true;
    }

    ScratchGameFolder folder{"session"};
    HeadlessBackend backend;
    ShotBackend shots{backend};
    Game game;
};

TEST_F(Session, BuildAFountainGiveWorkAndSortTheRoster) {
    // The construction menu, the marker on a path, the preview on open land, the Fountain built.
    backend.click(1.0, kBuildX, kBuildY);
    shots.shoot(2.0, "construction-menu.png");
    backend.move_mouse(2.5, tile_x(kPathColumn) + 10, tile_y(kPathRow) + 10);
    backend.key(3.0, kKeyEnter);
    shots.shoot(3.5, "construction-placement-refused.png");
    backend.move_mouse(4.0, tile_x(kFountainColumn) + 10, tile_y(kFountainRow) + 10);
    shots.shoot(4.5, "construction-placement-preview.png");
    backend.click(5.0, tile_x(kFountainColumn) + 10, tile_y(kFountainRow) + 10);

    // The roster: the first woman a Laborer, the bar two rows down, a Teacher refused.
    backend.click(6.0, kWomenX, kWomenY);
    backend.key(7.0, "8");
    backend.key(7.2, kKeyDown);
    backend.key(7.4, kKeyDown);
    backend.key(7.6, "4");
    shots.shoot(8.0, "roster-refused-teacher.png");
    backend.click(8.1, kOccupationX, kHeadingY);
    backend.move_mouse(8.25, 300, 250);
    shots.shoot(8.4, "roster-after-occupation-press.png");
    backend.click(8.5, kStrengthX, kHeadingY);
    shots.shoot(9.0, "roster-sorted-by-strength.png");
    backend.key(9.5, kKeyEscape);
    backend.key(10.0, kKeyEscape);

    const double start = backend.now();
    ASSERT_EQ(run_game(game), 0);
    EXPECT_LT(backend.now() - start, 31.0) << "no weekly turn came between";
    const ColonyState& state = game.state;

    // The Fountain: paid, recorded, on the map and part of the clean background.
    EXPECT_EQ(state.rocks, 0);
    EXPECT_EQ(state.wood, 100);
    EXPECT_EQ(state.built_fountains, 1);
    EXPECT_EQ(state.buildings[2], (Building{BuildingKind::Fountain, kFountainColumn, kFountainRow, 5, 4, 0}));
    EXPECT_EQ(state.map_rows.at(kFountainColumn, kFountainRow), '1');

    // One Laborer, one refused Teacher, and the women in order of strength.
    int laborers = 0;
    for (int i = 1; i <= state.women_count; ++i) {
        laborers += state.women[i].occupation == Occupation::Laborer ? 1 : 0;
        EXPECT_NE(state.women[i].occupation, Occupation::Teacher);
        if (i > 1) {
            EXPECT_GE(state.women[i - 1].skill3, state.women[i].skill3) << i;
        }
    }
    EXPECT_EQ(laborers, 1);
    EXPECT_EQ(state.advice_codes, "A");
    EXPECT_EQ(backend.music(), (std::vector<std::string>{"O1", "O1A"}));

    // The menu: the panel, the frame around the Fountain, prices by what the stocks pay.
    const auto& menu = shots.shot(kMenu).frame;
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(at(menu, 138, 118), 0);
    EXPECT_EQ(at(menu, 303, 176), 0);
    EXPECT_GT(count(menu, 130, 100, 510, 380, 87), 20000) << "the panel face";
    EXPECT_GT(count(menu, 180, 140, 267, 153, 10), 20) << "the Fountain's rocks: paid";
    EXPECT_GT(count(menu, 180, 200, 267, 213, 10), 20) << "the Well's wood: paid";
    EXPECT_EQ(count(menu, 180, 260, 275, 273, 10), 0) << "the House's rocks: not";
    EXPECT_GT(count(menu, 180, 260, 275, 273, 2), 20);

    // Placement: the marker on the path, then the preview on open land, the path clean again.
    const auto& marker = shots.shot(kMarker).frame;
    ASSERT_FALSE(marker.empty());
    EXPECT_TRUE(shows_sprite(marker, kPathColumn, kPathRow, 78));
    EXPECT_FALSE(shows_sprite(marker, kFountainColumn, kFountainRow, 39));
    const auto& preview = shots.shot(kPreview).frame;
    ASSERT_FALSE(preview.empty());
    EXPECT_TRUE(shows_sprite(preview, kFountainColumn, kFountainRow, 39));
    EXPECT_TRUE(shows_land(preview, kPathColumn, kPathRow));
    EXPECT_TRUE(shows_sprite(std::vector<std::uint8_t>(kit_page_pixels(1), kit_page_pixels(1) + 640 * 480),
                             kFountainColumn, kFountainRow, 39));

    // The roster: the window from the sheet, the bar on the third row, the others in green.
    const auto& roster = shots.shot(kRoster).frame;
    ASSERT_FALSE(roster.empty());
    EXPECT_EQ(at(roster, 130, 200), page(2, 250, 290)) << "the window picture";
    auto row_pixels = [](const std::vector<std::uint8_t>& frame, int row, int colour) {
        return count(frame, 136, 135 + 12 * row, 460, 146 + 12 * row, colour);
    };
    EXPECT_GT(row_pixels(roster, 2, 12), 50);
    for (int row : {0, 1, 3, 15}) {
        EXPECT_LE(row_pixels(roster, row, 12), 5) << row << " (a descender of the row above may reach in)";
        EXPECT_GT(row_pixels(roster, row, 2), 50) << row;
    }
    // After the Occupation heading's press its caption is whole: the heading
    // shows exactly the window's own picture, every letter where it was.
    const auto& pressed = shots.shot(kOccupationPressed).frame;
    ASSERT_FALSE(pressed.empty());
    int differing = 0;
    for (int y = 102; y <= 129; ++y) {
        for (int x = 211; x <= 290; ++x) differing += at(pressed, x, y) != page(2, x + 120, y + 90);
    }
    EXPECT_EQ(differing, 0) << "the released face drew over the caption";

    const auto& sorted = shots.shot(kSorted).frame;
    ASSERT_FALSE(sorted.empty());
    EXPECT_GT(row_pixels(sorted, 0, 12), 50) << "back at the first woman";
    EXPECT_LE(row_pixels(sorted, 2, 12), 5);
}

TEST_F(Session, EscapeTypedWhilePlacingEndsTheGameOnceTheBuildingStands) {
    backend.click(1.0, kBuildX, kBuildY);
    backend.key(2.0, kKeyEnter);
    backend.key(2.5, kKeyEscape);
    backend.click(3.0, tile_x(kFountainColumn) + 10, tile_y(kFountainRow) + 10);
    backend.click(10.0, 50, 160);  // Quit, should the Escape have been lost
    ASSERT_EQ(run_game(game), 0);
    EXPECT_LT(backend.now(), 10.0) << "the main loop read the Escape";
    EXPECT_EQ(game.state.built_fountains, 1);
    EXPECT_EQ(game.state.map_rows.at(kFountainColumn, kFountainRow), '1');
}

}  // namespace
