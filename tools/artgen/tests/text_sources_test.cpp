// SPDX-License-Identifier: GPL-3.0-or-later
// The readable sources' small grammars: the island map file, the layouts'
// numbers, words and colours.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tools/artgen/island_map.h"
#include "tools/artgen/layout_source.h"
#include "tools/artgen/text_source.h"

namespace {

// Feeds short texts to the island map and layout readers through temporary files and checks the
// parsed values or the SourceError. The map tests build their input from a valid block of rows and
// then spoil one thing, so each refusal has a single cause. Tests remove their file at the end,
// and the process number in its name keeps parallel runs apart.
std::string temp_file(const std::string& tag, const std::string& text) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("artgen_" + tag + "_" + std::to_string(::getpid()) + ".txt"))
            .string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string map_of(int rows, int columns, char fill = 'E') {
    std::string text;
    for (int r = 0; r < rows; ++r) text += std::string(static_cast<std::size_t>(columns), fill) + "\n";
    return text;
}

}  // namespace

TEST(IslandMapFile, ReadsTwentyFourRowsAndWritesThemWithCrLf) {
    const std::string path = temp_file("map", map_of(24, 32));
    const IslandMap map = load_island_map(path);
    EXPECT_EQ(map.at(1, 1), 'E');
    // Coordinates start at 1 and give the column first, so (32, 24) is the last cell; 0 and 33
    // fall just outside.
    EXPECT_EQ(map.at(32, 24), 'E');
    EXPECT_EQ(map.at(0, 1), ' ') << "outside the map";
    EXPECT_EQ(map.at(33, 1), ' ');
    const std::string text = island_map_file_text(map);
    // Each row is 32 letters plus a carriage return and a line feed, 34 bytes, although the input
    // had bare line feeds.
    EXPECT_EQ(text.size(), 24u * 34u);
    EXPECT_EQ(text.substr(32, 2), "\r\n");
    std::filesystem::remove(path);
}

TEST(IslandMapFile, RefusesWhatTheGameCouldNotRead) {
    // The last three cases have the right 24 rows: 23 good ones and a faulty last one. The comma
    // and blank rows are also 32 characters long, so it is the character that is refused, not the
    // length.
    const struct {
        const char* what;
        std::string text;
    } bad[] = {
        {"23 rows", map_of(23, 32)},
        {"25 rows", map_of(25, 32)},
        {"a short row", map_of(23, 32) + std::string(31, 'E') + "\n"},
        {"a comma", map_of(23, 32) + std::string(31, 'E') + ",\n"},
        {"a blank", map_of(23, 32) + " " + std::string(31, 'E') + "\n"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.what);
        // The cases can share one file name because each file is removed before the next is
        // written.
        const std::string path = temp_file("badmap", b.text);
        EXPECT_THROW(load_island_map(path), SourceError);
        std::filesystem::remove(path);
    }
}

TEST(LayoutFile, SplitsNumbersWordsAndColours) {
    const std::string path = temp_file("layout",
                                       "# a comment\n"
                                       "button 10 33 \"Build\"   # the construction screen\n"
                                       "text_tile \"  500 Rocks\" 10 8 10\n"
                                       "caption \"1\" 5 6\n"
                                       "colour label 112\n");
    const Layout layout = load_layout(path);
    const LayoutItem& button = layout.one("button");
    // Numbers and words are collected in separate lists, and the keyword is in neither. That is
    // why text_tile may put its words before its numbers.
    EXPECT_EQ(button.numbers, (std::vector<int>{10, 33}));
    EXPECT_EQ(button.words, (std::vector<std::string>{"Build"}));
    EXPECT_EQ(layout.one("text_tile").words.at(0), "  500 Rocks") << "blanks inside quotes stay";
    EXPECT_EQ(layout.one("caption").words.at(0), "1") << "a quoted number is a word";
    EXPECT_EQ(layout.colour("label"), 112);
    // A name that is absent raises an error instead of giving a default colour or an empty item.
    EXPECT_THROW(layout.colour("missing"), SourceError);
    EXPECT_THROW(layout.one("nothing"), SourceError);
    std::filesystem::remove(path);
}
