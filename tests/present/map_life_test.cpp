// SPDX-License-Identifier: GPL-3.0-or-later
// The walker along the bottom strip and the wanderers on the open land.
#include "present/map_life.h"
#include "colony/orders.h"

#include "present/map_redraw.h"
#include "present/map_sprites.h"
#include "tests/present/present_fixture.h"

namespace {

using namespace present_test;

class MapLifeTest : public PresentTest {
protected:
    void open_everything() {
        for (int r = 1; r <= kMapRows; ++r)
            state.map_rows.rows[static_cast<std::size_t>(r)] = std::string(kMapColumns, 'E');
    }
    // Open land only where no wanderer comes to life (columns 11..28 are
    // searched for up and down, rows 4..20 for left and right), so a test's
    // own wanderer is the only one on the map: column 5 rows 1, 2 and 21..24,
    // row 22 columns 1..10, 31 and 32.
    void open_outside_the_search() {
        for (int r : {1, 2, 21, 22, 23, 24}) state.map_rows.set(5, r, 'E');
        for (int c : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31, 32}) state.map_rows.set(c, 22, 'P');
    }
    // The walker frame shown at (x, y) of page 0 (from the sheet cells of row 12).
    static int frame_at(int x, int y) {
        const int colour = pixel(0, x + 10, y + 10);
        for (int k = 0; k < 5; ++k) {
            if (colour == cell_colour(20 * k, 240)) return k;  // 0, 1 walking; 2, 3 jumping; 4 landed
        }
        return -1;
    }
    // A wanderer's sprite number as drawn at its position, found by colour.
    static int wanderer_sprite_at(const Wanderer& w) {
        const int x = static_cast<int>(20.0f * w.x) - 20;  // quarter tiles: whole pixels
        const int y = static_cast<int>(20.0f * w.y) - 20;
        const int colour = pixel(0, x + 10, y + 10);
        for (int n = 45; n <= 76; ++n) {
            if (sprite_colour(n) == colour) return n;
        }
        return 0;
    }

    // A building record and its digits in the map, drawn on page 0 only (as
    // one under construction, or any after a load).
    void place_building(int slot, BuildingKind kind, int col, int row, int stage) {
        state.buildings[static_cast<std::size_t>(slot)] = Building{
            kind, static_cast<std::int16_t>(col), static_cast<std::int16_t>(row), static_cast<std::int16_t>(stage), 0,
            0};
        mark_building_tiles(state.map_rows, kind, col, row);
    }
    // Do the pixels of the tiles (c1..c2, r1..r2) of page 0 still show `before`?
    static bool tiles_unchanged(const std::vector<std::uint8_t>& before, int c1, int r1, int c2, int r2) {
        for (int y = 20 * r1 - 20; y <= 20 * r2 - 1; ++y) {
            for (int x = 20 * c1 - 20; x <= 20 * c2 - 1; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
                if (pixel(0, x, y) != before[i]) return false;
            }
        }
        return true;
    }

    Random random{7};
    MapLife life;
};

constexpr int kWalking1 = 0;
constexpr int kWalking2 = 1;
constexpr int kJumping1 = 2;
constexpr int kJumping2 = 3;
constexpr int kLanded = 4;

TEST_F(MapLifeTest, WalkerStartsWalkingOnTheGround) {
    const Walker walker;
    EXPECT_EQ(walker.x, 0);
    EXPECT_EQ(walker.y, 460);
    EXPECT_EQ(walker.state, WalkerState::Walking);
    EXPECT_EQ(walker.frame_counter, 0);
}

TEST_F(MapLifeTest, WalkerWrapsFromTheRightEdge) {
    Walker walker{620, 460, WalkerState::Walking, 2};
    kit_mouse_show();
    animate_walker(context, walker, random);
    EXPECT_EQ(walker.x, 0);
    EXPECT_TRUE(shows_background({620, 460, 639, 479}));
    EXPECT_EQ(frame_at(0, 460), kWalking1);
    EXPECT_EQ(pixel(0, 2, 462), kShownColour);  // frames keep colour 15 transparent
    EXPECT_EQ(kit_active_page(), 0);
    EXPECT_TRUE(kit_mouse_visible());
}

TEST_F(MapLifeTest, WalkerWalksFivePixelsWithAlternatingFrames) {
    Walker walker;
    for (int pass = 1; pass <= 6 && walker.state == WalkerState::Walking; ++pass) {
        animate_walker(context, walker, random);
        EXPECT_EQ(walker.x, 5 * pass);
        EXPECT_EQ(frame_at(walker.x, 460), pass % 2 == 1 ? kWalking1 : kWalking2);
    }
}

TEST_F(MapLifeTest, JumpRisesTwentyPassesThenFallsAndLands) {
    Walker walker{300, 460, WalkerState::Rising, 1};
    for (int pass = 1; pass <= 20; ++pass) {
        animate_walker(context, walker, random);
        EXPECT_EQ(walker.y, 460 - pass);
        EXPECT_EQ(frame_at(300, walker.y), pass % 2 == 1 ? kJumping2 : kJumping1) << pass;
    }
    EXPECT_EQ(walker.state, WalkerState::Falling);
    for (int y : {445, 450, 455, 460}) {
        animate_walker(context, walker, random);
        EXPECT_EQ(walker.y, y);
        EXPECT_EQ(walker.state, WalkerState::Falling);
        const int frame = frame_at(300, y);
        EXPECT_TRUE(frame == kJumping1 || frame == kJumping2);
    }
    animate_walker(context, walker, random);  // 465 is clamped to the ground
    EXPECT_EQ(walker.y, 460);
    EXPECT_EQ(walker.state, WalkerState::Landed);
    EXPECT_EQ(frame_at(300, 460), kLanded);
    EXPECT_EQ(walker.x, 300);
    int landed_passes = 1;
    while (walker.state == WalkerState::Landed) {
        animate_walker(context, walker, random);
        if (walker.state == WalkerState::Landed) {
            ++landed_passes;
            EXPECT_EQ(frame_at(300, 460), kLanded);
        }
    }
    EXPECT_TRUE(landed_passes == 2 || landed_passes == 3);
    EXPECT_EQ(walker.x, 305);
    EXPECT_TRUE(shows_background({300, 440, 304, 479}));  // the jump leaves no trace
}

TEST_F(MapLifeTest, WalkerJumpsNowAndThen) {
    Walker walker;
    int jumps = 0;
    for (int pass = 0; pass < 3000; ++pass) {
        const WalkerState before = walker.state;
        animate_walker(context, walker, random);
        jumps += before == WalkerState::Walking && walker.state == WalkerState::Rising;
        ASSERT_GE(walker.y, 440);
        ASSERT_LE(walker.y, 460);
        ASSERT_GE(walker.x, 0);
        ASSERT_LE(walker.x, 620);
    }
    // Each jump is one walking pass in 100 followed by 20 passes rising, 5
    // falling and 1 or 2 landed: a cycle of a geometric run of walking passes
    // (mean 100, variance 0.99 / 0.01^2 = 9900) plus about 26.5, so mean
    // m = 126.5 passes. Over t = 3000 passes the count of jumps has mean
    // t / m = 23.7 and variance t x 9900 / m^3 = 14.7, one standard deviation
    // 3.8. Four of them: 23.7 -/+ 15.3, so 9..39.
    EXPECT_GE(jumps, 9);
    EXPECT_LE(jumps, 39);
}

struct HeadingCase {
    int kind;
    Heading heading;
    float x;
    float y;
    int frame1;
    int frame2;
};

TEST_F(MapLifeTest, WandererSpritesByKindAndHeading) {
    open_outside_the_search();
    constexpr HeadingCase kCases[] = {
        {2, Heading::Left, 8.0f, 22.0f, 53, 54},
        {4, Heading::Up, 5.0f, 24.0f, 73, 74},
        {1, Heading::Down, 5.0f, 21.0f, 51, 52},
        {3, Heading::Right, 2.0f, 22.0f, 63, 64},
    };
    for (const HeadingCase& c : kCases) {
        life.wanderers[1] = Wanderer{c.x, c.y, c.heading, 1, static_cast<std::int16_t>(c.kind)};
        std::vector<int> drawn;
        for (int step = 0; step < 4; ++step) {
            animate_wanderers(context, life, state, random);
            drawn.push_back(wanderer_sprite_at(life.wanderers[1]));
        }
        EXPECT_EQ(drawn, (std::vector<int>{c.frame2, c.frame1, c.frame2, c.frame1})) << c.kind;
        EXPECT_EQ(life.wanderers[1].heading, c.heading) << c.kind;  // the tile ahead is open
    }
}

TEST_F(MapLifeTest, WandererMovesAQuarterTileAndRestoresItsOldSquare) {
    open_outside_the_search();
    life.wanderers[1] = Wanderer{2.0f, 22.0f, Heading::Right, 1, 1};
    kit_mouse_show();
    animate_wanderers(context, life, state, random);
    EXPECT_FLOAT_EQ(life.wanderers[1].x, 2.25f);
    EXPECT_TRUE(shows_tile(0, 25, 420, sprite_colour(48), background_colour(27, 422)));
    animate_wanderers(context, life, state, random);
    EXPECT_TRUE(shows_background({25, 420, 29, 439}));  // what the first step left is gone
    EXPECT_TRUE(shows_tile(0, 30, 420, sprite_colour(47), background_colour(32, 422)));
    EXPECT_EQ(kit_active_page(), 0);
    EXPECT_TRUE(kit_mouse_visible());
}

struct EdgeCase {
    Wanderer start;
    const char* what;
};

TEST_F(MapLifeTest, WanderersEndAtTheMapsEdges) {
    open_outside_the_search();
    const EdgeCase kCases[] = {
        {{5.0f, 1.25f, Heading::Up, 1, 1}, "up to row 1"},
        {{5.0f, 23.75f, Heading::Down, 1, 2}, "down to row 24"},
        {{31.75f, 22.0f, Heading::Right, 1, 3}, "right to column 32"},
        {{1.25f, 22.0f, Heading::Left, 1, 4}, "left to column 1"},
    };
    for (const EdgeCase& c : kCases) {
        life.wanderers[1] = c.start;
        const auto before = page_copy(0);
        animate_wanderers(context, life, state, random);
        EXPECT_EQ(life.wanderers[1].heading, Heading::Inactive) << c.what;
        // Its old square is restored and it is not drawn where it stopped.
        const int x = static_cast<int>(20.0f * c.start.x) - 20;
        const int y = static_cast<int>(20.0f * c.start.y) - 20;
        const Rect area = changed_area(before);
        EXPECT_EQ(area.x1, x) << c.what;
        EXPECT_EQ(area.y1, y) << c.what;
        EXPECT_EQ(area.x2, x + 19) << c.what;
        EXPECT_EQ(area.y2, y + 19) << c.what;
        EXPECT_TRUE(shows_background({x, y, x + 19, y + 19})) << c.what;
    }
}

TEST_F(MapLifeTest, WandererEndsWhenTheTileAheadIsNotOpen) {
    open_everything();
    state.map_rows.set(15, 9, 'T');
    life.wanderers[1] = Wanderer{15.0f, 10.25f, Heading::Up, 1, 1};
    animate_wanderers(context, life, state, random);
    EXPECT_EQ(life.wanderers[1].heading, Heading::Inactive);
    life.wanderers[2] = Wanderer{15.0f, 11.25f, Heading::Up, 1, 1};
    animate_wanderers(context, life, state, random);
    EXPECT_EQ(life.wanderers[2].heading, Heading::Up);  // y 11 is whole; row 10 ahead is open
    EXPECT_FLOAT_EQ(life.wanderers[2].y, 11.0f);
}

TEST_F(MapLifeTest, AWandererBlockedWhereItAppearsEndsAtOnce) {
    // One open tile, (20, 12), walled in by four Child Centers under
    // construction, one on each side: whatever its heading, a wanderer
    // appears there with its way blocked.
    state.map_rows.set(20, 12, 'E');
    place_building(1, BuildingKind::ChildCenter, 19, 10, 1);  // north: (19..20, 10..11)
    place_building(2, BuildingKind::ChildCenter, 21, 11, 2);  // east: (21..22, 11..12)
    place_building(3, BuildingKind::ChildCenter, 20, 13, 3);  // south: (20..21, 13..14)
    place_building(4, BuildingKind::ChildCenter, 18, 12, 4);  // west: (18..19, 12..13)
    redraw_map_objects(context, state, 1, 1, kMapColumns, kMapRows);
    ASSERT_EQ(pixel(0, 370, 190), sprite_colour(16));  // the north one's top-left quarter
    const auto before = page_copy(0);
    int left_walking = 0;  // wanderers still walking after a pass
    for (int pass = 0; pass < 20; ++pass) {
        animate_wanderers(context, life, state, random);
        for (int w = 1; w <= kWandererCount; ++w)
            left_walking += life.wanderers[static_cast<std::size_t>(w)].heading != Heading::Inactive;
    }
    EXPECT_EQ(left_walking, 0);
    // Nothing but the open tile itself was touched: no building lost a strip.
    EXPECT_TRUE(tiles_unchanged(before, 19, 10, 20, 11));
    EXPECT_TRUE(tiles_unchanged(before, 21, 11, 22, 12));
    EXPECT_TRUE(tiles_unchanged(before, 20, 13, 21, 14));
    EXPECT_TRUE(tiles_unchanged(before, 18, 12, 19, 13));
    const Rect area = changed_area(before);
    EXPECT_TRUE(area.x1 > area.x2 || (area.x1 >= 380 && area.y1 >= 220 && area.x2 <= 399 && area.y2 <= 239));
}

struct BuiltInTheWayCase {
    float x;  // heading right along row 22
    const char* what;
};

TEST_F(MapLifeTest, AWandererWhoseLandIsBuiltOnEndsWithoutTouchingTheBuilding) {
    // A Child Center under construction is placed on row 22 (columns 4..5,
    // rows 21..22) while a wanderer walks that row: the construction screen
    // restored the whole screen, so no wanderer picture is left on page 0.
    const BuiltInTheWayCase kCases[] = {
        {3.0f, "on the tile before it"},
        {3.5f, "half into it"},
        {4.0f, "on its first column"},
        {5.75f, "leaving it"},
    };
    for (const BuiltInTheWayCase& c : kCases) {
        kit_fill_box(kModeSet, kShownColour, 0, 0, kScreenWidth - 1, kScreenHeight - 1);
        for (int r = 1; r <= kMapRows; ++r)
            state.map_rows.rows[static_cast<std::size_t>(r)] = std::string(kMapColumns, 'T');
        open_outside_the_search();
        place_building(1, BuildingKind::ChildCenter, 4, 21, 2);
        redraw_map_objects(context, state, 1, 1, kMapColumns, kMapRows);
        ASSERT_EQ(pixel(0, 70, 410), sprite_colour(17));
        life.wanderers[1] = Wanderer{c.x, 22.0f, Heading::Right, 1, 1};
        const auto before = page_copy(0);
        for (int pass = 0; pass < 8; ++pass) animate_wanderers(context, life, state, random);
        EXPECT_EQ(life.wanderers[1].heading, Heading::Inactive) << c.what;
        EXPECT_TRUE(tiles_unchanged(before, 4, 21, 5, 22)) << c.what;
        // What it restored is the open land it stood on, from the clean background.
        const Rect area = changed_area(before);
        if (area.x1 <= area.x2) {
            EXPECT_TRUE(shows_background(area)) << c.what;
            EXPECT_GE(area.y1, 420) << c.what;
        }
    }
}

TEST_F(MapLifeTest, NoOpenLandWhereTheyAreSoughtLeavesWanderersInactive) {
    open_outside_the_search();
    const auto before = page_copy(0);
    kit_mouse_show();
    for (int pass = 0; pass < 10; ++pass) animate_wanderers(context, life, state, random);
    for (int w = 1; w <= kWandererCount; ++w) {
        EXPECT_EQ(life.wanderers[static_cast<std::size_t>(w)].heading, Heading::Inactive);
    }
    EXPECT_EQ(page_copy(0), before);
    EXPECT_EQ(kit_active_page(), 0);
    EXPECT_TRUE(kit_mouse_visible());
}

TEST_F(MapLifeTest, WanderersAppearAtTheEdgeOfAnOpenStretch) {
    // One open column (20, rows 5..10) and one open row (12, columns 3..9).
    for (int r = 5; r <= 10; ++r) state.map_rows.set(20, r, 'E');
    for (int c = 3; c <= 9; ++c) state.map_rows.set(c, 12, 'P');
    auto open = [&](int c, int r) { return state.map_rows.at(c, r) == 'E' || state.map_rows.at(c, r) == 'P'; };
    int births = 0;
    for (int pass = 0; pass < 400; ++pass) {
        const MapLife before = life;
        animate_wanderers(context, life, state, random);
        for (int w = 1; w <= kWandererCount; ++w) {
            const Wanderer& wanderer = life.wanderers[static_cast<std::size_t>(w)];
            if (before.wanderers[static_cast<std::size_t>(w)].heading != Heading::Inactive ||
                wanderer.heading == Heading::Inactive) {
                continue;
            }
            ++births;
            // One quarter step from where it came to life.
            int dc = 0;
            int dr = 0;
            switch (wanderer.heading) {
            case Heading::Up: dr = -1; break;
            case Heading::Down: dr = 1; break;
            case Heading::Left: dc = -1; break;
            default: dc = 1; break;
            }
            const float bx = wanderer.x - 0.25f * static_cast<float>(dc);
            const float by = wanderer.y - 0.25f * static_cast<float>(dr);
            const int c = static_cast<int>(bx);
            const int r = static_cast<int>(by);
            ASSERT_EQ(bx, static_cast<float>(c));
            ASSERT_EQ(by, static_cast<float>(r));
            ASSERT_TRUE(open(c, r)) << c << "," << r;
            // Nothing open between it and the edge it came from.
            if (dr != 0) {
                ASSERT_GE(c, 11);
                ASSERT_LE(c, 28);
                for (int k = r - dr; k >= 1 && k <= kMapRows; k -= dr) ASSERT_FALSE(open(c, k)) << c << "," << k;
            } else {
                ASSERT_GE(r, 4);
                ASSERT_LE(r, 20);
                for (int k = c - dc; k >= 1 && k <= kMapColumns; k -= dc) ASSERT_FALSE(open(k, r)) << k << "," << r;
            }
            ASSERT_GE(wanderer.kind, 1);
            ASSERT_LE(wanderer.kind, 4);
            ASSERT_EQ(wanderer.frame, 2);  // born with frame 1, toggled by its first step
        }
    }
    EXPECT_GT(births, 50);
}

TEST_F(MapLifeTest, OnlyTheSearchedBandCounts) {
    // Open land only in column 5: up and down search columns 11..28 and find none,
    // left and right search rows 4..20 and find column 5.
    for (int r = 1; r <= kMapRows; ++r) state.map_rows.set(5, r, 'E');
    for (int pass = 0; pass < 50; ++pass) {
        animate_wanderers(context, life, state, random);
        for (int w = 1; w <= kWandererCount; ++w) {
            const Wanderer& wanderer = life.wanderers[static_cast<std::size_t>(w)];
            if (wanderer.heading == Heading::Inactive) continue;
            ASSERT_TRUE(wanderer.heading == Heading::Left || wanderer.heading == Heading::Right);
        }
    }
}

TEST_F(MapLifeTest, ResetClearsEveryWanderer) {
    open_everything();
    for (int pass = 0; pass < 3; ++pass) animate_wanderers(context, life, state, random);
    life.walker.x = 100;
    reset_wanderers(life);
    for (const Wanderer& w : life.wanderers) {
        EXPECT_EQ(w.heading, Heading::Inactive);
        EXPECT_EQ(w.x, 0.0f);
        EXPECT_EQ(w.kind, 0);
    }
    EXPECT_EQ(life.walker.x, 100);
}

}  // namespace
