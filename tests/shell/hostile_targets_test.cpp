// SPDX-License-Identifier: GPL-3.0-or-later
// Every writer of the programs against every kind of bad target: each one
// writes or refuses with its reason, never hangs (nothing that is not a
// file is ever opened), leaves no temporary of its own, and never loses a
// file it did not mean to replace (a linked file, the game's own files, the
// recording replayed, the file a refused write was aimed at). A writer
// added later joins by adding a row to kWriters.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "colony/colony_state.h"
#include "colony/saved_game.h"
#include "files/file_writing.h"
#include "files/held_signals.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "lifecycle/datapack/data_pack.h"
#include "lifecycle/datapack/game_folder.h"
#include "lifecycle/session/session.h"
#include "tests/read_only_folder.h"
#include "tests/shell/saving_program.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kKept = "a file that must stay";

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A folder of the test's own: a game folder "game" (its saved game and
// pack), a recording to replay, and a file beside them that must stay.
class Scene {
public:
    Scene() {
        std::string name = (fs::temp_directory_path() / "ostmere-hostile-XXXXXX").string();
        root_ = ::mkdtemp(name.data());
        fs::create_directories(root_ / "game");
        put(root_ / "game" / "OSTMERE.SAV", "the player's saved game");
        fs::copy_file(OSTMERE_PACK, root_ / "game" / kDataPackFile);
        put(root_ / "beside.txt", kKept);
    }
    ~Scene() {
        lock_folder(root_ / "locked", false);
        std::error_code error;
        fs::remove_all(root_, error);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const fs::path& root() const { return root_; }
    fs::path game() const { return root_ / "game"; }
    std::vector<KeptFile> kept() const { return game_folder_files(GamePlace{game().string(), {}}); }
    // A recording of a session that saves once, made on first use.
    fs::path recording() {
        if (recording_.empty()) {
            recording_ = record_a_saving_session();
            recorded_ = read_all(recording_);
        }
        return recording_;
    }

    // Everything in the scene that is not the target, as it was.
    std::vector<std::string> lost(const std::string& target) const {
        std::vector<std::string> lost;
        if (read_all(root_ / "beside.txt") != kKept) lost.push_back("the file beside it");
        if (read_all(game() / "OSTMERE.SAV") != "the player's saved game") lost.push_back("the game's saved game");
        if (read_all(game() / kDataPackFile) != read_all(OSTMERE_PACK)) lost.push_back("the game's pack");
        if (fs::exists(root_ / "linked.txt") && read_all(root_ / "linked.txt") != kKept) {
            lost.push_back("the linked file");
        }
        if (!recording_.empty() && target != recording_.string() &&
            (!fs::is_regular_file(recording_) || read_all(recording_) != recorded_)) {
            lost.push_back("the recording");
        }
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(root_, error)) {
            if (entry.path().filename().string().find(kTemporaryMarker) != std::string::npos) {
                lost.push_back("a temporary left: " + entry.path().filename().string());
            }
        }
        return lost;
    }

private:
    fs::path record_a_saving_session();

    fs::path root_;
    fs::path recording_;
    std::string recorded_;  // the recording's bytes as it was made
};

// Runs `step` with standard output and error caught in a pipe (a file
// would meet the file-size limit too): all it said, and its status.
std::string said_by(const std::function<int()>& step, int& status) {
    status = -1;
    int ends[2];
    if (::pipe(ends) != 0) return "no pipe";
    std::fflush(stdout);
    std::fflush(stderr);
    const int out = ::dup(STDOUT_FILENO);
    const int err = ::dup(STDERR_FILENO);
    ::dup2(ends[1], STDOUT_FILENO);
    ::dup2(ends[1], STDERR_FILENO);
    ::close(ends[1]);
    status = step();
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    ::close(out);
    ::close(err);
    std::string said;
    char part[4096];
    // Everything a writer says fits the pipe many times over.
    for (ssize_t got; (got = ::read(ends[0], part, sizeof part)) > 0;) said.append(part, static_cast<std::size_t>(got));
    ::close(ends[0]);
    return said;
}

// said_by: "" when it gave 0, otherwise all it said.
std::string said_unless_zero(const std::function<int()>& step) {
    int status = 0;
    const std::string said = said_by(step, status);
    return status == 0 ? std::string() : said.empty() ? "status " + std::to_string(status) : said;
}

fs::path Scene::record_a_saving_session() {
    const fs::path earlier = fs::current_path();
    fs::current_path(root_ / "game");
    HeadlessBackend backend;
    const fs::path made = root_ / "session.rec";
    const std::string said =
        said_unless_zero([&] { return run_recorded(saving_program(), backend, made.string(), kept()); });
    fs::remove(root_ / "game" / "OSTMERE.SAV");
    put(root_ / "game" / "OSTMERE.SAV", "the player's saved game");
    fs::current_path(earlier);
    EXPECT_EQ(said, "");
    return made;
}

// One writer: writes to `target` and gives "" or its whole message.
struct Writer {
    const char* name;
    std::function<std::string(Scene&, const std::string& target)> write;
    bool guards_game_files;  // it is told the game folder's files, which it must never replace
    bool has_input;          // it reads a file of its own that it must never replace
};

const Writer kWriters[] = {
    {"the saved game (the game's Save, ostmere-sim --save)",
     [](Scene&, const std::string& target) {
         std::string why;
         return save_game(ColonyState{}, target, why) ? std::string() : why;
     },
     false, false},
    {"a recording (--record)",
     [](Scene& scene, const std::string& target) {
         const fs::path earlier = fs::current_path();
         fs::current_path(scene.game());
         HeadlessBackend backend;
         const std::string said =
             said_unless_zero([&] { return run_recorded(saving_program(), backend, target, scene.kept()); });
         fs::remove(scene.game() / "OSTMERE.SAV");
         put(scene.game() / "OSTMERE.SAV", "the player's saved game");
         fs::current_path(earlier);
         return said;
     },
     true, false},
    {"a replay's saved game (--saved-game-to)",
     [](Scene& scene, const std::string& target) {
         SessionOptions options;
         options.replay = scene.recording().string();
         options.saved_game_to = target;
         options.pack = OSTMERE_PACK;
         options.kept = scene.kept();
         return said_unless_zero([&] { return run_replayed(saving_program(), options, nullptr); });
     },
     true, true},
    {"a screenshot", [](Scene&, const std::string& target) { return kit_write_png(target); }, false, false},
};

// A memory device (/dev/null is 3, /dev/full 7): for the superuser one of
// the scene's own, so that a writer gone wrong replaces that and never the
// machine's; for anyone else the machine's, which she cannot replace.
std::string device(Scene& scene, const char* name, unsigned minor) {
    if (::geteuid() != 0) return std::string("/dev/") + name;
    const fs::path made = scene.root() / name;
    return ::mknod(made.c_str(), S_IFCHR | 0666, ::makedev(1, minor)) == 0 ? made.string() : std::string();
}

// One kind of bad target, made in the scene; `reason` is what the refusal
// says (alternatives split by '|'), empty when the writer is to write.
struct Target {
    const char* name;
    std::function<std::string(Scene&)> make;  // the target's path; "" when it cannot be made here
    const char* reason;
    bool game_file = false;   // only for writers that guard the game's files
    bool input = false;       // only for writers that read a file of their own
    bool size_limit = false;  // written under a file-size limit far below what it writes
};

const Target kTargets[] = {
    {"a missing folder", [](Scene& s) { return (s.root() / "no such folder" / "out").string(); },
     "No such file or directory"},
    {"a read-only folder",
     [](Scene& s) {
         fs::create_directories(s.root() / "locked");
         return lock_folder(s.root() / "locked", true) ? (s.root() / "locked" / "out").string() : std::string();
     },
     "Permission denied|Operation not permitted"},
    {"a read-only file",
     [](Scene& s) {
         put(s.root() / "read-only", kKept);
         fs::permissions(s.root() / "read-only", fs::perms::owner_read);
         return (s.root() / "read-only").string();
     },
     "it is read-only"},
    {"a FIFO",
     [](Scene& s) { return ::mkfifo((s.root() / "fifo").c_str(), 0600) == 0 ? (s.root() / "fifo").string() : ""; },
     "it is a pipe, not a file"},
    {"a device", [](Scene& s) { return device(s, "null", 3); }, "it is a device, not a file"},
    {"a full disk's device", [](Scene& s) { return device(s, "full", 7); }, "it is a device, not a file"},
    {"a folder",
     [](Scene& s) {
         fs::create_directories(s.root() / "folder");
         return (s.root() / "folder").string();
     },
     "it is a folder, not a file"},
    {"a link to a file",
     [](Scene& s) {
         put(s.root() / "linked.txt", kKept);
         fs::create_symlink("linked.txt", s.root() / "link");
         return (s.root() / "link").string();
     },
     ""},
    {"a dangling link",
     [](Scene& s) {
         fs::create_symlink("nothing here", s.root() / "dangling");
         return (s.root() / "dangling").string();
     },
     ""},
    {"the game's saved game", [](Scene& s) { return (s.game() / "OSTMERE.SAV").string(); },
     "it is the game's saved game", true},
    {"the game's data pack, spelt another way",
     [](Scene& s) { return (s.root() / "game" / ".." / "game" / kDataPackFile).string(); },
     "it is the game's data pack", true},
    {"the input file itself", [](Scene& s) { return s.recording().string(); }, "it is the recording being replayed",
     false, true},
    // The replay reads the recording through a link: the file linked is the recording.
    {"the file the replayed recording links to",
     [](Scene& s) {
         fs::rename(s.recording(), s.root() / "real.rec");
         fs::create_symlink("real.rec", s.recording());
         return (s.root() / "real.rec").string();
     },
     "it is the recording being replayed", false, true},
    {"another name of the replayed recording (a hard link)",
     [](Scene& s) {
         fs::create_hard_link(s.recording(), s.root() / "hard.rec");
         return (s.root() / "hard.rec").string();
     },
     "it is the recording being replayed", false, true},
    // The game folder's saved game is a link to a file kept elsewhere.
    {"the file the game's saved game links to",
     [](Scene& s) {
         fs::rename(s.game() / "OSTMERE.SAV", s.root() / "kept.sav");
         fs::create_symlink(s.root() / "kept.sav", s.game() / "OSTMERE.SAV");
         return (s.root() / "kept.sav").string();
     },
     "it is the game's saved game", true},
    {"a file under a file-size limit",
     [](Scene& s) {
         put(s.root() / "old", kKept);
         return (s.root() / "old").string();
     },
     "File too large", false, false, true},
};

// The file-size limit for as long as it lives, with SIGXFSZ ignored as every program's main has it.
class SizeLimit {
public:
    explicit SizeLimit(rlim_t bytes) {
        ignore_file_size_signal();
        ::getrlimit(RLIMIT_FSIZE, &earlier_);
        rlimit lower = earlier_;
        lower.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~SizeLimit() { ::setrlimit(RLIMIT_FSIZE, &earlier_); }
    SizeLimit(const SizeLimit&) = delete;
    SizeLimit& operator=(const SizeLimit&) = delete;

private:
    rlimit earlier_{};
};

constexpr rlim_t kSizeLimit = 64;

bool says_one_of(const std::string& said, const std::string& alternatives) {
    std::size_t from = 0;
    for (;;) {
        const std::size_t bar = alternatives.find('|', from);
        if (said.find(alternatives.substr(from, bar - from)) != std::string::npos) return true;
        if (bar == std::string::npos) return false;
        from = bar + 1;
    }
}

TEST(HostileTargets, EveryWriterWritesOrRefusesWithItsReasonAndLosesNothing) {
    if (!fs::exists(OSTMERE_PACK)) GTEST_SKIP() << "no data pack built at " << OSTMERE_PACK;
    for (const Writer& writer : kWriters) {
        for (const Target& target : kTargets) {
            if ((target.game_file && !writer.guards_game_files) || (target.input && !writer.has_input)) continue;
            SCOPED_TRACE(std::string(writer.name) + " to " + target.name);
            Scene scene;
            if (writer.has_input) scene.recording();
            const std::string path = target.make(scene);
            if (path.empty()) continue;  // not to be made here (a read-only folder without the means)
            const std::string before = fs::is_regular_file(path) ? read_all(path) : std::string();
            std::string said;
            if (target.size_limit) {
                // Below what any writer writes: the pack a replay copies first, a saved game, a recording's start.
                const SizeLimit limit(kSizeLimit);
                said = writer.write(scene, path);
            } else {
                said = writer.write(scene, path);
            }
            if (*target.reason == '\0') {
                EXPECT_EQ(said, "");
                struct stat info {};
                EXPECT_TRUE(::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
                    << "nothing was written at " << path;
            } else {
                EXPECT_TRUE(says_one_of(said, target.reason)) << "said: " << said;
                if (fs::is_regular_file(path)) {
                    EXPECT_EQ(read_all(path), before) << "the refused target changed";
                }
            }
            EXPECT_EQ(scene.lost(path), std::vector<std::string>{});
        }
    }
}

}  // namespace

namespace {

// A recording whose folder is removed while the game runs is not reported as made.
TEST(HostileTargets, ARecordingWhoseFolderGoesMidwayIsNotAllOfIt) {
    if (!fs::exists(OSTMERE_PACK)) GTEST_SKIP() << "no data pack built at " << OSTMERE_PACK;
    Scene scene;
    fs::create_directories(scene.root() / "out");
    const std::string target = (scene.root() / "out" / "session.rec").string();
    SessionProgram program = saving_program();
    program.run = [&] {
        fs::remove_all(scene.root() / "out");
        return 0;
    };
    const fs::path earlier = fs::current_path();
    fs::current_path(scene.game());
    HeadlessBackend backend;
    const std::string said = said_unless_zero([&] { return run_recorded(program, backend, target, scene.kept()); });
    fs::current_path(earlier);
    EXPECT_NE(said.find("(not all of it: it was removed while it was written)"), std::string::npos) << said;
}

}  // namespace

namespace {

// A recording whose first part cannot be put under its name is refused
// before the program runs, not played and then thrown away.
TEST(HostileTargets, ARecordingThatCannotBeginIsRefusedBeforeTheProgramRuns) {
    if (!fs::exists(OSTMERE_PACK)) GTEST_SKIP() << "no data pack built at " << OSTMERE_PACK;
    Scene scene;
    const std::string target = (scene.root() / "session.rec").string();
    bool ran = false;
    SessionProgram program = saving_program();
    program.run = [&] {
        ran = true;
        return 0;
    };
    const fs::path earlier = fs::current_path();
    fs::current_path(scene.game());
    HeadlessBackend backend;
    std::string said;
    {
        const SizeLimit limit(kSizeLimit);  // below the recording's first part
        said = said_unless_zero([&] { return run_recorded(program, backend, target, scene.kept()); });
    }
    fs::current_path(earlier);
    EXPECT_FALSE(ran) << "the program ran";
    EXPECT_NE(said.find("ostmere: cannot record to " + target + ": File too large"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(scene.lost(target), std::vector<std::string>{});
}

}  // namespace

namespace {

// A recording's name the player typed reaches the terminal escaped, so an
// escape sequence in it cannot retitle or clear the terminal.
TEST(HostileTargets, ARecordingsNameIsShownEscaped) {
    if (!fs::exists(OSTMERE_PACK)) GTEST_SKIP() << "no data pack built at " << OSTMERE_PACK;
    const std::string retitles = "\x1b]0;owned\x07";
    const std::string shown = "\\x1b]0;owned\\x07";
    struct Case {
        const char* name;
        std::string target;  // inside the scene
        int status;
        std::string said;
    };
    const Case cases[] = {
        {"recorded", retitles + ".rec", 0, "recorded to "},
        {"refused", retitles + "/session.rec", 1, "cannot record to "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        const std::string target = (scene.root() / c.target).string();
        const fs::path earlier = fs::current_path();
        fs::current_path(scene.game());
        HeadlessBackend backend;
        int status = 0;
        const std::string said =
            said_by([&] { return run_recorded(saving_program(), backend, target, scene.kept()); }, status);
        fs::current_path(earlier);
        EXPECT_EQ(status, c.status) << said;
        EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
        const std::string escaped = scene.root().string() + "/" + shown + c.target.substr(retitles.size());
        EXPECT_NE(said.find(c.said + escaped), std::string::npos) << said;
    }
}

}  // namespace
