// SPDX-License-Identifier: GPL-3.0-or-later
// The help pages: loading texts, the rows and their colours, pictures,
// moving the page, the thumb, and holding an arrow down.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "helpview/help_page.h"
#include "helpview/viewer_run.h"
#include "tests/helpview/viewer_fixture.h"

namespace {

using namespace viewer_test;
using viewer_layout::Box;

// Drives the help viewer through its own calls and reads the result back from the viewer's state
// and from the pixels of page 0. A test writes its texts and pictures first, opens a text, then
// scrolls it or runs the viewer's loop. Colours tell what was drawn: 0 plain words, 12 highlighted
// words, 15 the paper, 90 the track; fillers such as 3 and 77 show what stayed untouched. Row r
// starts at y = 20 + 15 * r and 27 rows fit, so the lowest top line is the number of text lines
// less 26, but at least 1.
constexpr Box kTextInterior{240, 29, 610, 450};
// Both corners belong to a box: this one is 171 - 29 + 1 = 143 wide and 450 - 224 + 1 = 227 high,
// the size of the test pictures, so a shown picture fills it exactly.
constexpr Box kPictureInterior{29, 224, 171, 450};
constexpr Box kTrackInterior{204, 101, 232, 450};

class HelpPage : public ViewerScreen {
protected:
    // The text is opened under the History button, whatever the file is called.
    void open(const std::string& file) { open_topic(*viewer, viewer_layout::kHistoryButton, file); }
    void press_down(int times) {
        for (int i = 0; i < times; ++i) scroll_help(*viewer, ScrollDirection::Down);
    }
};

struct LengthCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    int lines;            // text lines
    const char* end;      // the end line as written, or nullptr for none
    // A line is counted even when it is the end line: 40 text lines and "##END" give 41.
    int line_count;       // as loaded
    int lowest_top_line;  // where Down stops
};
// googletest finds this by the argument's type and prints the case's name in reports instead of
// its raw bytes.
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

// The fixture is already a googletest test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TextLengths : public HelpPage, public testing::WithParamInterface<LengthCase> {};

// Five presses more than there are lines go past either limit, so both stops are tested, not just
// reached.
TEST_P(TextLengths, DownStopsWhenTheLastRowShowsTheLastLine) {
    const LengthCase& c = GetParam();
    std::vector<std::string> lines = numbered_lines(c.lines);
    if (c.end != nullptr) lines.push_back(c.end);
    write_help_text("T.TXT", lines, false);
    open("T.TXT");
    EXPECT_EQ(viewer->line_count, c.line_count);
    press_down(c.lines + 5);
    EXPECT_EQ(viewer->top_line, c.lowest_top_line);
    for (int i = 0; i < c.lines + 5; ++i) scroll_help(*viewer, ScrollDirection::Up);
    EXPECT_EQ(viewer->top_line, 1);
}

// The end line changes line_count but not the stop: 40 lines give 40 - 26 = 14 with it or without
// it. The longest text is cut to 5000 lines, so its stop is 5000 - 26 = 4974.
INSTANTIATE_TEST_SUITE_P(Texts, TextLengths,
                         testing::Values(LengthCase{"EndLineIsLine28", 27, "##END", 28, 1},
                                         LengthCase{"EndLineIsLine29", 28, "##END", 29, 2},
                                         LengthCase{"EndLineWithBlanks", 40, "  ##END ", 41, 14},
                                         LengthCase{"EndLineBlanksOnly", 40, "   ##END   ", 41, 14},
                                         LengthCase{"NoEndLine", 40, nullptr, 40, 14},
                                         LengthCase{"FewerThanARow", 10, "##END", 11, 1},
                                         LengthCase{"TooManyLines", 5003, nullptr, 5000, 4974}),
                         [](const testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

// With 27 text lines the page is already at its lowest place. The arrow's place is painted over
// first, so that the arrow seen afterwards must come from this press, while text and track are
// compared with copies taken before it.
TEST_F(HelpPage, DownOnATextEndingAtLine28RedrawsOnlyTheArrow) {
    write_help_text("T.TXT", numbered_lines(27));
    open("T.TXT");
    const std::vector<std::uint8_t> page = region(0, kTextInterior);
    const std::vector<std::uint8_t> track = region(0, Box{200, 97, 236, 454});
    kit_fill_box(kModeSet, 3, 207, 66, 230, 89);  // the arrow's place on button 6
    scroll_help(*viewer, ScrollDirection::Down);
    EXPECT_EQ(viewer->top_line, 1);
    EXPECT_EQ(region(0, kTextInterior), page);
    EXPECT_EQ(region(0, Box{200, 97, 236, 454}), track);
    EXPECT_EQ(pixel(0, 220, 80), kArrowDownColour);
    EXPECT_EQ(pixel(0, 208, 67), 3);  // its transparent corner
    // Row 27 shows line 27 and the end line is not drawn below it.
    EXPECT_GT(count_colour(0, row_box(27), 0), 10);
    // Row 27 covers y 425 to 439, so a drawn end line would leave dark pixels from 440 on.
    EXPECT_EQ(count_colour(0, Box{240, 440, 610, 450}, 0), 0);
}

TEST_F(HelpPage, RowsAndTheirColours) {
    std::vector<std::string> lines = numbered_lines(30);
    lines[0] = "**Heading";
    lines[1] = "Plain words";
    lines[2] = "";
    lines[3] = "  Indented";
    write_help_text("T.TXT", lines);
    open("T.TXT");
    EXPECT_GT(count_colour(0, row_box(1), 12), 20);
    EXPECT_EQ(count_colour(0, row_box(1), 0), 0);
    EXPECT_GT(count_colour(0, row_box(2), 0), 20);
    EXPECT_EQ(count_colour(0, row_box(2), 12), 0);
    // The row runs from x = 250 to 610, which is 361 columns, and is 15 lines high.
    EXPECT_EQ(count_colour(0, row_box(3), 15), 361 * 15);  // an empty row
    // Blanks are not removed: the indented line starts two cells in.
    EXPECT_EQ(count_colour(0, Box{250, 80, 265, 94}, 0), 0);
    // Cells are 8 wide: the two blanks take x 250 to 265, and the first letters start at 266.
    EXPECT_GT(count_colour(0, Box{266, 80, 281, 94}, 0), 0);
    // Everything else on the panel is white.
    EXPECT_EQ(count_colour(0, Box{240, 29, 249, 450}, 15), 10 * 422);
}

TEST_F(HelpPage, LongLinesShowTheirFirstFortyFourCharacters) {
    std::vector<std::string> lines = numbered_lines(30);
    // The marker does not count towards the 44 characters, so this row shows as many letters as
    // the plain one below it.
    lines[0] = "**" + std::string(50, 'M');
    lines[1] = std::string(50, 'M');
    write_help_text("T.TXT", lines);
    open("T.TXT");
    // 250 + 352 - 1 = 601, the last column of the 44th cell; the boxes beyond it span both rows, y
    // 35 to 64.
    constexpr int kLastCellEnd = 250 + 44 * 8 - 1;
    EXPECT_GT(count_colour(0, Box{kLastCellEnd - 7, 35, kLastCellEnd, 49}, 12), 5);
    EXPECT_EQ(count_colour(0, Box{kLastCellEnd + 1, 35, 610, 64}, 12), 0);
    EXPECT_EQ(count_colour(0, Box{kLastCellEnd + 1, 35, 610, 64}, 0), 0);
    // The highlighted row is the plain row in another colour: the marker is not shown.
    for (int dy = 0; dy < 15; ++dy) {
        for (int x = 250; x <= kLastCellEnd; ++x) {
            // Row 2 lies 15 lines below row 1, so each pixel is compared with its counterpart in
            // the other colour.
            ASSERT_EQ(pixel(0, x, 35 + dy) == 12, pixel(0, x, 50 + dy) == 0) << x << "," << dy;
        }
    }
}

TEST_F(HelpPage, TwoPictureLinesShowTheWordsTwiceAndOnlyTheFirstPicture) {
    write_plain_picture("FIRST.PCX", 143, 227, 40);
    write_plain_picture("SECOND.PCX", 143, 227, 50);
    std::vector<std::string> lines = numbered_lines(30);
    lines[1] = "&&FIRST.PCX";
    lines[4] = "&&SECOND.PCX";
    write_help_text("T.TXT", lines);
    open("T.TXT");
    EXPECT_EQ(count_colour(0, kPictureInterior, 40), 143 * 227);
    EXPECT_EQ(region(0, row_box(2, 360)), region(0, row_box(5, 360)));
    EXPECT_GT(count_colour(0, row_box(2), 12), 30);
    // Two rows on, the first picture line is gone: the second one's picture shows.
    press_down(2);
    EXPECT_EQ(count_colour(0, kPictureInterior, 50), 143 * 227);
    // A page without a picture line keeps the last picture.
    press_down(3);
    EXPECT_EQ(count_colour(0, kPictureInterior, 50), 143 * 227);
}

struct PictureCase {
    const char* name;
    const char* line;
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

// Each case names a picture that must not be shown: a missing or damaged file, or a name that is
// refused or matches no file exactly.
class BadPictures : public HelpPage, public testing::WithParamInterface<PictureCase> {};

// The panel is filled with 77 after the text is open, and the page is then shown again. Any
// picture drawn by that second showing would replace some of the 143 * 227 filled pixels. The
// words on row 3 must appear all the same.
TEST_P(BadPictures, LeaveThePanelAsItWas) {
    // Good pictures lie where a folder part or ".." would find them.
    std::filesystem::create_directories("sub");
    std::filesystem::create_directories("inner");
    write_plain_picture("sub/PIC.PCX", 143, 227, 40);
    write_plain_picture("PIC.PCX", 143, 227, 40);
    // From here "../PIC.PCX" and "../sub/PIC.PCX" name real, good pictures, so a blank panel means
    // the name was refused and not that the file was missing.
    std::filesystem::current_path("inner");
    write_plain_picture("BIG.PCX", 143, 227, 40);
    {
        // The streams close at the end of this block, so both damaged files are complete on disk
        // before the viewer reads them.
        std::vector<std::uint8_t> bytes(4000);
        std::ifstream in("BIG.PCX", std::ios::binary);
        in.read(reinterpret_cast<char*>(bytes.data()), 300);
        std::ofstream out("BROKEN.PCX", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), 300);  // cut short
        std::ofstream empty("EMPTY.PCX", std::ios::binary);
    }
    std::vector<std::string> lines = numbered_lines(30);
    lines[2] = GetParam().line;
    write_help_text("T.TXT", lines);
    open("T.TXT");
    kit_fill_box(kModeSet, 77, 29, 224, 171, 450);
    show_help_page(*viewer);
    std::filesystem::current_path("..");
    EXPECT_EQ(count_colour(0, kPictureInterior, 77), 143 * 227);
    EXPECT_GT(count_colour(0, row_box(3), 12), 30);  // "(See picture)"
}

// BIG.PCX is a good picture in the current folder, so the case with a blank after the name fails
// if the viewer trims that blank.
INSTANTIATE_TEST_SUITE_P(
    Names, BadPictures,
    testing::Values(PictureCase{"Missing", "&&NOSUCH.PCX"}, PictureCase{"CutShort", "&&BROKEN.PCX"},
                    PictureCase{"EmptyFile", "&&EMPTY.PCX"}, PictureCase{"NoName", "&&"},
                    PictureCase{"ParentFolder", "&&../PIC.PCX"}, PictureCase{"FolderPart", "&&../sub/PIC.PCX"},
                    PictureCase{"AbsolutePath", "&&/tmp/PIC.PCX"}, PictureCase{"Backslash", "&&..\\PIC.PCX"},
                    PictureCase{"BlankAfterTheName", "&&BIG.PCX "}),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// The thumb spans y 98 to 133 here. Points inside it, just below it and on its right edge tell its
// bands, its face and the track apart.
TEST_F(HelpPage, ThumbOfA300LineTextAtItsFirstLine) {
    write_help_text("T.TXT", numbered_lines(299));
    open("T.TXT");
    ASSERT_EQ(viewer->line_count, 300);
    const HelpButton& thumb = viewer->button_table[viewer_layout::kThumbButton];
    ASSERT_TRUE(thumb.defined);
    EXPECT_EQ(thumb.y, 98);
    EXPECT_EQ(thumb.x, 200);
    EXPECT_EQ(pixel(0, 215, 98), 89);                         // its top band
    EXPECT_EQ(pixel(0, 215, 133), 64);                        // its bottom band
    EXPECT_EQ(pixel(0, 212, 120), pattern_colour(212, 120));  // its face, from the clean page
    EXPECT_EQ(pixel(0, 215, 140), 90);                        // the track below it
    EXPECT_EQ(pixel(0, 232, 120), 65);                        // its right band, over the track
    EXPECT_EQ(pixel(0, 232, 200), 90);
    EXPECT_EQ(pixel(0, 236, 300), 65);  // the track's frame
    // The thumb is a button: clicking it answers "##7".
    backend.click(backend.now(), 215, 110);
    // The click at y = 110 lies within the thumb, which the buttons' poll answers only once the
    // thumb is defined.
    EXPECT_EQ(poll_buttons(*viewer, 1, 7), "##7");
}

// 706 lines stop at 706 - 26 = 680, so 700 presses end at the limit. The thumb's bottom may reach
// 454, the last line of the track's frame; the strip from 455 down must still show the background
// after 60 steps up.
TEST_F(HelpPage, ThumbStaysOnTheTrackToTheEnd) {
    write_help_text("T.TXT", numbered_lines(706));
    open("T.TXT");
    press_down(700);
    ASSERT_EQ(viewer->top_line, 680);
    const HelpButton& thumb = viewer->button_table[viewer_layout::kThumbButton];
    EXPECT_LE(thumb.y + thumb.height, 454);
    // Nothing is left below the track on the way back up.
    for (int i = 0; i < 60; ++i) scroll_help(*viewer, ScrollDirection::Up);
    for (int y = 455; y < 480; ++y) {
        for (int x = 200; x <= 236; ++x) ASSERT_EQ(pixel(0, x, y), pattern_colour(x, y)) << x << "," << y;
    }
    // The thumb moves down the track as the page does.
    EXPECT_LT(viewer->button_table[viewer_layout::kThumbButton].y, 419);
    EXPECT_GT(viewer->button_table[viewer_layout::kThumbButton].y, 300);
}

TEST_F(HelpPage, ShortTopicAfterALongOneShowsNoStaleLines) {
    write_help_text("LONG.TXT", numbered_lines(60, "Long"));
    write_help_text("SHORT.TXT", numbered_lines(10, "Short"));
    open("LONG.TXT");
    press_down(20);
    open("SHORT.TXT");
    EXPECT_EQ(viewer->top_line, 1);
    EXPECT_EQ(viewer->line_count, 11);
    EXPECT_GT(count_colour(0, row_box(10), 0), 10);
    // Row 11 starts at y = 185; from there down all 371 columns are white, the end line's row
    // included.
    EXPECT_EQ(count_colour(0, Box{240, 20 + 15 * 11, 610, 450}, 15), 371 * (450 - 185 + 1));
    // Lines are stored from index 1, so 12 is the first place past the short text's end line.
    EXPECT_TRUE(viewer->help_lines[12].empty());
    press_down(1);
    EXPECT_EQ(viewer->top_line, 1);
}

// A long text is opened first so that its lines and its thumb are there to be removed. With no
// lines at all, Down must still leave the top line at 1.
TEST_F(HelpPage, MissingTextShowsAnEmptyPageAndNoThumb) {
    write_help_text("LONG.TXT", numbered_lines(60, "Long"));
    open("LONG.TXT");
    open("NOSUCH.TXT");
    EXPECT_EQ(viewer->line_count, 0);
    EXPECT_EQ(count_colour(0, kTextInterior, 15), 371 * 422);
    EXPECT_EQ(count_colour(0, kTrackInterior, 90), 29 * 350);
    EXPECT_FALSE(viewer->button_table[viewer_layout::kThumbButton].defined);
    press_down(1);
    EXPECT_EQ(viewer->top_line, 1);
}

// The top band tells the look: 89 when raised, 64 when sunken. Choosing History must also raise
// Culture again.
TEST_F(HelpPage, ChosenTopicIsSunkenAndTheOthersRaised) {
    write_help_text("T.TXT", numbered_lines(30));
    draw_buttons(*viewer, 1, 6);
    open_topic(*viewer, viewer_layout::kCultureButton, "T.TXT");
    EXPECT_EQ(pixel(0, 100, 65), 64);  // Culture: sunken
    EXPECT_EQ(pixel(0, 100, 25), 89);  // History: raised
    open_topic(*viewer, viewer_layout::kHistoryButton, "T.TXT");
    EXPECT_EQ(pixel(0, 100, 65), 89);
    EXPECT_EQ(pixel(0, 100, 25), 64);
}

// A held arrow repeats about every tenth of a second, so two seconds give about 20 lines. A text
// of 200 lines has its stop at 174, far enough away not to cut the count short.
TEST_F(HelpPage, HoldingDownScrollsAboutTenLinesASecond) {
    write_help_text("T.TXT", numbered_lines(200));
    open("T.TXT");
    const double start = backend.now();
    backend.press_mouse(start, 215, 80);
    backend.release_mouse(start + 2.0, 215, 80);
    while (backend.now() < start + 2.0) viewer_loop_pass(*viewer);
    const int lines = viewer->top_line - 1;
    EXPECT_GE(lines, 15);
    EXPECT_LE(lines, 21);
    // Released, the page stays.
    for (int i = 0; i < 30; ++i) viewer_loop_pass(*viewer);
    // The release is due at the end of the two seconds; 30 further passes would show a repeat that
    // outlived it.
    EXPECT_EQ(viewer->top_line - 1, lines);
}

// Sixty passes must last at least 59 frames, about 0.98 s, which leaves one frame of slack. A loop
// that returned at once when idle would fail here.
TEST_F(HelpPage, IdleLoopWaitsForEachFrame) {
    const double start = backend.now();
    for (int i = 0; i < 60; ++i) EXPECT_TRUE(viewer_loop_pass(*viewer));
    EXPECT_GE(backend.now() - start, 59.0 / 60.0);
}

}  // namespace
