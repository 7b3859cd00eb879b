// SPDX-License-Identifier: GPL-3.0-or-later
// A session recorded by the Linux game, replayed by the Windows build's game
// under Wine: the same weeks, the same end, the same colony hash and the
// same OSTMERE.SAV bytes; and a saved game played on by the Windows
// simulator gives the same file as the Linux one, so a save moves between
// the two both ways. Runs against the Windows build that
// OSTMERE_WINDOWS_BUILD names (make windows-test sets it, and WINEPREFIX);
// skipped when it names none.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "kit/backends/replay_format.h"
#include "lifecycle/session/recording_file.h"
#include "tests/shell/desktop_replay.h"
#include "tests/shell/game_folder.h"

namespace {

namespace fs = std::filesystem;

// Windows' console text has CR LF line ends.
std::string without_cr(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

struct Ran {
    int status = -1;
    std::string out, err;
};

Ran run(const std::string& command) {
    Ran ran;
    const int status = std::system((command + " >run.out 2>run.err").c_str());
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ran.out = without_cr(read_bytes("run.out"));
    ran.err = without_cr(read_bytes("run.err"));
    return ran;
}

class WindowsReplay : public testing::Test {
protected:
    void SetUp() override {
        const char* build = std::getenv("OSTMERE_WINDOWS_BUILD");
        if (build == nullptr || *build == '\0') GTEST_SKIP() << "OSTMERE_WINDOWS_BUILD names no Windows build";
        programs = fs::path(build) / "Ostmere";
        ASSERT_TRUE(fs::exists(programs / "ostmere.exe")) << "no " << programs << ": the Windows build is not finished";
        const char* wine_named = std::getenv("OSTMERE_WINE");
        wine = wine_named != nullptr && *wine_named != '\0' ? wine_named : "/usr/lib/wine/wine64";
        ASSERT_TRUE(folder.enter()) << "no data pack built at " << OSTMERE_PACK;

        ASSERT_NO_FATAL_FAILURE(record_scripted_session("session.rec", recorded));
    }

    std::string on_windows(const std::string& program, const std::string& arguments) const {
        return "WINEDEBUG=-all '" + wine + "' '" + (programs / program).string() + "' " + arguments;
    }

    ScratchGameFolder folder{"windows-replay"};
    fs::path programs;
    std::string wine;
    RecordedSession recorded;
};

TEST_F(WindowsReplay, TheWindowsGameReplaysTheLinuxRecordingToTheSameColonyAndSave) {
    const Ran windows = run(on_windows("ostmere.exe", "--replay session.rec --saved-game-to windows.sav"));
    ASSERT_EQ(windows.status, 0) << windows.err;
    EXPECT_EQ(windows.err, "");
    // The recording's name as the Windows program resolved it (Z:\...\session.rec).
    const std::string said = "ostmere: replayed 52 weeks of ";
    const std::string ending = "session.rec; the colony died out; colony hash " + recorded.hash + "\n";
    EXPECT_EQ(windows.out.rfind(said, 0), 0u) << windows.out;
    EXPECT_TRUE(windows.out.ends_with(ending)) << windows.out;
    EXPECT_EQ(read_bytes("windows.sav"), recorded.save) << "the Windows build saved other bytes";
}

TEST_F(WindowsReplay, AChangedRecordingStopsTheWindowsGameWhereItStopsTheLinuxOne) {
    std::string text, why;
    ASSERT_TRUE(replay_text(read_bytes("session.rec"), text, why)) << why;
    const std::size_t key = text.find("\nk 51\n");  // the first Miner becomes a Forester
    ASSERT_NE(key, std::string::npos);
    text.replace(key, 6, "\nk 50\n");
    write_bytes("changed.txt", text);
    const Replayed linux = replay_on_desktop("changed.txt");
    const Ran windows = run(on_windows("ostmere.exe", "--replay changed.txt"));
    EXPECT_EQ(linux.status, 1);
    EXPECT_EQ(windows.status, 1);
    EXPECT_NE(linux.err.find("the replay left the recording at week "), std::string::npos) << linux.err;
    EXPECT_EQ(windows.err, linux.err);
}

// Both ways: a Linux save played on by the Windows simulator, and the Windows
// save played on by the Linux one, give the same files as Linux alone.
TEST_F(WindowsReplay, ASavedGameMovesBetweenLinuxAndWindowsBothWays) {
    const std::string linux_sim = "'" + std::string(OSTMERE_SIM_PATH) + "' ";
    const std::string map = "--map '" + std::string(OSTMERE_MAP) + "' ";
    ASSERT_EQ(run(linux_sim + map + "--weeks 30 --seed 3 --save start.sav").status, 0);
    const Ran linux_on = run(linux_sim + "--load start.sav --weeks 10 --seed 4 --save linux.sav");
    const Ran windows_on =
        run(on_windows("ostmere-sim.exe", "--load start.sav --weeks 10 --seed 4 --save windows.sav"));
    ASSERT_EQ(linux_on.status, 0) << linux_on.err;
    EXPECT_EQ(windows_on.status, 0) << windows_on.err;
    EXPECT_EQ(windows_on.out, linux_on.out);
    EXPECT_EQ(read_bytes("windows.sav"), read_bytes("linux.sav")) << "Windows played on to other bytes";
    const Ran back = run(linux_sim + "--load windows.sav --weeks 10 --seed 5 --save back.sav");
    const Ran linux_only = run(linux_sim + "--load linux.sav --weeks 10 --seed 5 --save linux2.sav");
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.out, linux_only.out);
    EXPECT_FALSE(read_bytes("linux2.sav").empty());
    EXPECT_EQ(read_bytes("back.sav"), read_bytes("linux2.sav"));
}

// Twenty colonies of the sensible player, twenty years each, on two threads:
// the same table of runs and the same summary on both systems.
TEST_F(WindowsReplay, AStudyOfManyColoniesGivesTheSameRunsOnWindows) {
    const std::string study = "study --runs 20 --years 20 --player sensible --threads 2 --no-charts --map '" +
                              std::string(OSTMERE_MAP) + "' --out ";
    const Ran linux = run("'" + std::string(OSTMERE_SIM_PATH) + "' " + study + "linux-study");
    const Ran windows = run(on_windows("ostmere-sim.exe", study + "windows-study"));
    ASSERT_EQ(linux.status, 0) << linux.err;
    EXPECT_EQ(windows.status, 0) << windows.err;
    for (const char* file : {"runs.csv", "summary.txt"}) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(read_bytes(fs::path("linux-study") / file).empty());
        EXPECT_EQ(read_bytes(fs::path("windows-study") / file), read_bytes(fs::path("linux-study") / file));
    }
}

}  // namespace
