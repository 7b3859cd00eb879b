// SPDX-License-Identifier: GPL-3.0-or-later
// The build-time checks of the help texts and the cursor grid: a source that
// breaks a limit must stop the build with a message saying where and why.
#include <string>
#include <vector>

#include "tests/assets/pack_test_support.h"

namespace {

using namespace pack_test;

const fs::path kHelpTextTool = OSTMERE_HELPTEXT_TOOL;
const fs::path kCursorTool = OSTMERE_CURSORGEN_TOOL;

// Each line gets its own line feed, so a line passed with a carriage return at its end comes out
// as a CR LF pair.
std::string lines(int count, const std::string& line = "A line of the text.") {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\n";
    return text;
}

class HelpTextToolTest : public ScratchFolder {
protected:
    // The source is written as given, with no line feed added, so a test can leave the last line
    // open.
    ToolRun convert(const std::string& source) {
        write_file("in.txt", source);
        return run_tool(quoted(kHelpTextTool) + " in.txt OUT.TXT");
    }
};

// Heading, picture line and 25 text lines make 27 before the end line, the fewest these tests show
// accepted; 26 is refused below.
TEST_F(HelpTextToolTest, WritesTheLinesWithCarriageReturnLineFeed) {
    const std::string source = "**Heading\n&&OLOG.PCX\n" + lines(25) + "##END\n";
    const ToolRun run = convert(source);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(read_file("OUT.TXT"), "**Heading\r\n&&OLOG.PCX\r\n" + lines(25, "A line of the text.\r") + "##END\r\n");
}

// The two asterisks do not count towards the 44 characters of a heading. From the first picture
// line to the second is 1 + 26 = 27 lines, just enough for a page, and blank lines count. The last
// picture needs no text after it, and the end line no line feed.
TEST_F(HelpTextToolTest, AcceptsTheLimitsExactly) {
    const std::string longest(44, 'w');
    const std::string source =
        "**" + longest + "\n" + longest + "\n&&NEW-11.PCX\n" + lines(26, "") + "&&NEW-12.PCX\n" + "##END";
    const ToolRun run = convert(source);
    EXPECT_EQ(run.status, 0) << run.errors;
}

struct BadText {
    const char* label;
    std::string source;
    const char* message;  // part of what the tool must say
};
// GoogleTest finds this by its name and signature and prints the label for a failed case instead
// of the raw bytes of the struct.
void PrintTo(const BadText& c, std::ostream* out) { *out << c.label; }

class BadHelpTextTest : public HelpTextToolTest, public ::testing::WithParamInterface<BadText> {};

// A refusal must name the source file and leave no output behind that a later build step could
// pick up.
TEST_P(BadHelpTextTest, StopsTheBuildWithAClearMessage) {
    const ToolRun run = convert(GetParam().source);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.errors.find(GetParam().message), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("in.txt:"), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists("OUT.TXT"));
}

// Sources not about length carry 30 lines, clear of the 27-line minimum, so that only the intended
// fault can stop them. In PicturesOnOnePage the first picture line and its 25 lines make 26, one
// short. The labels become test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Sources, BadHelpTextTest,
    ::testing::Values(
        BadText{"LongLine", lines(30) + std::string(45, 'x') + "\n##END\n", "45 characters"},
        BadText{"LongHeading", "**" + std::string(45, 'x') + "\n" + lines(30) + "##END\n", "45 characters"},
        BadText{"TooFewLines", lines(26) + "##END\n", "26 lines"},
        BadText{"TooManyLines", lines(5000) + "##END\n", "5000 lines"}, BadText{"NoEndLine", lines(30), "no end line"},
        BadText{"EndLineWithBlanks", lines(30) + " ##END\n", "exactly"},
        BadText{"TextAfterTheEnd", lines(30) + "##END\nmore\n", "after"},
        BadText{"UnknownPicture", "&&NOWHERE.PCX\n" + lines(30) + "##END\n", "NOWHERE.PCX"},
        BadText{"WorkingFileThatIsNoPicture", "&&OSTMERE.MAP\n" + lines(30) + "##END\n", "OSTMERE.MAP"},
        BadText{"PicturesOnOnePage", "&&OLOG.PCX\n" + lines(25) + "&&TREE.PCX\n" + lines(30) + "##END\n", "26 lines"},
        BadText{"Tab", lines(30) + "a\tb\n##END\n", "ASCII"},
        BadText{"NotAscii", lines(30) + "caf\xc3\xa9\n##END\n", "ASCII"},
        BadText{"TrailingBlank", lines(30) + "word \n##END\n", "blanks"}),
    [](const ::testing::TestParamInfo<BadText>& info) { return std::string(info.param.label); });

// The hotspot text goes in unchecked: empty leaves the line out, and a second line inside it adds
// another colour entry.
std::string cursor_source(const std::string& hotspot, const std::vector<std::string>& rows) {
    std::string text = "# test pointer\n" + hotspot + "\ncolour . 255\ncolour K 0\npixels\n";
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

// A valid grid of 24 rows by 16 columns, so a test that alters one thing has only that fault.
std::vector<std::string> plain_rows() {
    std::vector<std::string> rows(24, "................");
    rows[0] = "KK..............";
    return rows;
}

class CursorToolTest : public ScratchFolder {
protected:
    ToolRun convert(const std::string& source) {
        write_file("in.cursor", source);
        return run_tool(quoted(kCursorTool) + " in.cursor OUT.QXM");
    }
};

// Pixel (x, y) is at byte 2 + 16 * y + x: the last, (15, 23), is at 2 + 368 + 15 = 385, hence 386
// bytes in all. That corner is also the furthest hot spot allowed.
TEST_F(CursorToolTest, WritesHotSpotThenPixels) {
    std::vector<std::string> rows = plain_rows();
    rows[23] = "...............K";
    const ToolRun run = convert(cursor_source("hotspot 15 23", rows));
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string bytes = read_file("OUT.QXM");
    ASSERT_EQ(bytes.size(), 386u);
    EXPECT_EQ(bytes[0], 15);
    EXPECT_EQ(bytes[1], 23);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 0);
    // Plain char may be signed, and 255 would then read as -1.
    EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 255);
    EXPECT_EQ(bytes[385], 0);
    EXPECT_EQ(static_cast<unsigned char>(bytes[384]), 255);
}

TEST_F(CursorToolTest, RefusesBrokenGrids) {
    std::vector<std::string> narrow = plain_rows();
    narrow[5] = "...............";
    std::vector<std::string> unknown = plain_rows();
    unknown[7] = ".......X........";
    std::vector<std::string> short_grid = plain_rows();
    short_grid.pop_back();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {cursor_source("hotspot 0 0", narrow), "exactly 16"},
        {cursor_source("hotspot 0 0", unknown), "'X'"},
        {cursor_source("hotspot 0 0", short_grid), "23 pixel rows"},
        {cursor_source("hotspot 16 0", plain_rows()), "hot spot"},
        {cursor_source("hotspot 0 24", plain_rows()), "hot spot"},
        {cursor_source("", plain_rows()), "no \"hotspot\""},
        {cursor_source("hotspot 0 0\ncolour K 4", plain_rows()), "twice"},
    };
    // The cases share one folder, so an output file left by one would fail the later ones too.
    for (const auto& [source, message] : cases) {
        const ToolRun run = convert(source);
        EXPECT_NE(run.status, 0) << message;
        EXPECT_NE(run.errors.find(message), std::string::npos) << run.errors;
        EXPECT_FALSE(fs::exists("OUT.QXM")) << message;
    }
}

}  // namespace
