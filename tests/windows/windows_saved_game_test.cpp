// SPDX-License-Identifier: GPL-3.0-or-later
// The saved game on Windows: the same bytes as on Linux (CR LF lines, the
// number text), written whole into a folder whose name has letters outside
// ASCII, loaded back; a read-only save and a device are refused.
#include <gtest/gtest.h>
#include <windows.h>

#include "colony/colony_hash.h"
#include "colony/new_game.h"
#include "colony/saved_game.h"
#include "tests/colony/colony_fixtures.h"
#include "tests/windows/windows_folder.h"

namespace {

ColonyState fresh_colony() {
    ColonyState state;
    Random random(4);
    start_new_game(state, fixture_map(), random);
    return state;
}

TEST(WindowsSavedGame, ASaveIsTheColonysTextAndLoadsBackToTheSameColony) {
    WindowsFolder folder;
    Random random(7);
    const ColonyState saved = random_valid_colony(random);
    const std::string path = folder.file("Sp\xc3\xa4ter.SAV");
    std::string why;
    ASSERT_TRUE(save_game(saved, path, why)) << why;
    EXPECT_EQ(read_bytes(folder.path() / L"Sp\u00e4ter.SAV"), saved_game_text(saved));
    ColonyState loaded = fresh_colony();
    ASSERT_TRUE(load_game(path, loaded, EmptySave::Keep, why)) << why;
    EXPECT_EQ(colony_hash_text(loaded), colony_hash_text(saved));
}

TEST(WindowsSavedGame, AReadOnlySaveAndADeviceAreRefusedAndLeftAsTheyWere) {
    WindowsFolder folder;
    write_bytes(folder.path() / "OSTMERE.SAV", "the earlier save");
    ::SetFileAttributesW((folder.path() / "OSTMERE.SAV").c_str(), FILE_ATTRIBUTE_READONLY);
    std::string why;
    EXPECT_FALSE(save_game(fresh_colony(), "OSTMERE.SAV", why));
    EXPECT_NE(why.find("read-only"), std::string::npos) << why;
    EXPECT_EQ(read_bytes(folder.path() / "OSTMERE.SAV"), "the earlier save");
    ColonyState state = fresh_colony();
    EXPECT_FALSE(load_game("NUL", state, EmptySave::Keep, why));
    EXPECT_NE(why.find("device"), std::string::npos) << why;
}

}  // namespace
