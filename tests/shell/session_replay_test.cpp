// SPDX-License-Identifier: GPL-3.0-or-later
// A scripted session on the headless backend (a Well built, work given, the
// fastest weeks, Save, a new year, Save again) recorded, then replayed: the
// same frames in the same order and the same saved game, byte for byte. A
// recording changed in one key, cut short, or made with another pack is
// caught and said so.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "colony/colony_hash.h"
#include "colony/saved_game.h"
#include "colony/setting_orders.h"
#include "kit/backends/headless_backend.h"
#include "kit/backends/replay_format.h"
#include "kit/kit.h"
#include "lifecycle/session/played_weeks.h"
#include "lifecycle/session/recording_file.h"
#include "lifecycle/session/session.h"
#include "numbers/fnv1a_hash.h"
#include "screens/status_layout.h"
#include "shell/game_run.h"
#include "tests/shell/game_folder.h"
#include "tests/shell/scripted_session.h"

namespace {

std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The recording's text (the file is compressed).
std::string read_recording(const std::filesystem::path& path) {
    std::string text, why;
    EXPECT_TRUE(replay_text(read_bytes(path), text, why)) << why;
    return text;
}

void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A frame's fingerprint for each present.
void watch_frames(HeadlessBackend& backend, std::vector<std::uint64_t>& frames) {
    backend.set_present_observer([&frames](double, std::span<const std::uint8_t> frame) {
        frames.push_back(fnv1a_64(std::string_view(reinterpret_cast<const char*>(frame.data()), frame.size())));
    });
}

struct Played {
    int status = 0;
    bool ran = false;
    ColonyState state;
};

class SessionReplay : public testing::Test {
protected:
    void SetUp() override {
        if (!folder.enter()) GTEST_SKIP() << "no data pack built at " << OSTMERE_PACK;
        recording = folder.path() / "session.rec";
    }

    // The recorded session, once per test (a few seconds of virtual play).
    Played record() {
        HeadlessBackend backend;
        watch_frames(backend, recorded_frames);
        script_session(backend);
        Played played;
        Game game;
        played.status = run_recorded(program(game, played), backend, recording.string());
        played.state = game.state;
        return played;
    }

    Played replay(const std::filesystem::path& file, HeadlessBackend* shown = nullptr,
                  const std::filesystem::path& save_to = {}) {
        SessionOptions options;
        options.replay = file.string();
        options.window = shown != nullptr;
        if (!save_to.empty()) options.saved_game_to = save_to.string();
        Played played;
        Game game;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        played.status = run_replayed(program(game, played), options, shown);
        said_out = testing::internal::GetCapturedStdout();
        said_err = testing::internal::GetCapturedStderr();
        played.state = game.state;
        return played;
    }

    static SessionProgram program(Game& game, Played& played) {
        return SessionProgram{
            "ostmere",
            [&] {
                played.ran = true;
                return run_game(game);
            },
            [] { shut_down(); },
            [] { return std::string("the player left"); },
            [&] { return "colony hash " + colony_hash_text(game.state); },
        };
    }

    ScratchGameFolder folder{"replay"};
    std::filesystem::path recording;
    std::vector<std::uint64_t> recorded_frames;
    std::string said_out, said_err;
};

TEST_F(SessionReplay, TheReplayShowsTheSameFramesAndSavesTheSameGame) {
    const Played recorded = record();
    ASSERT_EQ(recorded.status, 0);
    ASSERT_GE(recorded.state.year, 1) << "the session never reached a new year";
    ASSERT_EQ(recorded.state.built_wells, 1);
    const std::string saved = read_bytes(folder.path() / "OSTMERE.SAV");
    ASSERT_FALSE(saved.empty());
    // The player's own saved game is not the replay's to touch.
    write_bytes(folder.path() / "OSTMERE.SAV", "the player's own");

    HeadlessBackend shown;
    std::vector<std::uint64_t> replayed_frames;
    watch_frames(shown, replayed_frames);
    const Played replayed = replay(recording, &shown, folder.path() / "replayed.sav");
    EXPECT_EQ(replayed.status, 0) << said_err;
    EXPECT_EQ(said_err, "");
    EXPECT_EQ(colony_hash(replayed.state), colony_hash(recorded.state));
    EXPECT_EQ(replayed_frames, recorded_frames);
    EXPECT_EQ(read_bytes(folder.path() / "replayed.sav"), saved);
    EXPECT_EQ(read_bytes(folder.path() / "OSTMERE.SAV"), "the player's own");
    EXPECT_NE(said_out.find("the player left; colony hash " + colony_hash_text(recorded.state)), std::string::npos)
        << said_out;

    // Headless at full speed: the same colony.
    const Played fast = replay(recording);
    EXPECT_EQ(fast.status, 0) << said_err;
    EXPECT_EQ(colony_hash(fast.state), colony_hash(recorded.state));
}

// The scripted session is the same input on every machine and in every build
// (Release, the sanitizers, the browser): the colony's rules use only
// arithmetic whose results IEEE 754 fixes, so it ends in this colony in every
// one of them. A change of the rules or of the island map changes the hash.
TEST_F(SessionReplay, TheSessionEndsInTheSameColonyInEveryBuild) {
    const Played recorded = record();
    ASSERT_EQ(recorded.status, 0);
    EXPECT_EQ(colony_hash_text(recorded.state), "9693f44fcb1789ff");
    EXPECT_EQ(colony_hash_text(replay(recording).state), "9693f44fcb1789ff") << said_err;
}

TEST_F(SessionReplay, OneChangedKeyLeavesTheRecordingAtTheWeekItShows) {
    ASSERT_EQ(record().status, 0);
    std::string text = read_recording(recording);
    // The first Miner's key (3) becomes a Forester's (2).
    const std::size_t key = text.find("\nk 51\n");
    ASSERT_NE(key, std::string::npos);
    text.replace(key, 6, "\nk 50\n");
    // The first mark after the change: the week the colony first differs.
    const std::size_t mark = text.find("\n= year ", key);
    ASSERT_NE(mark, std::string::npos);
    const auto figures = mark_figures(text.substr(mark + 3, text.find('\n', mark + 1) - mark - 3));
    ASSERT_GE(figures.size(), 4u);
    const std::string expected =
        "ostmere: the replay left the recording at week " + figures[1].second + " of year " + figures[0].second + ": ";
    write_bytes(folder.path() / "changed.rec", text);

    const Played replayed = replay(folder.path() / "changed.rec");
    EXPECT_EQ(replayed.status, 1);
    EXPECT_EQ(said_err.rfind(expected, 0), 0u) << said_err;
    EXPECT_NE(said_err.find("rocks "), std::string::npos) << "a Miner fewer: the rocks first differ\n" << said_err;
}

TEST_F(SessionReplay, ACutRecordingReplaysToItsEndAndSaysItEndedEarly) {
    ASSERT_EQ(record().status, 0);
    const std::string text = read_recording(recording);
    // Cut in the middle of a line a little after the twentieth week, as a kill would.
    std::size_t cut = 0;
    for (int week = 0; week < 20; ++week) cut = text.find("\n= ", cut + 1);
    ASSERT_NE(cut, std::string::npos);
    write_bytes(folder.path() / "cut.rec", text.substr(0, cut + 200));

    const Played replayed = replay(folder.path() / "cut.rec");
    EXPECT_EQ(replayed.status, 0) << said_err;
    EXPECT_TRUE(replayed.ran);
    EXPECT_NE(said_out.find("the recording ended early, after week "), std::string::npos) << said_out;
    EXPECT_EQ(replayed.state.week, 21) << "the week after the twentieth";

    // The compressed file itself cut short, as a kill leaves it: its last
    // bytes missing (the weeks at the fastest speed are the most compact).
    const std::string packed = read_bytes(recording);
    write_bytes(folder.path() / "cut.rec", packed.substr(0, packed.size() - 300));
    const Played packed_cut = replay(folder.path() / "cut.rec");
    EXPECT_EQ(packed_cut.status, 0) << said_err;
    EXPECT_NE(said_out.find("the recording ended early, after week "), std::string::npos) << said_out;
    EXPECT_GT(packed_cut.state.week, 2);

    // Damaged in the middle: refused, naming a line.
    std::string damaged = packed;
    for (std::size_t i = damaged.size() / 2; i < damaged.size() / 2 + 16; ++i)
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
    write_bytes(folder.path() / "cut.rec", damaged);
    const Played refused = replay(folder.path() / "cut.rec");
    EXPECT_EQ(refused.status, 1);
    EXPECT_FALSE(refused.ran);
    EXPECT_NE(said_err.find("cannot be replayed: line "), std::string::npos) << said_err;
    EXPECT_EQ(folder.names(), (std::set<std::string>{"OSTMERE.QXD", "OSTMERE.SAV", "session.rec", "cut.rec"}));
}

TEST_F(SessionReplay, ARecordingOfAnotherPackOrProgramIsRefusedBeforeItStarts) {
    ASSERT_EQ(record().status, 0);
    const std::string text = read_recording(recording);
    const std::size_t pack = text.find("\npack ");
    ASSERT_NE(pack, std::string::npos);
    std::string other_pack = text;
    other_pack[pack + 6] = other_pack[pack + 6] == '0' ? '1' : '0';
    std::string other_program = text;
    other_program.replace(other_program.find("program ostmere"), 15, "program kestrin");
    struct Case {
        const char* name;
        std::string text;
        const char* said;
    } cases[] = {
        {"another pack", other_pack, "cannot be replayed here: it was recorded with another data pack"},
        {"another program", other_program, "cannot be replayed here: it is a recording of kestrin, not of ostmere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes(folder.path() / "other.rec", c.text);
        const Played replayed = replay(folder.path() / "other.rec");
        EXPECT_EQ(replayed.status, 1);
        EXPECT_FALSE(replayed.ran);
        EXPECT_NE(said_err.find(c.said), std::string::npos) << said_err;
        EXPECT_EQ(said_out, "");
    }
}

// A session's Load reads the saved game it finds, however it came there: here
// the first Save's file is copied back over the second from outside the game
// (as a player copies a file over OSTMERE.SAV while the game runs, or the
// page opens one), then loaded. The recording holds what the Load read, so
// the replay loads it too and ends in the same colony.
TEST_F(SessionReplay, ALoadOfASaveChangedFromOutsideReplaysToTheSameColony) {
    HeadlessBackend backend;
    double at = 2.0;
    const auto click = [&](int x, int y, double gap = 0.3) { backend.click(at += gap, x, y); };
    const auto control = [&](status_layout::Control which, double gap = 0.3) {
        for (const status_layout::ControlArea& c : status_layout::kControls) {
            if (c.control == which) click((c.area.x1 + c.area.x2) / 2, (c.area.y1 + c.area.y2) / 2, gap);
        }
    };
    constexpr int kMenuX = 50, kStatusY = 100;
    // The fastest weeks and a Save before the first week; a second Save some weeks on.
    click(kMenuX, kStatusY);
    for (int s = 30; s < kFastestSpeed; ++s) control(status_layout::Control::SpeedUp, 0.2);
    control(status_layout::Control::Save);
    control(status_layout::Control::Ok);
    at = 40.0;
    click(kMenuX, kStatusY);
    control(status_layout::Control::Save);
    control(status_layout::Control::Ok);
    // After the outside copy: Load, a few weeks more, Escape.
    at = 46.0;
    click(kMenuX, kStatusY);
    control(status_layout::Control::Load);
    backend.key(at + 6.0, kKeyEscape);
    // From outside the game: the first Save kept aside, then copied over the second.
    const std::filesystem::path saved = folder.path() / "OSTMERE.SAV";
    std::string first_save;
    bool copied_back = false;
    backend.set_present_observer([&](double now, std::span<const std::uint8_t>) {
        if (now >= 20.0 && first_save.empty()) first_save = read_bytes(saved);
        if (now >= 44.0 && !copied_back) {
            copied_back = true;
            write_bytes(saved, first_save);
        }
    });
    Played recorded;
    Game game;
    recorded.status = run_recorded(program(game, recorded), backend, recording.string());
    recorded.state = game.state;
    ASSERT_EQ(recorded.status, 0);
    ASSERT_FALSE(first_save.empty()) << "the first Save wrote nothing";
    ASSERT_TRUE(copied_back);
    ASSERT_GE(recorded.state.week, 3) << "played on after the Load";
    ASSERT_LE(recorded.state.week, 10) << "the Load took the colony back to the first Save's week";

    const Played replayed = replay(recording);
    EXPECT_EQ(replayed.status, 0) << said_err;
    EXPECT_EQ(said_err, "");
    EXPECT_EQ(colony_hash(replayed.state), colony_hash(recorded.state));

    // The Load's saved game is one line of the recording: damaged, it is
    // refused before the replay starts, naming that line.
    const std::string text = read_recording(recording);
    const std::size_t load = text.find("\nL ");
    ASSERT_NE(load, std::string::npos);
    EXPECT_EQ(text.find("\nL ", load + 1), std::string::npos) << "one Load, one saved game";
    const std::string line = std::to_string(std::count(text.begin(), text.begin() + static_cast<long>(load), '\n') + 2);
    std::string damaged = text;
    damaged[load + 5] = 'z';
    write_bytes(folder.path() / "damaged.rec", damaged);
    const Played refused = replay(folder.path() / "damaged.rec");
    EXPECT_EQ(refused.status, 1);
    EXPECT_FALSE(refused.ran);
    EXPECT_NE(said_err.find("cannot be replayed: line " + line + ": a saved game for a Load that is not hex digits"),
              std::string::npos)
        << said_err;
}

TEST(PlayedWeeks, OneWeekIsAWeek) {
    EXPECT_EQ(played_weeks(0), "0 weeks");
    EXPECT_EQ(played_weeks(1), "1 week");
    EXPECT_EQ(played_weeks(52), "52 weeks");
}

}  // namespace
