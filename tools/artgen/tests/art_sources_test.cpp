// SPDX-License-Identifier: GPL-3.0-or-later
// The art itself, rendered from assets/art: the island map keeps the places
// the game relies on, the sprite sheet holds every picture of the sprite
// table and the button faces as the game copies them, the island picture
// matches the map, and the viewer's pictures fit its screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "tools/artgen/art_set.h"
#include "tools/artgen/island_map.h"
#include "tools/artgen/island_rules.h"
#include "tools/pcx_writer/pcx_writer.h"

namespace {

const std::string kSource = ARTGEN_SOURCE_DIR;

class ArtSources : public ::testing::Test {
protected:
    // One rendering for all the cases.
    static void SetUpTestSuite() {
        // Runs once before the first case. The cases share both objects and only read them, so
        // their order does not matter.
        art_ = std::make_unique<ArtSet>(render_art(kSource, ARTGEN_FONT_DIR));
        map_ = std::make_unique<IslandMap>(load_island_map(kSource + "/OSTMERE.MAP"));
    }
    static void TearDownTestSuite() {
        art_.reset();
        map_.reset();
    }
    // The reference points into art_ and is good until the suite is torn down. A wrong name
    // throws, which fails the case that asked.
    static const Canvas& picture(const std::string& file) {
        for (const Picture& p : art_->pictures)
            if (p.file == file) return p.canvas;
        throw std::runtime_error("no picture " + file);
    }
    // Both corners are included. It stops at the first pixel of another colour.
    static bool all_of(const Canvas& c, int x1, int y1, int x2, int y2, std::uint8_t colour) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (c.at(x, y) != colour) return false;
        return true;
    }
    // Not the opposite of all_of: a rectangle of mixed colours makes any_of true and all_of false
    // for the same colour.
    static bool any_of(const Canvas& c, int x1, int y1, int x2, int y2, std::uint8_t colour) {
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x)
                if (c.at(x, y) == colour) return true;
        return false;
    }
    static std::unique_ptr<ArtSet> art_;
    static std::unique_ptr<IslandMap> map_;
};
std::unique_ptr<ArtSet> ArtSources::art_;
std::unique_ptr<IslandMap> ArtSources::map_;

bool open_land(char c) { return c == 'E' || c == 'P'; }

struct Rect {
    int x1, y1, x2, y2;
};

// The game's sprite table, written out independently of sheet.txt.
Rect sprite_rect(int n) {
    // The three shapes take a top left corner and return inclusive corners: 20 x 20, 40 x 20 and
    // 40 x 40 pixels.
    auto tile = [](int x, int y) { return Rect{x, y, x + 19, y + 19}; };
    auto wide = [](int x, int y) { return Rect{x, y, x + 39, y + 19}; };
    auto big = [](int x, int y) { return Rect{x, y, x + 39, y + 39}; };
    // Each test relies on the ones above having returned, so the order matters. Sprite 7 falls to
    // the second line and gives (40, 20) to (79, 39).
    if (n <= 5) return tile(20 * (n - 1), 0);
    if (n <= 10) return wide(40 * (n - 6), 20);
    if (n <= 15) return wide(40 * (n - 11), 40);
    if (n <= 20) return big(40 * (n - 16), 60);
    if (n <= 25) return big(40 * (n - 21), 100);
    if (n <= 30) return big(40 * (n - 26), 140);
    if (n <= 34) return tile(20 * (n - 31), 180);
    if (n <= 38) return tile(20 * (n - 35), 200);
    if (n == 39) return tile(0, 220);
    // These four share their rectangles with sprites 31 to 34.
    if (n <= 43) return tile(20 * (n - 40), 180);
    if (n == 77) return tile(20, 220);
    if (n == 78) return tile(40, 220);
    // Sprites 45 to 76 are four rows of eight frames. Sprite 60 is 15 past the first, so kind 1
    // and frame 7, at (140, 280). The caller must leave out 44, which would give a negative x.
    const int kind = (n - 45) / 8, frame = (n - 45) % 8;
    return tile(20 * frame, 260 + 20 * kind);
}

}  // namespace

TEST_F(ArtSources, MapKeepsThePlacesTheGameReliesOn) {
    const std::set<char> letters{'E', 'P', 'F', 'G', 'S', 'C', 'T', 'U', 'M', 'L'};
    int open = 0;
    // Map columns and rows count from 1, and at() takes the column first.
    for (int r = 1; r <= kMapRows; ++r)
        for (int c = 1; c <= kMapColumns; ++c) {
            const char l = map_->at(c, r);
            EXPECT_TRUE(letters.count(l)) << "tile " << c << "," << r;
            if (l == 'F') {
                EXPECT_TRUE(c <= 8 && r >= 14) << "forest ground outside the Foresters' search";
            }
            // Counts only 'E', although open_land also accepts 'P'.
            if (l == 'E') ++open;
        }
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(map_->at(c, 14), 'G') << "the four built-in trees";
    for (int r = 2; r <= 10; ++r)
        for (int c = 1; c <= 5; ++c) EXPECT_EQ(map_->at(c, r), 'M') << "menu buttons and week label";
    // No tile of the bottom row may be open land, forest ground or a built-in tree.
    for (int c = 1; c <= kMapColumns; ++c) {
        const char l = map_->at(c, 24);
        EXPECT_FALSE(open_land(l) || l == 'F' || l == 'G') << "the walker's lane at column " << c;
    }
    // One open tile anywhere in the column is enough; the loop over rows below asks the same of
    // each row.
    for (int c = 11; c <= 28; ++c) {
        bool found = false;
        for (int r = 1; r <= kMapRows; ++r) found = found || open_land(map_->at(c, r));
        EXPECT_TRUE(found) << "wanderers heading up or down need open land in column " << c;
    }
    for (int r = 4; r <= 20; ++r) {
        bool found = false;
        for (int c = 1; c <= kMapColumns; ++c) found = found || open_land(map_->at(c, r));
        EXPECT_TRUE(found) << "wanderers heading left or right need open land in row " << r;
    }
    EXPECT_GE(open, 200) << "room for dozens of buildings";
    int sites = 0;
    // One larger than the map's 24 rows and 32 columns, so that the map's own numbers can be used
    // as indices. Row 0 and column 0 stay unused.
    std::array<std::array<bool, 33>, 25> used{};
    // Stops one short of the last row and column because the 2 x 2 block reaches r + 1 and c + 1.
    for (int r = 1; r < kMapRows; ++r)
        for (int c = 1; c < kMapColumns; ++c) {
            bool free = true;
            // A site needs four 'E' tiles that no earlier site took. Claimed tiles are marked
            // below, so sites never overlap: a strip 2 rows high and 5 columns wide counts as two.
            for (int dr = 0; dr < 2; ++dr)
                for (int dc = 0; dc < 2; ++dc)
                    free = free && map_->at(c + dc, r + dr) == 'E' &&
                           !used[static_cast<std::size_t>(r + dr)][static_cast<std::size_t>(c + dc)];
            if (!free) continue;
            ++sites;
            for (int dr = 0; dr < 2; ++dr)
                for (int dc = 0; dc < 2; ++dc)
                    used[static_cast<std::size_t>(r + dr)][static_cast<std::size_t>(c + dc)] = true;
        }
    EXPECT_GE(sites, 40) << "many separate sites for 2 x 2 buildings";
    // Each row is 32 letters and two line-end bytes, 34 in all, so the whole text is 816 bytes.
    EXPECT_EQ(art_->map_text.size(), 24u * 34u) << "24 rows of 32 letters with CR LF";
}

TEST_F(ArtSources, SheetHoldsEveryPictureOfTheSpriteTable) {
    const Canvas& sheet = picture("GRAPHICS");
    ASSERT_EQ(sheet.width, 640);
    ASSERT_EQ(sheet.height, 480);
    for (int n = 1; n <= 78; ++n) {
        // sprite_rect has no rectangle for 44.
        if (n == 44) continue;
        const Rect r = sprite_rect(n);
        // A single pixel that is not 15 is enough; this finds empty places, not wrong pictures.
        bool drawn = false;
        for (int y = r.y1; y <= r.y2; ++y)
            for (int x = r.x1; x <= r.x2; ++x) drawn = drawn || sheet.at(x, y) != 15;
        EXPECT_TRUE(drawn) << "sprite " << n;
    }
    // The walker's row, y 240 to 259, lies between the rows sprite_rect covers, so it is checked
    // separately.
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_FALSE(all_of(sheet, 20 * frame, 240, 20 * frame + 19, 259, 15)) << "walker frame " << frame;
}

TEST_F(ArtSources, ButtonFacesAreFramesAroundATransparentInside) {
    const Canvas& sheet = picture("GRAPHICS");
    // Two wide faces of 80 x 28, then two small ones of 29 x 29, corners included.
    const Rect faces[] = {{560, 0, 639, 27}, {560, 28, 639, 55}, {560, 57, 588, 85}, {560, 87, 588, 115}};
    for (const Rect& f : faces) {
        // The frame is four pixels thick, so the inside begins four pixels in from each side.
        EXPECT_TRUE(all_of(sheet, f.x1 + 4, f.y1 + 4, f.x2 - 4, f.y2 - 4, 15))
            << "inside of the face at " << f.x1 << "," << f.y1;
        EXPECT_FALSE(any_of(sheet, f.x1, f.y1, f.x2, f.y1 + 3, 15)) << "top edge";
        EXPECT_FALSE(any_of(sheet, f.x1, f.y2 - 3, f.x2, f.y2, 15)) << "bottom edge";
    }
    // Released: light above, dark below; pressed: the other way round.
    EXPECT_EQ(sheet.at(600, 2), 89);
    // Both samples lie two rows in from their edge: y 2 and 25 in the face from 0 to 27, and y 30
    // and 53 in the one from 28 to 55.
    EXPECT_EQ(sheet.at(600, 25), 64);
    EXPECT_EQ(sheet.at(600, 30), 64);
    EXPECT_EQ(sheet.at(600, 53), 89);
    // Buttons put as they are: no transparent colour in them.
    const Rect whole[] = {{79, 382, 158, 409},  {78, 416, 157, 443},  {12, 349, 91, 376},
                          {119, 349, 198, 376}, {599, 221, 627, 249}, {599, 393, 627, 421}};
    for (const Rect& b : whole) {
        // Neither 15, transparent in the faces above, nor 230, transparent in the roster window,
        // may appear.
        EXPECT_FALSE(any_of(sheet, b.x1, b.y1, b.x2, b.y2, 15)) << "button at " << b.x1 << "," << b.y1;
        EXPECT_FALSE(any_of(sheet, b.x1, b.y1, b.x2, b.y2, 230)) << "button at " << b.x1 << "," << b.y1;
    }
}

TEST_F(ArtSources, RosterWindowHasItsControlsWhereTheRosterLooks) {
    const Canvas& sheet = picture("GRAPHICS");
    constexpr int dx = 120, dy = 90;  // sheet = screen + (120, 90)
    EXPECT_TRUE(all_of(sheet, 135 + dx, 135 + dy, 460 + dx, 327 + dy, 15)) << "the list area";
    // This is the picture's own top left pixel: screen (120, 90) plus the offset.
    EXPECT_EQ(sheet.at(240, 180), 230) << "the map shows through outside the rounded corner";
    struct Control {
        int x, y, w, h;
    };
    // Position on the screen, then size. The two wide buttons come first, followed by three small
    // ones in the right-hand column.
    std::vector<Control> controls = {
        {131, 102, 80, 28}, {211, 102, 80, 28}, {479, 101, 29, 29}, {479, 131, 29, 29}, {479, 303, 29, 29}};
    // The step of 29 equals the button width, so neighbours touch without sharing a pixel. The six
    // start at x 291 to 436, the nine below at 167 to 399.
    for (int i = 0; i < 6; ++i) controls.push_back({291 + 29 * i, 101, 29, 29});
    for (int i = 0; i < 9; ++i) controls.push_back({167 + 29 * i, 345, 29, 29});
    for (const Control& c : controls) {
        // The first control runs from (251, 192) to (330, 219) on the sheet.
        const int x1 = c.x + dx, y1 = c.y + dy, x2 = x1 + c.w - 1, y2 = y1 + c.h - 1;
        // The outline of a button at each corner, the face's edges inside it.
        for (const auto& [x, y] : {std::pair{x1, y1}, std::pair{x2, y1}, std::pair{x1, y2}, std::pair{x2, y2}})
            EXPECT_EQ(sheet.at(x, y), 136) << "corner of the control at screen " << c.x << "," << c.y;
        // One row inside the outline and ten columns from the left, clear of the corners. The
        // colours are those of the released face: light above, dark below.
        EXPECT_EQ(sheet.at(x1 + 10, y1 + 1), 89) << "top edge of the control at screen " << c.x << "," << c.y;
        EXPECT_EQ(sheet.at(x1 + 10, y2 - 1), 64) << "bottom edge of the control at screen " << c.x << "," << c.y;
    }
}

TEST_F(ArtSources, IslandPictureMatchesTheMap) {
    const Canvas& screen = picture("SCREEN");
    ASSERT_EQ(screen.width, 640);
    ASSERT_EQ(screen.height, 480);
    // Buildable land is plain meadow: only the meadow's colours.
    const IslandRules rules = load_island_rules(kSource + "/island.txt");
    // The union of four colour ramps from the rules file; a pixel may use any colour of any of
    // them.
    std::set<int> meadow;
    for (const char* ramp : {"grass", "grass_light", "grass_dark", "flowers"})
        for (int c : rules.ramp(ramp)) meadow.insert(c);
    for (int r = 1; r <= kMapRows; ++r)
        for (int c = 1; c <= kMapColumns; ++c) {
            if (map_->at(c, r) != 'E') continue;
            // Tiles are 20 pixels square and count from 1, so tile (3, 2) covers x 40 to 59 and y
            // 20 to 39.
            for (int y = 20 * r - 20; y < 20 * r; ++y)
                for (int x = 20 * c - 20; x < 20 * c; ++x)
                    ASSERT_TRUE(meadow.count(screen.at(x, y)))
                        << "tile " << c << "," << r << " pixel " << x << "," << y;
        }
    // The menu buttons in the picture look exactly like the released face
    // the game puts over them, frame and all.
    const Canvas& sheet = picture("GRAPHICS");
    // The tops are 28 apart, the height of a face, so the five buttons form one unbroken column
    // from y 33 to 172.
    for (int top : {33, 61, 89, 117, 145})
        for (int y = 0; y < 28; ++y)
            for (int x = 0; x < 80; ++x) {
                const std::uint8_t face = sheet.at(560 + x, y);
                // Colour 15 is the transparent inside of the face, where the picture may show
                // anything, such as a label.
                if (face != 15) {
                    ASSERT_EQ(screen.at(10 + x, top + y), face) << "menu button at y " << top;
                }
            }
    EXPECT_TRUE(all_of(screen, 18, 178, 86, 196, 0)) << "the week label's plate is plain black";
}

TEST_F(ArtSources, ViewerPicturesFitTheViewer) {
    for (const char* name : {"OLOG", "MENU", "CASTLE", "TREE", "FIVE", "BUT1", "BUT2", "NEW-3", "NEW-4", "NEW-7",
                             "NEW-8", "NEW-9", "NEW-11", "NEW-12"}) {
        const Canvas& p = picture(name);
        EXPECT_EQ(p.width, 143) << name << " fills the picture panel";
        EXPECT_EQ(p.height, 227) << name;
    }
    for (const char* name : {"ARR", "ARR2"}) {
        const Canvas& p = picture(name);
        EXPECT_EQ(p.width, 24);
        EXPECT_EQ(p.height, 24);
        // The corner must be background and the centre must be drawn, so an empty picture fails as
        // well.
        EXPECT_EQ(p.at(0, 0), 15) << name << " has a transparent background";
        EXPECT_NE(p.at(12, 12), 15) << name;
    }
    const Canvas& background = picture("BACKGRND");
    EXPECT_TRUE(all_of(background, 25, 25, 175, 180, 87)) << "plain faces under the topic labels";
    EXPECT_TRUE(all_of(background, 200, 25, 235, 96, 87)) << "plain faces under the arrows";
    // Comparing each row with the next makes rows 101 to 450 all alike. Colours may still differ
    // from column to column.
    for (int y = 101; y < 450; ++y)
        for (int x = 204; x <= 231; ++x)
            ASSERT_EQ(background.at(x, y), background.at(x, y + 1)) << "the thumb looks the same all along the track";
}

TEST_F(ArtSources, EveryPictureEncodes) {
    // The 19 are the sheet, the screen, the viewer's background, two arrows and the fourteen panel
    // pictures named above. Adding a picture means raising this number.
    EXPECT_EQ(art_->pictures.size(), 19u);
    for (const Picture& p : art_->pictures)
        EXPECT_FALSE(encode_pcx(p.canvas.width, p.canvas.height, p.canvas.pixels).empty()) << p.file;
}
