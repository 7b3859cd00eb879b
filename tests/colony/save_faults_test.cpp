// SPDX-License-Identifier: GPL-3.0-or-later
// The saved game against a hostile folder: whatever is left beside
// OSTMERE.SAV, a disk that fills up, a signal in the middle of a save, and
// files that are not files. The earlier save survives byte for byte and no
// temporary file is ever left.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "colony/new_game.h"
#include "colony/saved_game.h"
#include "tests/colony/colony_fixtures.h"
#include "tests/colony/temp_folder.h"
#include "tests/read_only_folder.h"

namespace {

namespace fs = std::filesystem;

ColonyState new_game(std::uint32_t seed = 1) {
    ColonyState state;
    Random random(seed);
    start_new_game(state, fixture_map(), random);
    return state;
}

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Runs `body` in a child process that ends with its result (0 = passed);
// a child still running after `seconds` is stopped and counts as hung.
// Returns the child's exit status, or 128 + the signal that ended it.
template <typename Body>
int in_child(Body body, unsigned seconds = 20) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(seconds);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// What is under the name and is not a file is never replaced by one.
struct NotAFile {
    const char* label;
    const char* word;  // in the reason
    void (*make)(const std::string& path);
};
void PrintTo(const NotAFile& c, std::ostream* out) { *out << c.label; }

class SaveOverNotAFile : public ::testing::TestWithParam<NotAFile> {};

TEST_P(SaveOverNotAFile, IsRefusedAndLeftAsItWas) {
    TempFolder folder;
    const std::string path = folder.file("OSTMERE.SAV");
    GetParam().make(path);
    const auto kind = fs::symlink_status(path).type();
    std::string why;
    EXPECT_FALSE(save_game(new_game(), path, why));
    EXPECT_EQ(why, "cannot save to " + path + ": it is " + GetParam().word + ", not a file");
    EXPECT_EQ(fs::symlink_status(path).type(), kind);
    EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"OSTMERE.SAV"});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SaveOverNotAFile,
    ::testing::Values(NotAFile{"Folder", "a folder", [](const std::string& p) { fs::create_directory(p); }},
                      NotAFile{"Fifo", "a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
                      NotAFile{"Socket", "a socket",
                               [](const std::string& p) {
                                   const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                                   sockaddr_un address{};
                                   address.sun_family = AF_UNIX;
                                   ASSERT_LT(p.size(), sizeof(address.sun_path));
                                   p.copy(address.sun_path, p.size());
                                   ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
                                   ::close(fd);
                               }}),
    [](const auto& info) { return std::string(info.param.label); });

// A device node of our own, as the superuser can make one (the same kind as
// /dev/null); the node must still be the device afterwards.
TEST(SaveFaults, ADeviceNodeIsRefusedNotReplaced) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can make a device node";
    TempFolder folder;
    const std::string path = folder.file("null");
    ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    std::string why;
    EXPECT_FALSE(save_game(new_game(), path, why));
    EXPECT_EQ(why, "cannot save to " + path + ": it is a device, not a file");
    struct stat info {};
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    EXPECT_EQ(::major(info.st_rdev), 1u);
    EXPECT_EQ(::minor(info.st_rdev), 3u);
    EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"null"});
}

// A link to a file is replaced by the save; the file it named is untouched.
TEST(SaveFaults, ALinkToAFileIsReplacedAndItsTargetKept) {
    TempFolder folder;
    const std::string path = folder.file("OSTMERE.SAV");
    write_bytes(folder.file("letter.txt"), "dear");
    fs::create_symlink("letter.txt", path);
    EXPECT_TRUE(save_game(new_game(), path));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    EXPECT_EQ(read_bytes(folder.file("letter.txt")), "dear");
}

TEST(SaveFaults, ALegalLongNameSaves) {
    TempFolder folder;
    const std::string path = folder.file(std::string(250, 's'));
    std::string why;
    EXPECT_TRUE(save_game(new_game(), path, why)) << why;
    EXPECT_EQ(names_in(folder.path()), std::set<std::string>{std::string(250, 's')});
    ColonyState loaded;
    EXPECT_TRUE(load_game(path, loaded, EmptySave::Keep, why)) << why;
}

TEST(SaveFaults, AReadOnlySaveIsKept) {
    TempFolder folder;
    const std::string path = folder.file("OSTMERE.SAV");
    ASSERT_TRUE(save_game(new_game(1), path));
    const std::string earlier = read_bytes(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::string why;
    EXPECT_FALSE(save_game(new_game(2), path, why));
    EXPECT_EQ(why, "cannot save to " + path + ": it is read-only");
    EXPECT_EQ(read_bytes(path), earlier);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST(SaveFaults, ALeftoverLinkAtTheOldTemporaryNameIsNeverFollowed) {
    TempFolder folder;
    const std::string path = folder.file("OSTMERE.SAV");
    const std::string victim = folder.file("letter.txt");
    write_bytes(victim, "the player's own letter");
    fs::create_symlink(victim, path + ".new");

    const ColonyState colony = new_game();
    ASSERT_TRUE(save_game(colony, path));
    EXPECT_EQ(read_bytes(victim), "the player's own letter");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    EXPECT_EQ(read_bytes(path), saved_game_text(colony));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path + ".new")));  // left as it was
    EXPECT_EQ(names_in(folder.path()), (std::set<std::string>{"OSTMERE.SAV", "OSTMERE.SAV.new", "letter.txt"}));
}

TEST(SaveFaults, ALeftoverFifoAtTheOldTemporaryNameDoesNotHangTheSave) {
    TempFolder folder;
    const std::string path = folder.file("OSTMERE.SAV");
    ASSERT_EQ(::mkfifo((path + ".new").c_str(), 0600), 0);
    const int status = in_child([&] { return save_game(new_game(), path) ? 0 : 1; });
    EXPECT_EQ(status, 0) << "the save failed or hung (status " << status << ")";
    EXPECT_EQ(read_bytes(path), saved_game_text(new_game()));
}

TEST(SaveFaults, AFullDiskKeepsTheEarlierSaveAndNamesTheReason) {
    TempFolder folder;
    const std::string path = folder.file("OSTMERE.SAV");
    ASSERT_TRUE(save_game(new_game(1), path));
    const std::string earlier = read_bytes(path);

    // SIGXFSZ keeps its default action (ending the program): the save must
    // not let it, nor leave its temporary file.
    const int status = in_child([&] {
        ::signal(SIGXFSZ, SIG_DFL);
        rlimit small{};
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 1000;
        ::setrlimit(RLIMIT_FSIZE, &small);
        std::string why;
        if (save_game(full_colony(3), path, why)) return 1;
        return why.find("OSTMERE.SAV") != std::string::npos && why.find("File too large") != std::string::npos ? 0 : 2;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read_bytes(path), earlier);
    EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"OSTMERE.SAV"});
}

TEST(SaveFaults, AFolderThatCannotBeWrittenKeepsTheEarlierSave) {
    TempFolder folder;
    const std::string path = folder.file("OSTMERE.SAV");
    ASSERT_TRUE(save_game(new_game(1), path));
    const std::string earlier = read_bytes(path);
    std::string why;
    EXPECT_FALSE(save_game(new_game(1), folder.file("missing/OSTMERE.SAV"), why));
    EXPECT_NE(why.find("No such file or directory"), std::string::npos) << why;

    const bool locked = lock_folder(folder.path(), true);
    const bool saved = save_game(new_game(2), path, why);
    lock_folder(folder.path(), false);
    if (!locked) GTEST_SKIP() << "the folder cannot be made read-only here";
    EXPECT_FALSE(saved);
    EXPECT_TRUE(why.find("Permission denied") != std::string::npos ||
                why.find("Operation not permitted") != std::string::npos)
        << why;
    EXPECT_EQ(read_bytes(path), earlier);
    EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"OSTMERE.SAV"});
}

// Signals arrive over and over while a child saves a full colony again and
// again, until one ends it: wherever it landed, no temporary file is left.
TEST(SaveFaults, ASignalDuringASaveLeavesNoTemporaryFile) {
    for (const int signal : {SIGALRM, SIGXFSZ}) {
        TempFolder folder;
        const std::string path = folder.file("OSTMERE.SAV");
        const int status = in_child([&] {
            const ColonyState colony = full_colony(5);
            if (!save_game(colony, path)) return 1;
            ::signal(signal, SIG_DFL);
            // The timer raises the signal a few milliseconds into the saving.
            itimerval timer{};
            timer.it_value.tv_usec = 3000;
            ::setitimer(ITIMER_REAL, &timer, nullptr);
            if (signal == SIGXFSZ) ::signal(SIGALRM, [](int) { ::raise(SIGXFSZ); });
            for (;;) save_game(colony, path);
            return 0;
        });
        EXPECT_EQ(status, 128 + signal);
        EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"OSTMERE.SAV"}) << "signal " << signal;
    }
}

TEST(LoadFaults, FilesThatAreNotSavesAreRefusedAtOnceWithTheirReason) {
    TempFolder folder;
    const std::string path = folder.file("OSTMERE.SAV");
    ColonyState running = new_game(4);
    const ColonyState before = running;
    std::string why;

    fs::create_directory(path);
    EXPECT_FALSE(load_game(path, running, EmptySave::Remove, why));
    EXPECT_NE(why.find("folder"), std::string::npos) << why;
    fs::remove(path);

    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(load_game(path, running, EmptySave::Remove, why));
    EXPECT_NE(why.find("pipe"), std::string::npos) << why;
    fs::remove(path);

    fs::create_symlink("/dev/zero", path);
    EXPECT_FALSE(load_game(path, running, EmptySave::Remove, why));
    EXPECT_NE(why.find("device"), std::string::npos) << why;
    fs::remove(path);

    {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 2LL * 1024 * 1024 * 1024), 0);  // 2 GB, sparse
        ::close(fd);
    }
    EXPECT_FALSE(load_game(path, running, EmptySave::Remove, why));
    EXPECT_NE(why.find("larger than"), std::string::npos) << why;
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(running, before);
}

TEST(LoadFaults, AnEmptyFileIsRemovedOnlyWhenAsked) {
    TempFolder folder;
    const std::string path = folder.file("OSTMERE.SAV");
    ColonyState running = new_game(4);
    std::string why;
    write_bytes(path, "");
    EXPECT_FALSE(load_game(path, running, EmptySave::Keep, why));
    EXPECT_NE(why.find("empty"), std::string::npos) << why;
    EXPECT_TRUE(fs::exists(path));
    EXPECT_FALSE(load_game(path, running, EmptySave::Remove, why));
    EXPECT_FALSE(fs::exists(path));
}

// A refused file is named with the line and the item that stopped it.
struct DamagedLine {
    const char* label;
    int line;  // the line to replace; 0: one line added; below 0: that many bytes cut off the end
    const char* replacement;
    const char* expected;  // the reason, after "OSTMERE.SAV "
};
void PrintTo(const DamagedLine& c, std::ostream* out) { *out << c.label; }

class DamagedSaveMessage : public ::testing::TestWithParam<DamagedLine> {};

TEST_P(DamagedSaveMessage, NamesTheLineAndTheItem) {
    TempFolder folder;
    const std::string path = folder.file("OSTMERE.SAV");
    const std::string text = saved_game_text(new_game());
    std::string damaged;
    std::size_t start = 0;
    int line = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        ++line;
        damaged += line == GetParam().line ? std::string(GetParam().replacement) : text.substr(start, end - start);
        damaged += "\r\n";
        start = end + 2;
    }
    if (GetParam().line == 0) damaged += std::string(GetParam().replacement) + "\r\n";
    if (GetParam().line < 0) damaged.resize(damaged.size() + static_cast<std::size_t>(GetParam().line));
    write_bytes(path, damaged);

    ColonyState running = new_game(2);
    std::string why;
    EXPECT_FALSE(load_game(path, running, EmptySave::Keep, why));
    EXPECT_EQ(why, path + " " + GetParam().expected);
}

// A new game's file: 24 map rows, week (25), year (26), women_count (27),
// then the first woman: name (28), age (29), skill1 (30), skill2 (31)...;
// its last 38 bytes are the lines of clothes (489) to first_birth_mark (494).
INSTANTIATE_TEST_SUITE_P(
    Items, DamagedSaveMessage,
    ::testing::Values(DamagedLine{"AgeOutOfRange", 29, " 40000 ", "line 29: age 40000 is out of range"},
                      DamagedLine{"WeekNotANumber", 25, " x ", "line 25: week \" x \" is not a number"},
                      DamagedLine{"SkillOutOfRange", 31, " 11 ", "line 31: skill2 11 is out of range"},
                      DamagedLine{"MapRowWithAControlCharacter", 3, "EE\tEE",
                                  "line 3: map row 3 holds byte 9, which is not a printable character"},
                      DamagedLine{"BlankName", 28, "     ", "line 28: name is blank"},
                      DamagedLine{"ExtraLine", 0, " 0 ", "line 495: there is more after first_birth_mark"},
                      DamagedLine{"CutShort", -38, "", "line 489: the file ends before clothes"}),
    [](const ::testing::TestParamInfo<DamagedLine>& info) { return std::string(info.param.label); });

}  // namespace
