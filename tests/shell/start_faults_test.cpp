// SPDX-License-Identifier: GPL-3.0-or-later
// The game's start-up with a hostile data pack: a damaged pack or an island
// map the save could not carry ends it in text mode with a message naming
// the cause; damaged pictures and cursor are named once each and the game
// goes on without them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "lifecycle/datapack/data_pack.h"
#include "shell/game_run.h"
#include "tests/assets/pack_test_support.h"

namespace {

using namespace pack_test;

class StartFault : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        kit_use_backend(backend);
    }
    // The test pack's entries with a usable island map.
    static std::vector<TestEntry> entries_with_map(const std::string& map) {
        std::vector<TestEntry> entries = all_working_entries();
        for (TestEntry& entry : entries) {
            if (entry.path == "OSTMERE.MAP") entry.data = map;
        }
        return entries;
    }
    static std::string open_map() {
        std::string map;
        for (int r = 1; r <= 24; ++r) map += std::string(32, r == 14 ? 'F' : 'E') + "\r\n";
        return map;
    }
    std::string first_console_line() const {
        return backend.console_lines().empty() ? std::string() : backend.console_lines().front().text;
    }

    HeadlessBackend backend;
    Game game;
};

TEST_F(StartFault, AMapRowTheSaveCouldNotCarryEndsTheStartNamingFileLineAndReason) {
    std::string map = open_map();
    map[4 * 34 + 7] = '\0';  // row 5, column 8
    write_test_pack(kDataPackFile, entries_with_map(map));
    EXPECT_EQ(run_game(game), 1);
    EXPECT_EQ(first_console_line(),
              "Ostmere cannot start: the island map OSTMERE.MAP cannot be used: line 5 holds byte 0 at column 8, "
              "which is not a printable character.");
    EXPECT_FALSE(backend.graphics_open());
}

TEST_F(StartFault, ADamagedPackEndsTheStartAndLeavesTheFolderAsItWas) {
    write_test_pack(kDataPackFile, entries_with_map(open_map()));
    std::string pack = read_file(kDataPackFile);
    pack[pack.size() - 5] = static_cast<char>(pack[pack.size() - 5] ^ 1);  // the data's checksum
    write_file(kDataPackFile, pack);
    EXPECT_EQ(run_game(game), 1);
    EXPECT_EQ(first_console_line().rfind("Ostmere cannot start: the data pack OSTMERE.QXD is damaged: ", 0), 0u)
        << first_console_line();
    EXPECT_EQ(folder_names(work_), std::set<std::string>{kDataPackFile});
}

TEST_F(StartFault, DamagedPicturesAndCursorAreNamedOnceAndTheGameGoesOn) {
    // The test pack's pictures and cursor are a line of text each.
    write_test_pack(kDataPackFile, entries_with_map(open_map()));
    ::testing::internal::CaptureStderr();
    const int started = start_game(game);
    const std::string report = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(started, 0);
    EXPECT_EQ(report,
              "The mouse cursor FEMALE.QXM cannot be used: it is 23 bytes long, 386 are needed.\n"
              "The picture SCREEN.PCX cannot be used: it is shorter than a PCX header.\n"
              "The picture GRAPHICS.PCX cannot be used: it is shorter than a PCX header.\n");
    EXPECT_TRUE(backend.graphics_open());
    EXPECT_EQ(shut_down(), 0);
    EXPECT_EQ(folder_names(work_), std::set<std::string>{kDataPackFile});
}

// A name from the pack reaches the terminal with its control bytes shown,
// never acted on: an escape sequence in it neither clears nor colours.
TEST_F(StartFault, AnEscapeSequenceInAPackEntrysNameIsShownEscaped) {
    std::vector<TestEntry> entries = entries_with_map(open_map());
    for (TestEntry& entry : entries) {
        if (entry.path == "OCUL.TXT") entry = TestEntry{"OCUL.TXT", EntryKind::hardlink, "", "\x1b[2J\x1b[31mRED"};
    }
    write_test_pack(kDataPackFile, entries);
    EXPECT_EQ(run_game(game), 1);
    const std::string line = first_console_line();
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
    EXPECT_NE(line.find("a link to \\x1b[2J\\x1b[31mRED,"), std::string::npos) << line;
}

}  // namespace
