// SPDX-License-Identifier: GPL-3.0-or-later
// The PNG previews the build writes beside the pictures, for people to look
// at: each is checked for what makes it right, so that a black, blank or
// garbled preview fails.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "tests/png_file.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssetDir = OSTMERE_ASSET_DIR;
const fs::path kPreviewDir = kAssetDir / "preview";
const fs::path kArtSource = OSTMERE_ART_SOURCE_DIR;

// Index 15 does double duty: on the island picture it means see-through, but the week label is
// drawn in the same index as white. The tests therefore demand none of it on the island and plenty
// of it on the black plate.
constexpr int kTransparent = 15;
constexpr int kBlack = 0;

// Every picture of the data pack has a preview of its own name.
constexpr std::array<std::string_view, 19> kPictures = {
    "SCREEN", "GRAPHICS", "BACKGRND", "ARR",   "ARR2",  "OLOG",  "MENU",  "CASTLE", "TREE",   "FIVE",
    "BUT1",   "BUT2",     "NEW-3",    "NEW-4", "NEW-7", "NEW-8", "NEW-9", "NEW-11", "NEW-12",
};
constexpr std::array<std::string_view, 5> kScreenScenes = {"scene-main_screen", "scene-advice_screen",
                                                           "scene-construction_screen", "scene-roster_screen",
                                                           "scene-status_screen"};
constexpr std::array<std::string_view, 7> kContactSheets = {"sprites-buildings", "sprites-forest",  "sprites-icons",
                                                            "sprites-landmarks", "sprites-objects", "sprites-people",
                                                            "sprites-trees"};

// A failed read is only recorded, since ASSERT macros cannot be used in a function that returns a
// value. The caller still receives a picture, so tests assert its size before they walk its
// pixels.
IndexedPicture preview(std::string_view name) {
    IndexedPicture picture;
    const fs::path path = kPreviewDir / (std::string(name) + ".png");
    EXPECT_TRUE(read_indexed_png(path.string(), picture)) << path << " is not a 256-colour picture in the VGA palette";
    return picture;
}

// A PCX of the pack as the game's own reader decodes it.
IndexedPicture decoded_pcx(std::string_view name) {
    // The backend is local to this call, so it has to be forgotten again before the return
    // destroys it.
    HeadlessBackend backend;
    kit_use_backend(backend);
    kit_mode_640();
    kit_set_active_page(0);
    IndexedPicture picture;
    const std::string file = (kAssetDir / (std::string(name) + ".PCX")).string();
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> header{};
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    // A PCX header keeps its corners as little-endian 16-bit numbers at bytes 4 to 11, and both
    // corners belong to the picture, hence the + 1. A right edge stored as 127, 2 is 127 + 2 x 256
    // = 639; with a left edge of 0 the width is 640. If nothing could be read, the zeroed header
    // gives 1 by 1.
    picture.width = (header[8] | header[9] << 8) - (header[4] | header[5] << 8) + 1;
    picture.height = (header[10] | header[11] << 8) - (header[6] | header[7] << 8) + 1;
    EXPECT_EQ(kit_pcx_put(kModeSet, 0, 0, file), 1) << file;
    const std::uint8_t* page = kit_page_pixels(0);
    // The page is always kScreenWidth pixels wide, while the result is packed to the picture's own
    // width, so the rows are copied one at a time from the top left corner.
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) picture.pixels.push_back(page[y * kScreenWidth + x]);
    }
    kit_forget_backend(backend);
    return picture;
}

// One file stands for the whole set: without it the tests are skipped, and once it exists a
// missing preview counts as a failure.
bool previews_built() { return fs::exists(kPreviewDir / "island-with-village.png"); }

class Previews : public ::testing::Test {
protected:
    // Skipping in SetUp keeps the test body from running at all.
    void SetUp() override {
        if (!previews_built()) GTEST_SKIP() << "the previews are not built yet";
    }
};

TEST_F(Previews, EachPictureOfThePackIsShownPixelForPixelAtAWholeScale) {
    for (std::string_view name : kPictures) {
        SCOPED_TRACE(name);
        const IndexedPicture pcx = decoded_pcx(name);
        const IndexedPicture png = preview(name);
        ASSERT_GT(pcx.width, 0);
        // The division drops any remainder, so the equalities below are what prove a whole scale.
        // A width of 1300 over 640 gives 2, and 2 x 640 = 1280 then fails. The check for a
        // positive width has to come first because it is the divisor.
        const int scale = png.width / pcx.width;
        ASSERT_GE(scale, 1);
        ASSERT_EQ(png.width, scale * pcx.width);
        ASSERT_EQ(png.height, scale * pcx.height);
        int differ = 0;
        for (int y = 0; y < png.height; ++y) {
            // Each block of scale by scale pixels must repeat one source pixel: at scale 3,
            // columns 0 to 2 all read source column 0. Mismatches are summed so that a bad picture
            // gives one failure and not thousands.
            for (int x = 0; x < png.width; ++x) differ += png.at(x, y) != pcx.at(x / scale, y / scale);
        }
        EXPECT_EQ(differ, 0);
        // Equality alone would also hold for two pictures that are both blank, so some variety of
        // colour is required too.
        EXPECT_GE(png.distinct_colours(), 4);
    }
    // The doubled sheet is compared with the plain preview, which the loop above has already tied
    // to its PCX.
    const IndexedPicture sheet = preview("GRAPHICS");
    const IndexedPicture doubled = preview("GRAPHICS-x2");
    ASSERT_EQ(doubled.width, 1280);
    ASSERT_EQ(doubled.height, 960);
    int differ = 0;
    for (int y = 0; y < 960; ++y) {
        for (int x = 0; x < 1280; ++x) differ += doubled.at(x, y) != sheet.at(x / 2, y / 2);
    }
    EXPECT_EQ(differ, 0);
}

TEST_F(Previews, TheIslandHasAPlainBlackPlateForTheWeekLabel) {
    const IndexedPicture screen = preview("SCREEN");
    ASSERT_EQ(screen.width, 640);
    ASSERT_EQ(screen.height, 480);
    // Both corners are included: columns 20 to 80 are 61 and rows 180 to 193 are 14, so all 854
    // pixels must be black.
    EXPECT_EQ(screen.count(kBlack, 20, 180, 80, 193), 61 * 14);
    EXPECT_GT(screen.distinct_colours(), 32);
    // The island picture holds no transparent colour where sprites will let it through.
    EXPECT_EQ(screen.count(kTransparent, 100, 0, 639, 459), 0);
}

struct Put {
    std::string picture;
    // Tiles count from 1 and are 20 pixels square, so column 3, row 2 has its top left pixel at
    // (40, 20).
    int column, row;
};

// The pictures village.txt puts on the island.
std::vector<Put> village_puts() {
    std::vector<Put> puts;
    std::ifstream in(kArtSource / "village.txt");
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string word;
        Put put;
        // The chain stops at the first word that does not fit, so blank lines, other commands and
        // puts without both numbers are passed over. A file that cannot be opened gives an empty
        // list.
        if (words >> word && word == "put" && words >> put.picture >> put.column >> put.row) puts.push_back(put);
    }
    return puts;
}

TEST_F(Previews, TheVillageStandsOnItsTilesWithTheIslandShowingThrough) {
    const IndexedPicture screen = preview("SCREEN");
    const IndexedPicture village = preview("island-with-village");
    ASSERT_EQ(village.width, 640);
    ASSERT_EQ(village.height, 480);
    const std::vector<Put> puts = village_puts();
    // With an empty list the loops over the puts would check nothing, so a missing or misread
    // village.txt has to stop the test here.
    ASSERT_GT(puts.size(), 10u);
    // Anything a put may cover: its tile and, for the larger buildings, the
    // tiles to its right and below.
    std::vector<bool> covered(640 * 480, false);
    for (const Put& put : puts) {
        // The square is 40 by 40 pixels, two tiles each way, cut off at the edges of the screen so
        // that covered is never indexed past its end. Column 3, row 2 covers x 40 to 79 and y 20
        // to 59.
        for (int y = 20 * put.row - 20; y < 20 * put.row + 20 && y < 480; ++y) {
            for (int x = 20 * put.column - 20; x < 20 * put.column + 20 && x < 640; ++x) covered[y * 640 + x] = true;
        }
    }
    int changed = 0;
    int stray = 0;
    int transparent_shown = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            // Only pixels that differ from the bare island were drawn by a put; each of these must
            // lie in a covered square and must not be the transparent colour.
            if (village.at(x, y) == screen.at(x, y)) continue;
            ++changed;
            stray += !covered[y * 640 + x];
            transparent_shown += village.at(x, y) == kTransparent;
        }
    }
    EXPECT_EQ(stray, 0);
    EXPECT_EQ(transparent_shown, 0);
    for (const Put& put : puts) {
        SCOPED_TRACE(put.picture);
        int on_tile = 0;
        const int x0 = 20 * put.column - 20, y0 = 20 * put.row - 20;
        for (int y = y0; y < y0 + 20; ++y) {
            for (int x = x0; x < x0 + 20; ++x) on_tile += village.at(x, y) != screen.at(x, y);
        }
        EXPECT_GT(on_tile, 20);   // something stands there
        EXPECT_LT(on_tile, 400);  // and the island shows through somewhere
    }
    // Over the whole village the puts must average more than a quarter of a tile, 100 pixels each.
    // This is stricter than the 20 pixels asked of a single tile, and overlapping pixels count
    // once.
    EXPECT_GT(changed, 400 * static_cast<int>(puts.size()) / 4);
}

TEST_F(Previews, EveryScreenSceneIsDrawnOverTheVillage) {
    const IndexedPicture village = preview("island-with-village");
    for (std::string_view name : kScreenScenes) {
        SCOPED_TRACE(name);
        const IndexedPicture scene = preview(name);
        ASSERT_EQ(scene.width, 640);
        ASSERT_EQ(scene.height, 480);
        int same = 0;
        // Pixels at the same index are at the same place, because both pictures are stored row by
        // row at the same width.
        for (std::size_t i = 0; i < scene.pixels.size(); ++i) same += scene.pixels[i] == village.pixels[i];
        // Mostly the island with its village, but not all of it.
        EXPECT_GT(same, 640 * 480 / 3);
        EXPECT_LT(same, 640 * 480);
        // The menu's title stays as it is.
        int title_differs = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 100; ++x) title_differs += scene.at(x, y) != village.at(x, y);
        }
        EXPECT_EQ(title_differs, 0);
        // The week label is white on the black plate.
        EXPECT_GT(scene.count(15, 20, 180, 80, 193), 40);
    }
}

TEST_F(Previews, TheViewerSampleIsDrawnOnItsBackground) {
    const IndexedPicture background = preview("BACKGRND");
    const IndexedPicture sample = preview("viewer-sample");
    ASSERT_EQ(sample.width, 640);
    ASSERT_EQ(sample.height, 480);
    // The viewer's panels, page and picture cover most of the background;
    // its title and the line of keys at the foot stay as they are.
    int same = 0;
    for (std::size_t i = 0; i < sample.pixels.size(); ++i) same += sample.pixels[i] == background.pixels[i];
    // At least 5001 pixels must have changed, so a sample that is merely the background fails.
    EXPECT_LT(same, 640 * 480 - 5000);
    int kept_differs = 0;
    // Each array holds left, top, right and bottom, with the right and bottom edges included.
    for (const std::array<int, 4>& r :
         {std::array<int, 4>{40, 185, 160, 210}, std::array<int, 4>{280, 455, 570, 475}}) {
        for (int y = r[1]; y <= r[3]; ++y) {
            for (int x = r[0]; x <= r[2]; ++x) kept_differs += sample.at(x, y) != background.at(x, y);
        }
    }
    EXPECT_EQ(kept_differs, 0);
    EXPECT_LT(background.count(background.at(320, 240), 0, 0, 639, 479), 640 * 480);  // the background has its text
    EXPECT_GT(sample.distinct_colours(), background.distinct_colours());
}

TEST_F(Previews, TheSpriteContactSheetsShowSprites) {
    for (std::string_view name : kContactSheets) {
        SCOPED_TRACE(name);
        const IndexedPicture sheet = preview(name);
        // These are low floors that catch an empty or single-coloured sheet; the sprites
        // themselves are not compared with anything.
        EXPECT_GT(sheet.width, 100);
        EXPECT_GT(sheet.height, 50);
        EXPECT_GE(sheet.distinct_colours(), 8);
    }
}

}  // namespace
