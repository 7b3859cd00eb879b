// ostmere-sim end to end: its output lines, its saved games and its refusals.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <regex>
#include <sstream>
#include <vector>

#include "colony/saved_game.h"
#include "tests/colony/colony_fixtures.h"
#include "tests/colony/temp_folder.h"

#ifndef OSTMERE_SIM_PATH
#error "OSTMERE_SIM_PATH names the simulator under test"
#endif

// Plays single games by starting the simulator as a child process, then checks its exit status,
// its printed lines and the saves it writes. Each test passes its options through run_sim, splits
// the captured text with lines and matches state lines against kStateLine or a fixed prefix. Saves
// cross the process border in both directions: some are written here for the program to load, and
// one written by the program is loaded here.
extern char** environ;

namespace {

// A status of -1 means the program did not start or did not exit normally.
struct SimRun {
    int status = -1;
    std::string out;
    std::string err;
};

SimRun run_sim(const TempFolder& folder, const std::vector<std::string>& args) {
    const std::string out_path = folder.file("stdout.txt"), err_path = folder.file("stderr.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> words{OSTMERE_SIM_PATH};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into words, which must stay unchanged until the child has been started.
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
    // The captures are removed once read, so the folder holds only what the test and the simulator
    // put there.
    std::filesystem::remove(out_path);
    std::filesystem::remove(err_path);
    return run;
}

// A final newline adds no empty entry, so the size is the number of printed lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// Groups 1 to 5 are year, week, women, births and deaths; the stocks are matched but not captured.
// regex_match must cover the whole line, so extra text at its end fails.
const std::regex kStateLine(
    "year=(\\d+) week=(\\d+) women=(\\d+) births=(\\d+) deaths=(\\d+) rocks=\\d+ wood=\\d+ fruit=\\d+ "
    "grain=\\d+ water=\\d+ cotton=\\d+ clothes=\\d+ tools=\\d+");

TEST(Sim, AnUntendedNewGameIsLostAtItsFirstNewYear) {
    TempFolder folder;
    const SimRun run = run_sim(folder, {"--seed", "7", "--map", fixture_map_path()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> out = lines(run.out);
    // A line at the new year, the state at the end, and the outcome. Both state lines show year 1
    // week 1, but the 20 deaths appear only in the first; the second counts none.
    ASSERT_EQ(out.size(), 3u) << run.out;
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // line has this prefix.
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
    EXPECT_EQ(match[1], "0");
    // A new game starts in week 1, so 30 weeks played lead to week 31, still in year 0 and with no
    // new-year line.
    EXPECT_EQ(match[2], "31");
    EXPECT_EQ(match[3], "20");
    EXPECT_EQ(out[1], "running");

    ColonyState loaded;
    ASSERT_TRUE(load_game(save, loaded));
    EXPECT_EQ(loaded.week, 31);
    EXPECT_EQ(loaded.women_count, 20);

    // The same seed gives the same game; --load carries on from the save.
    EXPECT_EQ(run_sim(folder, {"--weeks", "30", "--seed", "3", "--map", fixture_map_path()}).out, run.out);
    // Week 31 plus 22 is 53, one past a year of 52 weeks, so the loaded game lands on week 1 of
    // year 1 and prints a new-year line before its final state.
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
    // 5200 weeks are 100 years of 52, giving 100 new-year lines, the final state and the outcome.
    ASSERT_EQ(out.size(), 102u);
    // Leaves out the last line, which is the outcome and not a state.
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(out[i], match, kStateLine)) << out[i];
        EXPECT_EQ(match[3], "300") << out[i];
    }
    EXPECT_EQ(out.back(), "running");
}

struct RefusalCase {
    const char* what;
    std::vector<std::string> args;  // "MAP", "DAMAGED", "MISSING" and "SAVE" stand for paths
};

TEST(Sim, RefusesBadArgumentsAndFilesWithOneLineAndStatusTwo) {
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
    // Cutting 40 characters off the end leaves a file that begins like a real save, so the loader
    // has to notice the missing tail.
    damaged.resize(damaged.size() - 40);
    write_bytes(folder.file("damaged.sav"), damaged);
    write_bytes(folder.file("short.map"), "EEEE\r\nEEEE\r\n");
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = c.args;
        // The placeholders are replaced on a copy, as the real paths are known only once the
        // folder exists.
        for (std::string& arg : args) {
            if (arg == "MAP") arg = fixture_map_path();
            if (arg == "DAMAGED") arg = folder.file("damaged.sav");
            if (arg == "MISSING") arg = folder.file("missing.file");
            if (arg == "SHORTMAP") arg = folder.file("short.map");
        }
        // A save is requested in each case, so that the check below can show a refused command
        // leaves no file behind.
        args.push_back("--save");
        args.push_back(folder.file("out.sav"));
        const SimRun run = run_sim(folder, args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        const std::vector<std::string> err = lines(run.err);
        ASSERT_EQ(err.size(), 1u) << run.err;
        EXPECT_EQ(err[0].rfind("ostmere-sim: ", 0), 0u) << err[0];
        EXPECT_FALSE(std::filesystem::exists(folder.file("out.sav")));
        EXPECT_FALSE(std::filesystem::exists(folder.file("missing.file")));
    }
}

TEST(Sim, AFailedSaveIsReported) {
    TempFolder folder;
    // The parent folders do not exist, so the game runs but its save cannot be written. That gives
    // status 1, apart from the 2 used for bad arguments and unreadable input.
    const SimRun run = run_sim(folder, {"--weeks", "1", "--map", fixture_map_path(), "--save", folder.file("no/such/folder.sav")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(lines(run.err).size(), 1u);
}

}  // namespace
