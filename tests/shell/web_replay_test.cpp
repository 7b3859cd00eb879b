// SPDX-License-Identifier: GPL-3.0-or-later
// A session recorded by the desktop game, replayed by the browser build's game
// under node (bin/ostmere-replay.js of a browser build): the same summary
// (weeks played, how it ended, the colony's hash) and the same OSTMERE.SAV
// bytes as the desktop's own replay, and the same words where a changed or cut
// recording stops it. Runs against the browser build that OSTMERE_WEB_BUILD
// names (make web-test sets it); skipped when it names none.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "kit/backends/replay_format.h"
#include "lifecycle/session/recording_file.h"
#include "tests/shell/desktop_replay.h"
#include "tests/shell/game_folder.h"

namespace {

namespace fs = std::filesystem;

class WebReplay : public testing::Test {
protected:
    void SetUp() override {
        const char* web = std::getenv("OSTMERE_WEB_BUILD");
        if (web == nullptr || *web == '\0') GTEST_SKIP() << "OSTMERE_WEB_BUILD names no browser build";
        replayer = fs::path(web) / "bin" / "ostmere-replay.js";
        ASSERT_TRUE(fs::exists(replayer)) << "no " << replayer << ": the browser build is not finished";
        ASSERT_TRUE(folder.enter()) << "no data pack built at " << OSTMERE_PACK;

        ASSERT_NO_FATAL_FAILURE(record_scripted_session("session.rec", recorded));
        std::string why;
        ASSERT_TRUE(replay_text(read_bytes("session.rec"), recorded_text, why)) << why;
    }

    // `file` replayed by the browser build's game under node.
    Replayed in_browser_build(const std::string& file) {
        fs::remove("web.sav");
        const std::string command =
            "node '" + replayer.string() + "' --replay '" + file + "' --saved-game-to web.sav >web.out 2>web.err";
        Replayed replayed;
        const int status = std::system(command.c_str());
        replayed.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        replayed.out = read_bytes("web.out");
        replayed.err = read_bytes("web.err");
        replayed.saved = read_bytes("web.sav");
        return replayed;
    }

    ScratchGameFolder folder{"web-replay"};
    fs::path replayer;
    RecordedSession recorded;
    std::string recorded_text;
};

// The plain text the browser build reads, as `zcat` gives it.
TEST_F(WebReplay, TheBrowserBuildReplaysTheDesktopRecordingToTheSameColonyAndSave) {
    write_bytes("session.txt", recorded_text);
    const Replayed desktop = replay_on_desktop("session.txt", "desktop.sav");
    const Replayed web = in_browser_build("session.txt");
    ASSERT_EQ(desktop.status, 0) << desktop.err;
    EXPECT_EQ(web.status, 0) << web.err;
    EXPECT_EQ(web.err, "");
    EXPECT_EQ(web.out, desktop.out);
    // The scripted colony starves at its first year's end.
    EXPECT_EQ(web.out,
              "ostmere: replayed 52 weeks of session.txt; the colony died out; colony hash " + recorded.hash + "\n");
    EXPECT_EQ(recorded.hash, "9693f44fcb1789ff") << "the scripted session itself changed";
    EXPECT_EQ(desktop.saved, recorded.save);
    EXPECT_EQ(web.saved, recorded.save) << "the browser build saved other bytes";
}

TEST_F(WebReplay, AChangedOrCutRecordingStopsTheBrowserBuildWhereItStopsTheDesktop) {
    std::string changed = recorded_text;
    const std::size_t key = changed.find("\nk 51\n");  // the first Miner becomes a Forester
    ASSERT_NE(key, std::string::npos);
    changed.replace(key, 6, "\nk 50\n");
    std::size_t cut = 0;
    for (int week = 0; week < 20; ++week) cut = recorded_text.find("\n= ", cut + 1);
    ASSERT_NE(cut, std::string::npos);
    struct Case {
        const char* name;
        std::string text;
        int status;
        const char* said;
    } cases[] = {
        {"one key changed", changed, 1, "the replay left the recording at week "},
        {"cut short", recorded_text.substr(0, cut + 200), 0, "the recording ended early, after week "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes("other.txt", c.text);
        const Replayed desktop = replay_on_desktop("other.txt", "desktop.sav");
        const Replayed web = in_browser_build("other.txt");
        EXPECT_EQ(desktop.status, c.status) << desktop.err;
        EXPECT_EQ(web.status, c.status) << web.err;
        EXPECT_NE((desktop.out + desktop.err).find(c.said), std::string::npos) << desktop.out << desktop.err;
        EXPECT_EQ(web.out, desktop.out);
        EXPECT_EQ(web.err, desktop.err);
        EXPECT_EQ(web.saved, desktop.saved);
    }
}

TEST_F(WebReplay, TheBrowserBuildRefusesACompressedRecordingAndSaysHowToUnpackIt) {
    const Replayed web = in_browser_build("session.rec");
    EXPECT_EQ(web.status, 1);
    EXPECT_EQ(web.out, "");
    EXPECT_EQ(web.err,
              "ostmere: the recording 'session.rec' cannot be replayed: line 1: the recording is compressed, and this "
              "build reads plain text only (unpack it first: zcat FILE > FILE.txt)\n");
    EXPECT_EQ(web.saved, "");
}

}  // namespace
