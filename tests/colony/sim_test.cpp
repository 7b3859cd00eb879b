// SPDX-License-Identifier: GPL-3.0-or-later
// ostmere-sim end to end: its output lines, its saved games and its refusals.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <sstream>
#include <vector>

#include "colony/saved_game.h"
#include "tests/colony/colony_fixtures.h"
#include "tests/colony/temp_folder.h"

#ifndef OSTMERE_SIM_PATH
#error "OSTMERE_SIM_PATH names the simulator under test"
#endif

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the simulator
// runs with the test's own environment.
extern char** environ;

namespace {

// A status of -1 means that the simulator did not start or was ended by a signal; otherwise it is
// the exit status.
struct SimRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the simulator to its end and collects what it printed. There is no time limit, so a
// simulator that hangs also hangs the test.
SimRun run_sim(const TempFolder& folder, const std::vector<std::string>& args) {
    const std::string out_path = folder.file("stdout.txt"), err_path = folder.file("stderr.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output goes to files rather than pipes, so a long run cannot block on a full pipe while the
    // test waits for it to exit.
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> words{OSTMERE_SIM_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer into words, which must not change until the spawn is done. The list
    // starts with the program's path and has to end with a null pointer.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    SimRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, OSTMERE_SIM_PATH, &actions, nullptr, argv.data(), environ) == 0) {
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = read_bytes(out_path);
    run.err = read_bytes(err_path);
    // Removed after reading, so the folder holds just what the test and the simulator put there.
    std::filesystem::remove(out_path);
    std::filesystem::remove(err_path);
    return run;
}

// The final newline gives no extra empty entry, so the size equals the number of printed lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// Groups 1 to 5 are year, week, women, births and deaths. The stocks are matched but not captured,
// and since they allow digits alone, a negative stock fails the match.
const std::regex kStateLine(
    "year=(\\d+) week=(\\d+) women=(\\d+) births=(\\d+) deaths=(\\d+) rocks=\\d+ wood=\\d+ fruit=\\d+ "
    "grain=\\d+ water=\\d+ cotton=\\d+ clothes=\\d+ tools=\\d+");

TEST(Sim, AnUntendedNewGameIsLostAtItsFirstNewYear) {
    TempFolder folder;
    const SimRun run = run_sim(folder, {"--seed", "7", "--map", fixture_map_path()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> out = lines(run.out);
    ASSERT_EQ(out.size(), 3u) << run.out;
    // Searching backwards from position 0 can match at the start alone, so a result of 0 means the
    // line begins with this text. The first line reports the year that ended with 20 deaths; the
    // second gives the closing state at the same date, with the deaths back at 0.
    EXPECT_EQ(out[0].rfind("year=1 week=1 women=0 births=0 deaths=20 ", 0), 0u) << out[0];
    EXPECT_TRUE(std::regex_match(out[0], kStateLine));
    EXPECT_EQ(out[1].rfind("year=1 week=1 women=0 births=0 deaths=0 ", 0), 0u) << out[1];
    EXPECT_EQ(out[2], "lost");
}

TEST(Sim, RunsTheWeeksAskedAndSavesTheEnd) {
    TempFolder folder;
    const std::string save = folder.file("end.sav");
    const SimRun run = run_sim(folder, {"--weeks", "30", "--seed", "3", "--map", fixture_map_path(), "--save", save});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> out = lines(run.out);
    ASSERT_EQ(out.size(), 2u);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(out[0], match, kStateLine)) << out[0];
    // The game starts in week 1 of year 0, so 30 weeks lead to week 31. No year ends on the way,
    // which leaves one state line and the verdict.
    EXPECT_EQ(match[1], "0");
    EXPECT_EQ(match[2], "31");
    EXPECT_EQ(match[3], "20");
    EXPECT_EQ(out[1], "running");

    ColonyState loaded;
    ASSERT_TRUE(load_game(save, loaded));
    EXPECT_EQ(loaded.week, 31);
    EXPECT_EQ(loaded.women_count, 20);

    // The same seed gives the same game; --load carries on from the save.
    EXPECT_EQ(run_sim(folder, {"--weeks", "30", "--seed", "3", "--map", fixture_map_path()}).out, run.out);
    // No map is named because the save carries its own map rows. From week 31, 22 weeks reach 53,
    // one past the year's 52, so the date becomes week 1 of year 1. That adds a year line before
    // the closing state and the verdict.
    const SimRun more = run_sim(folder, {"--load", save, "--weeks", "22"});
    ASSERT_EQ(more.status, 0) << more.err;
    const std::vector<std::string> later = lines(more.out);
    ASSERT_EQ(later.size(), 3u);
    EXPECT_EQ(later[0].rfind("year=1 week=1 ", 0), 0u) << later[0];
    EXPECT_EQ(later[1].rfind("year=1 week=1 ", 0), 0u) << later[1];
}

TEST(Sim, TheStableColonyRunsACentury) {
    TempFolder folder;
    const std::string start = folder.file("stable.sav");
    ASSERT_TRUE(save_game(stable_colony(), start));
    const SimRun run = run_sim(folder, {"--load", start, "--weeks", "5200"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> out = lines(run.out);
    // 5200 weeks are 100 years of 52 weeks: 100 year lines, the closing state and the verdict make
    // 102.
    ASSERT_EQ(out.size(), 102u);
    // Stops before the last line, which is the verdict and does not have the form of a state line.
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(out[i], match, kStateLine)) << out[i];
        EXPECT_EQ(match[3], "300") << out[i];
    }
    EXPECT_EQ(out.back(), "running");
}

// The placeholder words are swapped for real paths in the loop, since the temporary folder does
// not exist yet when the table is built.
struct RefusalCase {
    const char* what;
    std::vector<std::string> args;  // "MAP", "DAMAGED", "MISSING" and "SAVE" stand for paths
};

TEST(Sim, RefusesBadArgumentsAndFilesWithOneLineAndStatusTwo) {
    // 4294967296 is 2 to the power 32, one more than a 32-bit seed can hold.
    const RefusalCase cases[] = {
        {"unknown option", {"--turns", "5"}},
        {"a stray word", {"52"}},
        {"weeks not a number", {"--weeks", "ten"}},
        {"weeks below 0", {"--weeks", "-1"}},
        {"seed beyond 32 bits", {"--seed", "4294967296"}},
        {"a value missing", {"--map", "MAP", "--seed"}},
        {"an option twice", {"--weeks", "5", "--weeks", "6"}},
        {"map and load together", {"--map", "MAP", "--load", "DAMAGED"}},
        {"a missing map", {"--map", "MISSING"}},
        {"a short map", {"--map", "SHORTMAP"}},
        {"a missing saved game", {"--load", "MISSING"}},
        {"a damaged saved game", {"--load", "DAMAGED"}},
    };
    TempFolder folder;
    std::string damaged = saved_game_text(stable_colony());
    // Cuts off several of the short closing lines, so the rest is a valid beginning without an
    // end.
    damaged.resize(damaged.size() - 40);
    write_bytes(folder.file("damaged.sav"), damaged);
    // Two rows where the island needs 24.
    write_bytes(folder.file("short.map"), "EEEE\r\nEEEE\r\n");
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.args;
        for (std::string& arg : args) {
            if (arg == "MAP") arg = fixture_map_path();
            if (arg == "DAMAGED") arg = folder.file("damaged.sav");
            if (arg == "MISSING") arg = folder.file("missing.file");
            if (arg == "SHORTMAP") arg = folder.file("short.map");
        }
        // Asks for a save in each case, so the check below can show that a refused run writes
        // nothing.
        args.push_back("--save");
        args.push_back(folder.file("out.sav"));
        const SimRun run = run_sim(folder, args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        const std::vector<std::string> err = lines(run.err);
        // Stops this test if the count is wrong, because the next check reads err[0].
        ASSERT_EQ(err.size(), 1u) << run.err;
        EXPECT_EQ(err[0].rfind("ostmere-sim: ", 0), 0u) << err[0];
        EXPECT_FALSE(std::filesystem::exists(folder.file("out.sav")));
        EXPECT_FALSE(std::filesystem::exists(folder.file("missing.file")));
    }
}

TEST(Sim, AFailedSaveIsReported) {
    TempFolder folder;
    const SimRun run =
        run_sim(folder, {"--weeks", "1", "--map", fixture_map_path(), "--save", folder.file("no/such/folder.sav")});
    // Status 1 means the game ran but could not be saved; refused arguments and input files give
    // 2.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(lines(run.err).size(), 1u);
}

}  // namespace

namespace {

// Files from a hostile folder: each gives one line naming the file and the
// reason, at once, and no file is ever removed or created.
TEST(Sim, SpecialAndDamagedFilesAreRefusedAtOnceWithTheirReason) {
    TempFolder folder;
    std::filesystem::create_directory(folder.file("folder"));
    // Nothing ever writes to this pipe, so a simulator that opened it for reading in the usual way
    // would wait and the test would not finish.
    ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
    write_bytes(folder.file("empty.sav"), "");
    write_bytes(
        folder.file("nul.map"), std::string("EE\0E\r\n", 6) + [] {
            std::string rows;
            for (int r = 2; r <= 24; ++r) rows += "EEEE\r\n";
            return rows;
        }());
    struct Case {
        std::vector<std::string> args;
        std::string expected;  // the whole message line
    };
    const Case cases[] = {
        {{"--map", folder.file("folder")},
         "ostmere-sim: cannot read the island map '" + folder.file("folder") + "': it is a folder, not a file"},
        {{"--map", folder.file("fifo")},
         "ostmere-sim: cannot read the island map '" + folder.file("fifo") + "': it is a pipe, not a file"},
        {{"--map", "/dev/zero"}, "ostmere-sim: cannot read the island map '/dev/zero': it is a device, not a file"},
        {{"--map", folder.file("nul.map")},
         "ostmere-sim: cannot read the island map '" + folder.file("nul.map") +
             "': line 1 holds byte 0 at column 3, which is not a printable character"},
        {{"--load", folder.file("folder")},
         "ostmere-sim: cannot load the saved game: " + folder.file("folder") + ": it is a folder, not a file"},
        {{"--load", folder.file("fifo")},
         "ostmere-sim: cannot load the saved game: " + folder.file("fifo") + ": it is a pipe, not a file"},
        {{"--load", folder.file("empty.sav")},
         "ostmere-sim: cannot load the saved game: " + folder.file("empty.sav") + ": it is empty"},
        {{"--load", folder.file("missing.sav")},
         "ostmere-sim: cannot load the saved game: " + folder.file("missing.sav") + ": it is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const SimRun run = run_sim(folder, c.args);
        EXPECT_EQ(run.status, 2);
        // Compares the whole error output, so a second message or a missing newline fails too.
        EXPECT_EQ(run.err, c.expected + "\n");
    }
    // The simulator differs here from load_game, which deletes an empty file when it fails to load
    // it.
    EXPECT_TRUE(std::filesystem::exists(folder.file("empty.sav")));  // refused, not removed
    EXPECT_FALSE(std::filesystem::exists(folder.file("missing.sav")));
}

TEST(Sim, ARefusedSaveNamesTheLineAndTheItem) {
    TempFolder folder;
    std::string text = saved_game_text(stable_colony());
    std::size_t year = 0;  // the start of line 26, after the map rows and the week
    for (int line = 0; line < 25; ++line) year = text.find("\r\n", year) + 2;
    // Replaces the text up to the line end but not the end itself, so the line count stays right
    // and the year is the sole damage.
    text.replace(year, text.find("\r\n", year) - year, " 40000 ");
    write_bytes(folder.file("bad.sav"), text);
    const SimRun run = run_sim(folder, {"--load", folder.file("bad.sav")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "ostmere-sim: cannot load the saved game: " + folder.file("bad.sav") +
                           " line 26: year 40000 is out of range\n");
}

TEST(Sim, AFailedSaveNamesTheReason) {
    TempFolder folder;
    const SimRun run =
        run_sim(folder, {"--weeks", "1", "--map", fixture_map_path(), "--save", folder.file("no/such.sav")});
    EXPECT_EQ(run.status, 1);
    // The reason is the system's own text for a missing path, here the folder "no".
    EXPECT_EQ(run.err, "ostmere-sim: cannot save to " + folder.file("no/such.sav") + ": No such file or directory\n");
}

// A number beyond what 64 bits hold is quoted as the file has it, not as read.
TEST(Sim, ANumberTooLargeIsQuotedAsWritten) {
    TempFolder folder;
    std::string text = saved_game_text(stable_colony());
    std::size_t year = 0;
    for (int line = 0; line < 25; ++line) year = text.find("\r\n", year) + 2;
    // Far above the 64-bit limit of about 9.2E+18, so a message built from a converted number
    // could not show these digits.
    text.replace(year, text.find("\r\n", year) - year, " 99999999999999999999999 ");
    write_bytes(folder.file("bad.sav"), text);
    const SimRun run = run_sim(folder, {"--load", folder.file("bad.sav")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "ostmere-sim: cannot load the saved game: " + folder.file("bad.sav") +
                           " line 26: year 99999999999999999999999 is out of range\n");
}

// As the superuser `--save /dev/null` would replace the system's /dev/null:
// a node of the same kind in a scratch folder stays the device it was.
TEST(Sim, ASaveOntoADeviceIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can make a device node";
    TempFolder folder;
    const std::string node = folder.file("null");
    // Device 1, 3 is the null device on Linux. Using a private node means that a failing test
    // replaces this one and not the one the system uses.
    ASSERT_EQ(::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    const SimRun run = run_sim(folder, {"--weeks", "1", "--map", fixture_map_path(), "--save", node});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "ostmere-sim: cannot save to " + node + ": it is a device, not a file\n");
    struct stat info {};
    // lstat looks at the entry itself and does not follow a link, so anything put in the node's
    // place would be seen.
    ASSERT_EQ(::lstat(node.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST(Sim, SavesUnderALegalLongName) {
    TempFolder folder;
    // Common Linux file systems allow names of 255 bytes. With 250 used, a temporary name made by
    // adding a longer ending than five characters would be refused, although the save's own name
    // is valid.
    const std::string save = folder.file(std::string(250, 'x'));
    const SimRun run = run_sim(folder, {"--weeks", "1", "--map", fixture_map_path(), "--save", save});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(save));
}

}  // namespace
