// SPDX-License-Identifier: GPL-3.0-or-later
#include "colony/island_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Writes small map files and checks what read_island_map makes of them: an empty string and a
// filled TerrainMap on success, a reason otherwise. Each test gets its own fixture, which only
// names a path; the file exists once write_lines has run, and TearDown removes it.
class IslandMap : public testing::Test {
protected:
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("ostmere-map-" + std::to_string(::getpid()) + ".map");
    void TearDown() override { std::filesystem::remove(file); }
    void write_lines(int count, const std::string& line) {
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < count; ++i) out << line << "\r\n";
    }
};

TEST_F(IslandMap, ReadsTwentyFourRows) {
    write_lines(24, std::string(32, 'E'));
    TerrainMap map;
    EXPECT_EQ(read_island_map(file.string(), map), "");
    EXPECT_EQ(map.at(1, 1), 'E');
    EXPECT_EQ(map.at(32, 24), 'E');
    // Columns count from 1, so 33 is just past a row of 32 and gives '\0'.
    EXPECT_EQ(map.at(33, 24), '\0');
}

TEST_F(IslandMap, MissingOrShortFileIsRefusedWithItsReason) {
    TerrainMap map;
    // Must come before write_lines, while there is still no file.
    EXPECT_NE(read_island_map(file.string(), map).find("missing"), std::string::npos);
    write_lines(23, std::string(32, 'E'));
    EXPECT_NE(read_island_map(file.string(), map).find("23 lines"), std::string::npos);
}

TEST_F(IslandMap, ShortRowsAreAcceptedAndLeadingBlanksSkipped) {
    write_lines(24, "  EEP,X");
    TerrainMap map;
    ASSERT_EQ(read_island_map(file.string(), map), "");
    // Of "  EEP,X" the two blanks and everything from the comma on are dropped.
    EXPECT_EQ(map.rows[5], "EEP");
    EXPECT_EQ(map.at(3, 5), 'P');
    EXPECT_EQ(map.at(4, 5), '\0');
}

}  // namespace
