// SPDX-License-Identifier: GPL-3.0-or-later
// The thumb's place on the scroll track over texts of many lengths and
// pages at their start, middle and end: y = nearest(top_line / line_count
// x 357 + 97) in single precision, halves to the even pixel, kept on the
// track; its face is the clean background behind it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "helpview/help_page.h"
#include "tests/helpview/viewer_fixture.h"

namespace {

using namespace viewer_test;

struct ThumbCase {
    const char* name;
    int line_count;  // the end line's number: text lines + 1
    int top_line;
    int thumb_y;
};

void PrintTo(const ThumbCase& c, std::ostream* os) { *os << c.name; }

class ThumbPlaces : public ViewerScreen, public testing::WithParamInterface<ThumbCase> {};

TEST_P(ThumbPlaces, ThumbStandsWhereThePageIsInTheText) {
    const ThumbCase& c = GetParam();
    write_help_text("T.TXT", numbered_lines(c.line_count - 1));
    open_topic(*viewer, viewer_layout::kHistoryButton, "T.TXT");
    ASSERT_EQ(viewer->line_count, c.line_count);
    ASSERT_LE(c.top_line + 26, c.line_count - 1) << "a page the text can show";
    viewer->top_line = static_cast<std::int16_t>(c.top_line);
    place_thumb(*viewer);

    const HelpButton& thumb = viewer->button_table[viewer_layout::kThumbButton];
    ASSERT_TRUE(thumb.defined);
    EXPECT_EQ(thumb.y, c.thumb_y);
    EXPECT_EQ(thumb.x, 200);
    const int y = c.thumb_y;
    EXPECT_EQ(pixel(0, 215, y), 89) << "the thumb's top band";
    EXPECT_EQ(pixel(0, 215, y + 35), 64) << "its bottom band";
    for (int dy = 4; dy <= 31; ++dy) {
        for (int x : {204, 212, 231}) {
            ASSERT_EQ(pixel(0, x, y + dy), pattern_colour(x, y + dy)) << "its face at (" << x << "," << y + dy << ")";
        }
    }
    if (y - 1 >= 101) {
        EXPECT_EQ(pixel(0, 215, y - 1), 90) << "the track above it";
    }
    if (y + 36 <= 450) {
        EXPECT_EQ(pixel(0, 215, y + 36), 90) << "the track below it";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ThumbPlaces,
    testing::Values(ThumbCase{"Lines28Top1", 28, 1, 110}, ThumbCase{"Lines29Top2", 29, 2, 122},
                    ThumbCase{"Lines41Top1", 41, 1, 106}, ThumbCase{"Lines41Top7", 41, 7, 158},
                    ThumbCase{"Lines41Top14", 41, 14, 219}, ThumbCase{"Lines100Top1", 100, 1, 101},
                    ThumbCase{"Lines100Top36", 100, 36, 226}, ThumbCase{"Lines100Top73", 100, 73, 358},
                    ThumbCase{"Lines300Top1", 300, 1, 98}, ThumbCase{"Lines300Top3", 300, 3, 101},
                    ThumbCase{"Lines300Top136", 300, 136, 259},
                    // 324.87 + 97 would hang below the track: kept at its lowest place.
                    ThumbCase{"Lines300Top273", 300, 273, 419},
                    // 1.5 + 97 and 171.5 + 97: halves go to the even pixel.
                    ThumbCase{"Lines714Top3HalfDown", 714, 3, 98}, ThumbCase{"Lines714Top343HalfUp", 714, 343, 268},
                    ThumbCase{"Lines1000Top2", 1000, 2, 98}, ThumbCase{"Lines1000Top486", 1000, 486, 271},
                    ThumbCase{"Lines5000Top1", 5000, 1, 97}, ThumbCase{"Lines5000Top2486", 5000, 2486, 275},
                    ThumbCase{"Lines5000Top4973", 5000, 4973, 419}),
    [](const testing::TestParamInfo<ThumbCase>& info) { return std::string(info.param.name); });

}  // namespace
