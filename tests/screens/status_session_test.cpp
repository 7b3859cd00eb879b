// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game twice over, as a player would run it: the first session
// speeds the game up, lowers the birth rate, saves and quits; the second
// starts a new game, loads, and saves again. Both saves are the same bytes
// and the loaded colony is the one that was saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "colony/saved_game.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "lifecycle/datapack/data_pack.h"
#include "shell/game_run.h"
#include "tests/shell/game_folder.h"

namespace {

constexpr int kStatusButton[] = {50, 100};
constexpr int kSpeedUp[] = {143, 113};
constexpr int kBirthRateDown[] = {143, 242};
constexpr int kSave[] = {420, 328};
constexpr int kLoad[] = {420, 300};
constexpr int kOk[] = {420, 356};

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Clicks and keys a player gives, half a second apart, starting at 1 s.
class Player {
public:
    explicit Player(HeadlessBackend& backend) : backend_(backend) {}
    Player& click(const int (&point)[2]) {
        at_ += 0.5;
        backend_.click(at_, point[0], point[1]);
        return *this;
    }
    Player& key(std::string_view key) {
        at_ += 0.5;
        backend_.key(at_, key);
        return *this;
    }

private:
    HeadlessBackend& backend_;
    double at_ = 0.5;
};

TEST(StatusSession, SavedSettingsAndColonyComeBackInANewRun) {
    ScratchGameFolder folder("session");
    if (!folder.enter()) GTEST_SKIP() << "no data pack built at " << OSTMERE_PACK;

    HeadlessBackend first_backend;
    kit_use_backend(first_backend);
    Game first;
    Player(first_backend)
        .click(kStatusButton)
        .click(kSpeedUp)
        .click(kSpeedUp)
        .click(kSpeedUp)
        .click(kBirthRateDown)
        .click(kBirthRateDown)
        .click(kSave)
        .click(kOk)
        .key(kKeyEscape);
    ASSERT_EQ(run_game(first), 0);
    EXPECT_EQ(first.state.speed, 33);
    EXPECT_EQ(first.state.birth_rate, 1.0f - 0.1f - 0.1f);
    EXPECT_EQ(first.state.week, 1) << "the session is shorter than a week";
    ASSERT_TRUE(std::filesystem::exists(kSavedGameFile));
    const std::string first_save = file_bytes(kSavedGameFile);
    EXPECT_EQ(first_save, saved_game_text(first.state));
    // The game cleaned up after itself and left the save.
    EXPECT_EQ(folder.names(), (std::set<std::string>{kDataPackFile, kSavedGameFile}));

    // Another start, at another time of day: other founders, a new game's settings.
    HeadlessBackend second_backend;
    second_backend.set_seconds_since_midnight(50000.0);
    kit_use_backend(second_backend);
    Game second;
    Player(second_backend)
        .click(kStatusButton)
        .click(kLoad)
        .click(kStatusButton)
        .click(kSave)
        .click(kOk)
        .key(kKeyEscape);
    ASSERT_EQ(run_game(second), 0);

    EXPECT_EQ(file_bytes(kSavedGameFile), first_save);
    // The file holds a single with seven digits: 1.0 lowered twice is
    // 0.79999995, written ".8" and read back as 0.8, a hair away and shown
    // as the same 80%. Everything else comes back exactly.
    EXPECT_FLOAT_EQ(second.state.birth_rate, first.state.birth_rate);
    ColonyState expected = first.state;
    expected.birth_rate = second.state.birth_rate;
    EXPECT_EQ(second.state, expected);
    EXPECT_EQ(second.state.speed, 33);
    EXPECT_TRUE(second_backend.music().empty()) << "no error tone";
    EXPECT_EQ(folder.names(), (std::set<std::string>{kDataPackFile, kSavedGameFile}));
}

TEST(StatusSession, TheSecondStartAloneMakesAnotherColony) {
    // Without the load the second run's colony differs, so the test above
    // shows the load at work and not a repeated start.
    ScratchGameFolder folder("session-fresh");
    if (!folder.enter()) GTEST_SKIP() << "no data pack built at " << OSTMERE_PACK;
    HeadlessBackend first_backend;
    kit_use_backend(first_backend);
    Game first;
    first_backend.key(1.0, kKeyEscape);
    ASSERT_EQ(run_game(first), 0);

    HeadlessBackend second_backend;
    second_backend.set_seconds_since_midnight(50000.0);
    kit_use_backend(second_backend);
    Game second;
    second_backend.key(1.0, kKeyEscape);
    ASSERT_EQ(run_game(second), 0);
    EXPECT_NE(saved_game_text(second.state), saved_game_text(first.state));
}

}  // namespace
