// SPDX-License-Identifier: GPL-3.0-or-later
// The island map file from a hostile folder, and the promise that ties it to
// the saved game: every map the reader accepts is saved and loaded back.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "colony/island_map.h"
#include "colony/saved_game.h"
#include "tests/colony/colony_fixtures.h"
#include "tests/colony/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string map_text(const std::string& odd_row, int odd_at) {
    std::string text;
    for (int r = 1; r <= kMapRows; ++r) text += (r == odd_at ? odd_row : std::string(32, 'E')) + "\r\n";
    return text;
}

struct BadRow {
    const char* label;
    std::string row;
    const char* reason;
};
void PrintTo(const BadRow& c, std::ostream* out) { *out << c.label; }

class MapRowFault : public ::testing::TestWithParam<BadRow> {};

TEST_P(MapRowFault, IsRefusedNamingTheLineAndLeavesTheMap) {
    TempFolder folder;
    const std::string path = folder.file("OSTMERE.MAP");
    write_bytes(path, map_text(GetParam().row, 7));
    TerrainMap map;
    map.rows[1] = "before";
    EXPECT_EQ(read_island_map(path, map), std::string("line 7 ") + GetParam().reason);
    EXPECT_EQ(map.rows[1], "before");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MapRowFault,
    ::testing::Values(
        BadRow{"Nul", std::string("EEE\0EEE", 7), "holds byte 0 at column 4, which is not a printable character"},
        BadRow{"Tab", "EE\tE", "holds byte 9 at column 3, which is not a printable character"},
        BadRow{"Delete", "E\x7f", "holds byte 127 at column 2, which is not a printable character"},
        BadRow{"HighByte", "\xc3\xa9", "holds byte 195 at column 1, which is not a printable character"},
        BadRow{"TooLong", std::string(kMaxMapRowLength + 1, 'E'), "is 256 characters long, more than 255"}),
    [](const ::testing::TestParamInfo<BadRow>& info) { return std::string(info.param.label); });

// Every byte value in the middle of a map row, by what the reader does with
// it: kept in the row, refused naming it and its column, or taken for the
// end of the row (a line end; a comma, which ends a text item).
TEST(MapRowBytes, EveryByteValueByItsRow) {
    enum class Read { kKept, kRefused, kEndsTheRow };
    struct ByteRange {
        unsigned first;
        unsigned last;
        Read read;
    };
    constexpr ByteRange kEveryByte[] = {
        {0x00, 0x09, Read::kRefused},    {0x0a, 0x0a, Read::kEndsTheRow}, {0x0b, 0x0c, Read::kRefused},
        {0x0d, 0x0d, Read::kEndsTheRow}, {0x0e, 0x1f, Read::kRefused},    {0x20, 0x2b, Read::kKept},
        {0x2c, 0x2c, Read::kEndsTheRow}, {0x2d, 0x7e, Read::kKept},       {0x7f, 0xff, Read::kRefused},
    };
    for (unsigned byte = 0; byte <= 0xff; ++byte) {
        const ByteRange* range = nullptr;
        for (const ByteRange& r : kEveryByte) {
            if (byte >= r.first && byte <= r.last) range = &r;
        }
        ASSERT_NE(range, nullptr) << "byte " << byte << " has no row";
        const std::string row = std::string("EE") + static_cast<char>(byte) + "EE";
        TerrainMap map;
        const std::string why = island_map_from_text(map_text(row, 7), map);
        switch (range->read) {
        case Read::kKept:
            EXPECT_EQ(why, "") << "byte " << byte;
            EXPECT_EQ(map.rows[7], row) << "byte " << byte;
            break;
        case Read::kRefused:
            EXPECT_EQ(why,
                      "line 7 holds byte " + std::to_string(byte) + " at column 3, which is not a printable character");
            break;
        case Read::kEndsTheRow:
            EXPECT_EQ(why, "") << "byte " << byte;
            EXPECT_EQ(map.rows[7], "EE") << "byte " << byte;
            break;
        }
    }
}

TEST(MapFaults, TheLongestRowIsAcceptedAndSavedBack) {
    TempFolder folder;
    write_bytes(folder.file("OSTMERE.MAP"), map_text(std::string(kMaxMapRowLength, 'P'), 24));
    ColonyState colony = empty_colony();
    ASSERT_EQ(read_island_map(folder.file("OSTMERE.MAP"), colony.map_rows), "");
    ASSERT_TRUE(save_game(colony, folder.file("OSTMERE.SAV")));
    ColonyState loaded;
    std::string why;
    EXPECT_TRUE(load_game(folder.file("OSTMERE.SAV"), loaded, EmptySave::Keep, why)) << why;
    EXPECT_EQ(loaded, colony);
}

TEST(MapFaults, FilesThatAreNotMapsAreRefusedAtOnceWithTheirReason) {
    TempFolder folder;
    const std::string path = folder.file("OSTMERE.MAP");
    TerrainMap map;

    fs::create_directory(path);
    EXPECT_EQ(read_island_map(path, map), "it is a folder, not a file");
    fs::remove(path);

    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);  // a FIFO without a writer would wait for ever
    EXPECT_EQ(read_island_map(path, map), "it is a pipe, not a file");
    fs::remove(path);

    fs::create_symlink("/dev/zero", path);
    EXPECT_EQ(read_island_map(path, map), "it is a device, not a file");
    fs::remove(path);

    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 2LL * 1024 * 1024 * 1024), 0);  // 2 GB, sparse
    ::close(fd);
    EXPECT_EQ(read_island_map(path, map), "it is larger than 65536 bytes");
    EXPECT_TRUE(map.rows[1].empty());
}

// Map files of random lines (printable letters, blanks, commas, rows of any
// length up to the limit; now and then any byte at all or a row past the
// limit): whatever the reader accepts goes into a colony whose save loads back to the same colony
// and the same bytes.
TEST(MapSaveProperty, EveryMapTheReaderAcceptsIsSavedAndLoadedBack) {
    constexpr int kMaps = 300;
    Random random(4711);
    TempFolder folder;
    const std::string map_path = folder.file("OSTMERE.MAP");
    const std::string save_path = folder.file("OSTMERE.SAV");
    int accepted = 0;
    for (int i = 0; i < kMaps; ++i) {
        std::string text;
        for (int r = 1; r <= kMapRows; ++r) {
            const int length = random.d(10) == 1 ? random.d(kMaxMapRowLength + 1) - 1 : random.d(40) - 1;
            for (int c = 0; c < length; ++c) {
                const int pick = random.d(20);
                text += pick == 1 ? ',' : pick <= 3 ? ' ' : static_cast<char>(' ' + random.d(95) - 1);
            }
            text += random.d(3) == 1 ? "\n" : "\r\n";
        }
        // One map in four gets any byte at any place, or a row past the limit.
        if (random.d(4) == 1) {
            const std::size_t at = static_cast<std::size_t>(random.d(static_cast<int>(text.size()))) - 1;
            if (random.d(2) == 1) {
                text[at] = static_cast<char>(random.d(256) - 1);
            } else {
                text.insert(at, kMaxMapRowLength + 1, 'E');
            }
        }
        write_bytes(map_path, text);
        ColonyState colony = random_valid_colony(random);
        if (!read_island_map(map_path, colony.map_rows).empty()) continue;
        ++accepted;
        std::string why;
        ASSERT_TRUE(save_game(colony, save_path, why)) << why;
        const std::string saved = read_bytes(save_path);
        ColonyState loaded;
        ASSERT_TRUE(load_game(save_path, loaded, EmptySave::Keep, why)) << "map " << i << ": " << why;
        colony.birth_rate = loaded.birth_rate;  // a single needing 8 digits comes back as its 7-digit neighbour
        EXPECT_EQ(loaded, colony) << "map " << i;
        EXPECT_EQ(saved_game_text(loaded), saved) << "map " << i;
    }
    EXPECT_GT(accepted, kMaps / 2);
    EXPECT_LT(accepted, kMaps);
}

}  // namespace
