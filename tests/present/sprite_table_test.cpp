// SPDX-License-Identifier: GPL-3.0-or-later
// The numbered sprite table, the fixed regions of the sheet and the choice of
// sprite for each map object.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "present/map_sprites.h"
#include "present/sprite_sheet.h"

namespace {

// A sprite number and the sheet rectangle expected for it. Corners are inclusive, so 0 to 19 is 20
// pixels.
struct RectCase {
    int sprite;
    SheetRect rect;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// RectCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RectCase& c, std::ostream* out) {
    *out << "sprite " << c.sprite << " at (" << c.rect.x1 << "," << c.rect.y1 << ")-(" << c.rect.x2 << "," << c.rect.y2
         << ")";
}

class SpriteRectTest : public testing::TestWithParam<RectCase> {};

TEST_P(SpriteRectTest, GivesTheRectangleOfItsGroup) {
    SheetRect rect{};
    EXPECT_TRUE(sprite_sheet_rect(GetParam().sprite, rect));
    EXPECT_EQ(rect, GetParam().rect);
}

// Most cases are the first and last sprite of a run, which pins both the start and the spacing.
// Sprite 20 is the fifth of the 40-pixel-wide run from 16, so its left edge is 4 * 40 = 160.
// Sprites 77 and 78 fall outside that order and lie back in the row at y 220. The sprite number
// becomes the test name, so a number may be listed only once.
INSTANTIATE_TEST_SUITE_P(
    Groups, SpriteRectTest,
    testing::Values(RectCase{1, {0, 0, 19, 19}}, RectCase{5, {80, 0, 99, 19}}, RectCase{6, {0, 20, 39, 39}},
                    RectCase{10, {160, 20, 199, 39}}, RectCase{11, {0, 40, 39, 59}}, RectCase{15, {160, 40, 199, 59}},
                    RectCase{16, {0, 60, 39, 99}}, RectCase{20, {160, 60, 199, 99}}, RectCase{21, {0, 100, 39, 139}},
                    RectCase{25, {160, 100, 199, 139}}, RectCase{26, {0, 140, 39, 179}},
                    RectCase{30, {160, 140, 199, 179}}, RectCase{31, {0, 180, 19, 199}},
                    RectCase{34, {60, 180, 79, 199}}, RectCase{35, {0, 200, 19, 219}}, RectCase{38, {60, 200, 79, 219}},
                    RectCase{39, {0, 220, 19, 239}}, RectCase{45, {0, 260, 19, 279}},
                    RectCase{52, {140, 260, 159, 279}}, RectCase{53, {0, 280, 19, 299}},
                    RectCase{61, {0, 300, 19, 319}}, RectCase{69, {0, 320, 19, 339}},
                    RectCase{76, {140, 320, 159, 339}}, RectCase{77, {20, 220, 39, 239}},
                    RectCase{78, {40, 220, 59, 239}}),
    [](const testing::TestParamInfo<RectCase>& info) { return "Sprite" + std::to_string(info.param.sprite); });

// Numbers 40 to 43 repeat the rectangles of 31 to 34: sprite 40 must give (0,180)-(19,199), as
// sprite 31 does.
TEST(SpriteRect, FortyToFortyThreeAreTheYoungTrees) {
    for (int n = 40; n <= 43; ++n) {
        SheetRect copy{};
        SheetRect young{};
        // Both lookups must succeed before the comparison, since two rectangles still at zero
        // would compare equal.
        ASSERT_TRUE(sprite_sheet_rect(n, copy));
        ASSERT_TRUE(sprite_sheet_rect(n - 9, young));
        EXPECT_EQ(copy, young) << n;
    }
}

// 44 is a gap inside the table, 0 and 79 lie just past its ends, and the other two are far out.
// The rectangle starts with four different nonzero values so that clearing it, or writing only
// part of it, would show.
TEST(SpriteRect, NumbersWithoutEntryLeaveTheRectangleAlone) {
    for (int n : {44, 0, 79, -1, 1000}) {
        SheetRect rect{1, 2, 3, 4};
        EXPECT_FALSE(sprite_sheet_rect(n, rect)) << n;
        EXPECT_EQ(rect, (SheetRect{1, 2, 3, 4})) << n;
    }
}

// The drawing code handles sprites in 20-pixel tiles, so a new entry must keep to 20x20, 40x20 or
// 40x40. Numbers without an entry, such as 44, are passed over.
TEST(SpriteRect, EveryEntryIsOneTwoOrFourTiles) {
    for (int n = 1; n <= 78; ++n) {
        SheetRect rect{};
        if (!sprite_sheet_rect(n, rect)) continue;
        const bool one = rect.width() == 20 && rect.height() == 20;
        const bool two = rect.width() == 40 && rect.height() == 20;
        const bool four = rect.width() == 40 && rect.height() == 40;
        EXPECT_TRUE(one || two || four) << n;
    }
}

// Width and height count both end pixels. The press animation and the panel buttons rely on these
// sizes to cover the same area with either face.
TEST(SheetRegions, FacesHaveTheirButtonSizes) {
    for (SheetRegion wide : {SheetRegion::WideReleased, SheetRegion::WidePressed, SheetRegion::OkFace,
                             SheetRegion::CancelFace, SheetRegion::LoadFace, SheetRegion::SaveFace}) {
        EXPECT_EQ(sheet_region(wide).width(), 80);
        EXPECT_EQ(sheet_region(wide).height(), 28);
    }
    for (SheetRegion small : {SheetRegion::SmallReleased, SheetRegion::SmallPressed, SheetRegion::IncreaseFace,
                              SheetRegion::DecreaseFace}) {
        EXPECT_EQ(sheet_region(small).width(), 29);
        EXPECT_EQ(sheet_region(small).height(), 29);
    }
    // The roster window spans 400 by 300 pixels and ends at (639, 479), the last pixel of a
    // 640x480 page.
    EXPECT_EQ(sheet_region(SheetRegion::Landed), (SheetRect{80, 240, 99, 259}));
    EXPECT_EQ(sheet_region(SheetRegion::RosterWindow), (SheetRect{240, 180, 639, 479}));
}

// Kind and stage are plain integers so that the tables can also hold values outside the
// enumerations, such as -1. The cast happens at the call.
struct ObjectCase {
    int kind;
    int stage;
    int sprite;
};

// For kinds 3 to 8 the stage picks a sprite within a run of five, but the runs do not follow the
// order of the kinds: kind 4 starts at 16 and kind 5 at 6. Kinds -1, 0 and 9 give 0, a number
// without a sheet entry.
TEST(MapSprites, BuildingsByKindAndStage) {
    constexpr ObjectCase kCases[] = {
        {1, 5, 39}, {2, 5, 77}, {3, 5, 5},  {3, 1, 1},  {4, 1, 16}, {5, 2, 7}, {6, 5, 15},
        {7, 3, 23}, {8, 1, 26}, {8, 5, 30}, {-1, 5, 0}, {0, 0, 0},  {9, 1, 0},
    };
    for (const ObjectCase& c : kCases) {
        EXPECT_EQ(map_sprites::building_sprite(static_cast<BuildingKind>(c.kind), c.stage), c.sprite)
            << "kind " << c.kind << " stage " << c.stage;
    }
}

// Below stage 5 the stage decides, as in 30 + 4 = 34 for kind 3. From stage 5 on the kind decides,
// as in 34 + 2 = 36 for kind 2, and stage 6 still gives kind 1 its sprite 35.
TEST(MapSprites, TreesByStageThenKind) {
    constexpr ObjectCase kCases[] = {{1, 1, 31}, {3, 4, 34}, {2, 5, 36}, {4, 5, 38}, {1, 6, 35}};
    for (const ObjectCase& c : kCases) {
        EXPECT_EQ(map_sprites::tree_sprite(static_cast<TreeKind>(c.kind), c.stage), c.sprite)
            << "kind " << c.kind << " stage " << c.stage;
    }
}

// The arguments are kind, heading and frame. Each kind has eight sprites starting at 45, with two
// frames per heading in the heading order 3, 4, 1, 2. Kind 1, heading 2, frame 2 is thus 45 + 6 +
// 1 = 52.
TEST(MapSprites, WanderersByKindHeadingAndFrame) {
    EXPECT_EQ(map_sprites::wanderer_sprite(2, 3, 1), 53);
    EXPECT_EQ(map_sprites::wanderer_sprite(2, 3, 2), 54);
    EXPECT_EQ(map_sprites::wanderer_sprite(4, 1, 1), 73);
    EXPECT_EQ(map_sprites::wanderer_sprite(4, 1, 2), 74);
    EXPECT_EQ(map_sprites::wanderer_sprite(1, 2, 2), 52);
    EXPECT_EQ(map_sprites::wanderer_sprite(3, 4, 1), 63);
    // Heading 0 gives sprite 0, which has no sheet entry.
    EXPECT_EQ(map_sprites::wanderer_sprite(1, 0, 1), 0);
}

}  // namespace
