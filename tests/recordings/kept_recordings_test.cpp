// SPDX-License-Identifier: GPL-3.0-or-later
// The kept recordings (tests/recordings) replayed by this build: the same
// summary (weeks, ending, colony hash), the same saved game to the byte, the
// viewer's same frames. A change to the rules or to the kit's polling that
// alters a played game stops the replay at the week it left the recording.
// When a change is meant to alter them, `make recordings` makes them again.
// The browser build's game replays them too, under node, when
// OSTMERE_WEB_BUILD names a browser build (make web-test).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <ostream>

#include "kit/backends/replay_format.h"
#include "lifecycle/datapack/data_pack.h"
#include "lifecycle/session/recording_file.h"
#include "lifecycle/session/session_files.h"
#include "tests/recordings/kept_replay.h"
#include "tests/shell/game_folder.h"

namespace {

namespace fs = std::filesystem;

struct Kept {
    KeptCase kept;
};
void PrintTo(const Kept& k, std::ostream* os) { *os << k.kept.name; }

std::vector<Kept> all_kept() {
    std::vector<Kept> all;
    for (const KeptCase& kept : kept_cases()) all.push_back({kept});
    return all;
}

class KeptRecording : public testing::TestWithParam<Kept> {
protected:
    void SetUp() override {
        if (!folder.enter()) GTEST_SKIP() << "no data pack built at " << OSTMERE_PACK;
        const auto read = read_expected(OSTMERE_RECORDINGS, kept());
        ASSERT_TRUE(read) << "no whole " << kept().name << ".expect in " << OSTMERE_RECORDINGS;
        expected = *read;
        std::string text, why;
        const fs::path recording = fs::path(OSTMERE_RECORDINGS) / (name() + ".rec");
        ASSERT_TRUE(replay_text(read_bytes(recording), text, why)) << recording << ": " << why;
        const auto here = for_this_build(text, kDataPackFile);
        ASSERT_TRUE(here) << recording << " has no header";
        write_bytes(file(), *here);
    }
    const KeptCase& kept() const { return GetParam().kept; }
    std::string name() const { return std::string(kept().name); }
    // The plain text replayed, named as it was when the expectation was made.
    std::string file() const { return name() + ".txt"; }

    ScratchGameFolder folder{"kept-" + std::string(GetParam().kept.name)};
    KeptOutcome expected;
};

TEST_P(KeptRecording, ReplaysToTheSameColonySavedGameAndFrames) {
    const KeptOutcome replayed = replay_on_desktop(kept(), file());
    // A replay that left the recording says at which week, and with which figure.
    EXPECT_EQ(replayed.err, expected.err);
    EXPECT_EQ(replayed.out, expected.out);
    EXPECT_EQ(replayed.status, expected.status);
    EXPECT_TRUE(replayed.saved == expected.saved)
        << "the saved game differs: " << replayed.saved.size() << " bytes, kept " << expected.saved.size();
    // What the viewer shows comes from the help texts and pictures in the data
    // pack: with another pack only the reading's course is held to.
    if (replayed.pack == expected.pack) {
        EXPECT_EQ(replayed.frames, expected.frames) << "other frames shown";
    } else if (!expected.frames.empty()) {
        std::printf("%s: the data pack differs from the one kept (%s); frames not compared\n", name().c_str(),
                    expected.pack.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Kept, KeptRecording, testing::ValuesIn(all_kept()),
                         [](const testing::TestParamInfo<Kept>& info) { return std::string(info.param.kept.name); });

std::vector<Kept> kept_games() {
    std::vector<Kept> games;
    for (const Kept& k : all_kept()) {
        if (k.kept.program == KeptProgram::Game) games.push_back(k);
    }
    return games;
}

class KeptRecordingInTheBrowserBuild : public KeptRecording {};

TEST_P(KeptRecordingInTheBrowserBuild, ReplaysToTheSameColonyAndSavedGame) {
    const char* web = std::getenv("OSTMERE_WEB_BUILD");
    if (web == nullptr || *web == '\0') GTEST_SKIP() << "OSTMERE_WEB_BUILD names no browser build";
    const fs::path replayer = fs::path(web) / "bin" / "ostmere-replay.js";
    ASSERT_TRUE(fs::exists(replayer)) << "no " << replayer << ": the browser build is not finished";
    const std::string command =
        "node '" + replayer.string() + "' --replay '" + file() + "' --saved-game-to web.sav >web.out 2>web.err";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, expected.status);
    EXPECT_EQ(read_bytes("web.err"), expected.err);
    EXPECT_EQ(read_bytes("web.out"), expected.out);
    EXPECT_TRUE(read_bytes("web.sav") == expected.saved) << "the browser build saved other bytes";
}

INSTANTIATE_TEST_SUITE_P(Kept, KeptRecordingInTheBrowserBuild, testing::ValuesIn(kept_games()),
                         [](const testing::TestParamInfo<Kept>& info) { return std::string(info.param.kept.name); });

}  // namespace
