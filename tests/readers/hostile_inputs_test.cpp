// SPDX-License-Identifier: GPL-3.0-or-later
// Every reader of an outside file against every kind of hostile input: each
// is read or refused with its reason, never hangs, and never takes more
// than 64 MB however large the file is or unpacks to. Each reader runs in a
// process of its own, so its peak memory is its own. A reader added later
// joins by adding a row to kReaders.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "colony/saved_game.h"
#include "helpview/help_page.h"
#include "helpview/viewer_state.h"
#include "lifecycle/datapack/data_pack.h"
#include "lifecycle/datapack/game_folder.h"
#include "lifecycle/session/session_files.h"
#include "present/cursor_font.h"
#include "present/file_faults.h"

namespace fs = std::filesystem;

namespace {

// Forks a child process for each pairing of a reader with an input kind and judges it from
// outside, by its exit status, the words it printed and its peak memory. The suite's setup makes
// the input files once in a temporary folder; the truncated one is cut from the reader's own
// sample when its turn comes. In the child, a row's function either calls the reader directly or
// replaces the process with a built program. Exit codes below 100 belong to the reader; 100, 101
// and 128 upward mark a failed start or a death by signal.
constexpr long kPeakKilobytes = 64 * 1024;         // the goal for any input of at most 10 MB
constexpr auto kHung = std::chrono::seconds(120);  // far beyond any refusal: only a hang reaches it

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMeasuresMemory = false;  // the sanitizers' shadow memory is not the reader's
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test for __has_feature stays nested, since a compiler without it could not parse the call on
// the line that asks whether it exists.
constexpr bool kMeasuresMemory = false;
#else
constexpr bool kMeasuresMemory = true;
#endif
#else
constexpr bool kMeasuresMemory = true;
#endif

// The kinds of hostile input. Bombs are for the readers that unpack gzip.
enum class Input { Empty, Truncated, Huge, Garbage, Fifo, Folder, Device, LongLine, GzipBomb, PollFlood, MarkLine };

// The switch has no default, so the compiler can warn when a new kind of input gets no name here.
const char* input_name(Input input) {
    switch (input) {
    case Input::Empty: return "empty";
    case Input::Truncated: return "truncated";
    case Input::Huge: return "huge";
    case Input::Garbage: return "binary garbage";
    case Input::Fifo: return "a FIFO";
    case Input::Folder: return "a folder";
    case Input::Device: return "a device";
    case Input::LongLine: return "one overlong line";
    case Input::GzipBomb: return "a gzip bomb of zeros";
    case Input::PollFlood: return "250 MB of empty polls, compressed";
    case Input::MarkLine: return "one 250 MB mark line, compressed";
    }
    return "?";
}

enum class Outcome { Read, Refused };

struct ChildRun {
    bool hung = false;
    // The exit code of a child that left by itself, or 128 plus the signal that killed it: a
    // segmentation fault, signal 11, gives 139.
    int status = -1;
    long peak_kilobytes = 0;
    std::string said;  // standard output and error
};

// `work` in a child process with its output caught; the parent waits for it,
// with a limit only a hang reaches.
ChildRun in_child(const fs::path& folder, const std::function<int()>& work) {
    const fs::path said = folder / "said.txt";
    const pid_t child = ::fork();
    if (child == 0) {
        // No case here looks at a window: without a display, a start that
        // fails away from a terminal says so on standard error alone, and
        // shows no message box that would wait for a player (and outlive
        // the child when it is ended).
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        std::FILE* out = std::fopen(said.c_str(), "w");
        if (out == nullptr || ::chdir(folder.c_str()) != 0) ::_exit(100);
        ::dup2(::fileno(out), 1);
        ::dup2(::fileno(out), 2);
        ::_exit(work());
    }
    ChildRun run;
    const auto until = std::chrono::steady_clock::now() + kHung;
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t done = ::wait4(child, &status, WNOHANG, &usage);
        if (done == child) break;
        if (std::chrono::steady_clock::now() > until) {
            ::kill(child, SIGKILL);
            ::wait4(child, &status, 0, &usage);
            run.hung = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.peak_kilobytes = usage.ru_maxrss;
    std::ifstream in(said, std::ios::binary);
    run.said.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

// Returns only when the exec fails, with a code that the tests' limit of 100 catches. The words
// come by value because execv wants writable pointers, which here point into these strings, and a
// null pointer must end the list. The first word is used as a path, with no search of PATH.
int exec_program(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    return 101;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream closes at the end of the statement, so the file can be read as soon as this
// returns.
void write_bytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A gzip file of `head`, then `fill` repeated to `total` bytes, then `tail`.
void write_gzip(const fs::path& path, const std::string& head, const std::string& fill, std::size_t total,
                const std::string& tail) {
    gzFile out = gzopen(path.c_str(), "wb9");
    // A fatal assertion leaves only this function, and needs it to return void.
    ASSERT_NE(out, nullptr);
    gzwrite(out, head.data(), static_cast<unsigned>(head.size()));
    // Whole copies of fill, at least 1 MiB in all, so a huge input is written without ever being
    // held in memory. An empty fill would never end the loop.
    std::string block;
    while (block.size() < (1u << 20)) block += fill;
    // The total is rounded up to whole blocks. The sizes used here divide evenly: 1 GiB is 1024
    // blocks and 250 MiB is 250.
    for (std::size_t written = 0; written < total; written += block.size())
        gzwrite(out, block.data(), static_cast<unsigned>(block.size()));
    gzwrite(out, tail.data(), static_cast<unsigned>(tail.size()));
    // Closing writes out the pending data and the gzip trailer; without it the file would be a
    // cut-off gzip, a different input from the one meant.
    gzclose(out);
}

const std::string kRecordingHeader =
    "ostmere-replay 2\nprogram ostmere 0.1.0\npack 0123456789abcdef\nsave none\nstart\n";

// The rows in readers() fill these fields by position, so their order matters.
struct Reader {
    const char* name;
    std::string good;  // what a sound file holds (its first half is the truncated input)
    std::vector<std::pair<Input, Outcome>> inputs;
    // Reads `path` in the current folder (a scratch one); 0 when read.
    std::function<int(const std::string& path)> read;
    // Looked for anywhere in the child's output, and its presence alone marks the input as
    // refused. A reader's ordinary output must therefore not contain it.
    const char* refusal;  // what its refusals say, whatever the reason
};

const std::vector<std::pair<Input, Outcome>> kEveryInput = {
    {Input::Empty, Outcome::Refused},   {Input::Truncated, Outcome::Refused}, {Input::Huge, Outcome::Refused},
    {Input::Garbage, Outcome::Refused}, {Input::Fifo, Outcome::Refused},      {Input::Folder, Outcome::Refused},
    {Input::Device, Outcome::Refused},  {Input::LongLine, Outcome::Refused},
};

// Changes outcomes only for kinds already in kEveryInput; a kind that is not there, such as
// GzipBomb, is ignored and not added.
std::vector<std::pair<Input, Outcome>> every_input_but(std::vector<std::pair<Input, Outcome>> changed) {
    std::vector<std::pair<Input, Outcome>> inputs = kEveryInput;
    for (auto& [input, outcome] : inputs) {
        for (const auto& [c, o] : changed) {
            if (c == input) outcome = o;
        }
    }
    return inputs;
}

// A row's function runs in the forked child with the scratch folder as current folder, and what it
// returns becomes the exit status. Words it prints itself belong on standard error: standard
// output is buffered, and the child's _exit does not flush it.
std::vector<Reader> readers() {
    std::vector<Reader> table;
    table.push_back({"saved game", saved_game_text(ColonyState{}), kEveryInput,
                     [](const std::string& path) {
                         ColonyState state;
                         std::string why;
                         if (load_game(path, state, EmptySave::Keep, why)) return 0;
                         std::fprintf(stderr, "cannot load: %s\n", why.c_str());
                         return 1;
                     },
                     "cannot load"});
    table.push_back({"study --load", saved_game_text(ColonyState{}), kEveryInput,
                     [](const std::string& path) {
                         // The relative output name puts the study's results in the scratch
                         // folder, which is emptied before the next run.
                         return exec_program({OSTMERE_SIM, "study", "--runs", "1", "--years", "1", "--player", "idle",
                                              "--load", path, "--out", "study"});
                     },
                     "cannot load the saved game"});
    auto recording_inputs = kEveryInput;
    for (Input extra : {Input::GzipBomb, Input::PollFlood, Input::MarkLine})
        recording_inputs.emplace_back(extra, Outcome::Refused);
    // The sample is 83 bytes, so its truncated form is the first 41: the two first lines, 17 and
    // 22 bytes, and then "pa" of the pack line.
    table.push_back({"recording", kRecordingHeader + "t 1\nx\n", recording_inputs,
                     [](const std::string& path) {
                         // The game starts in the scratch folder, so the pack is put there first.
                         // copy_file fails if the target exists, which is why each run needs an
                         // emptied folder.
                         fs::copy_file(OSTMERE_PACK, kDataPackFile);
                         return exec_program({OSTMERE_GAME, "--replay", path});
                     },
                     "the recording"});
    auto pack_inputs = kEveryInput;
    pack_inputs.emplace_back(Input::GzipBomb, Outcome::Refused);
    table.push_back({"data pack", file_bytes(OSTMERE_PACK), pack_inputs,
                     [](const std::string& path) {
                         const DataPackResult result = unpack_data_pack(path);
                         std::fprintf(stderr, "%s\n", result.message.c_str());
                         return result.ok ? 0 : 1;
                     },
                     "the data pack"});
    // A help text is any text: what is no text shows as what it is; only what cannot be read is refused.
    table.push_back({"help text", "Line one\r\nLine two\r\n",
                     every_input_but({{Input::Empty, Outcome::Read},
                                      {Input::Truncated, Outcome::Read},
                                      {Input::Garbage, Outcome::Read},
                                      {Input::LongLine, Outcome::Read}}),
                     [](const std::string& path) {
                         const auto viewer = std::make_unique<ViewerState>();
                         load_help_text(*viewer, path);
                         return viewer->reported_texts.first_report(path) ? 0 : 1;  // 1: it was named already
                     },
                     "help text"});
    table.push_back({"picture", std::string(128, '\0'), kEveryInput,
                     [](const std::string& path) {
                         ReportedFiles reported;
                         return put_picture_file(0, 0, 0, path, reported) == 1 ? 0 : 1;
                     },
                     "picture"});
    // The sample comes to kCursorFileBytes in all, so the truncated input is a file of half the
    // length.
    table.push_back({"cursor", std::string(2, '\0') + std::string(kCursorFileBytes - 2, '\xff'), kEveryInput,
                     [](const std::string& path) { return load_cursor(path) ? 0 : 1; }, "mouse cursor"});
    table.push_back({"font", std::string(kFontFileBytes, '\x18'), kEveryInput,
                     [](const std::string& path) { return load_help_font(path) ? 0 : 1; }, "font"});
    return table;
}

class HostileInputs : public testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string name = (fs::temp_directory_path() / "ostmere-hostile-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so name must be a writable string
        // and is read only afterwards.
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        folder_ = name;
        const fs::path& f = folder_;
        write_bytes(f / "empty", "");
        {
            // Sparse: 4 GiB on paper, nothing on the disk.
            std::ofstream(f / "huge").close();
            fs::resize_file(f / "huge", 4ull << 30);
        }
        // The fixed seed gives the same garbage on each run, so a failure can be repeated.
        std::mt19937 random(27);
        std::string garbage(100 * 1024, '\0');
        for (char& c : garbage) c = static_cast<char>(random());
        write_bytes(f / "garbage", garbage);
        // Nobody writes to this FIFO, so a plain blocking open for reading would wait for good and
        // show up as a hang.
        ASSERT_EQ(::mkfifo((f / "fifo").c_str(), 0600), 0);
        fs::create_directory(f / "folder");
        write_bytes(f / "long-line", std::string(900 * 1024, 'x'));
        write_gzip(f / "gzip-bomb", "", std::string(4096, '\0'), 1ull << 30, "");
        // After a whole header come 131,072,000 lines of two bytes each: many short lines, where
        // the mark line below is a single long one.
        write_gzip(f / "poll-flood", kRecordingHeader + "t 1\n", "e\n", 250u << 20, "");
        write_gzip(f / "mark-line", kRecordingHeader + "t 1\n= year ", "1", 250u << 20, "\n");
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }

    static fs::path input_path(const Reader& reader, Input input) {
        switch (input) {
        case Input::Empty: return folder_ / "empty";
        case Input::Truncated: {
            const fs::path path = folder_ / (std::string("truncated ") + reader.name);
            // Kept beside the scratch folder, not in it: the test asks for this path first and
            // empties the scratch folder afterwards.
            write_bytes(path, reader.good.substr(0, reader.good.size() / 2));
            return path;
        }
        case Input::Huge: return folder_ / "huge";
        case Input::Garbage: return folder_ / "garbage";
        case Input::Fifo: return folder_ / "fifo";
        case Input::Folder: return folder_ / "folder";
        // This device never reports an end of file, so a reader that reads until the end would not
        // stop by itself.
        case Input::Device: return "/dev/zero";
        case Input::LongLine: return folder_ / "long-line";
        case Input::GzipBomb: return folder_ / "gzip-bomb";
        case Input::PollFlood: return folder_ / "poll-flood";
        case Input::MarkLine: return folder_ / "mark-line";
        }
        return {};
    }

    static fs::path folder_;
};

fs::path HostileInputs::folder_;

TEST_F(HostileInputs, EveryReaderReadsOrRefusesEveryInputInBoundedMemory) {
    for (const Reader& reader : readers()) {
        for (const auto& [input, expected] : reader.inputs) {
            SCOPED_TRACE(std::string(reader.name) + ", " + input_name(input));
            const fs::path path = input_path(reader, input);
            const fs::path scratch = folder_ / "scratch";
            fs::remove_all(scratch);
            fs::create_directory(scratch);
            const ChildRun run = in_child(scratch, [&] { return reader.read(path.string()); });
            // A hang ends the whole test, since each further one would cost another two minutes.
            ASSERT_FALSE(run.hung) << run.said;
            const bool refused = run.said.find(reader.refusal) != std::string::npos;
            if (expected == Outcome::Refused) {
                EXPECT_TRUE(refused) << "status " << run.status << ": " << run.said;
                // The right words are not enough: a refusal must also show in the exit status.
                EXPECT_NE(run.status, 0) << run.said;
            } else {
                // An input counts as read when the refusal's words are absent and the status is
                // below 100; a status of 0 is not asked for.
                EXPECT_FALSE(refused) << run.said;
            }
            // Neither a crash nor the exec failing counts as a refusal.
            EXPECT_LT(run.status, 100) << run.said;
            if (kMeasuresMemory) {
                EXPECT_LT(run.peak_kilobytes, kPeakKilobytes) << run.said;
            }
            // Shows the first line of what the child said. Without a newline, find gives npos, and
            // npos + 1 wraps to 0, so nothing is shown.
            std::printf("%-13s %-34s %-8s %6ld KB  %s", reader.name, input_name(input), refused ? "refused" : "read",
                        run.peak_kilobytes, run.said.substr(0, run.said.find('\n') + 1).c_str());
        }
    }
}

// Words from outside (a recording's header, a file name the player typed,
// a folder the environment names) reach the terminal escaped, so an escape
// sequence there cannot retitle or clear it.
constexpr const char* kRetitles = "\x1b]0;owned\x07";
constexpr const char* kRetitlesShown = "\\x1b]0;owned\\x07";

struct SaidCase {
    const char* name;
    // Run in a scratch folder of its own, in a child process; `outside` is
    // the test's folder, where the cases' files are made.
    std::function<int(const fs::path& outside)> run;
    int status;
    std::string shown;  // what the program says, the outside words escaped
};

// The game, given `words` after its name, with the data pack in the current folder.
int game_with_pack(std::vector<std::string> words) {
    fs::copy_file(OSTMERE_PACK, kDataPackFile);
    words.insert(words.begin(), OSTMERE_GAME);
    return exec_program(std::move(words));
}

// A sound recording under a name with an escape sequence in it: a kept one,
// as plain text, with this build's version and data pack (a changed picture
// or help text changes no colony), as the kept recordings are replayed.
std::string retitling_recording(const fs::path& outside) {
    std::string text;
    gzFile in = gzopen(OSTMERE_KEPT_RECORDING, "rb");
    if (in == nullptr) return {};
    char piece[4096];
    for (int got; (got = gzread(in, piece, sizeof piece)) > 0;) text.append(piece, static_cast<std::size_t>(got));
    gzclose(in);
    const std::size_t program = text.find('\n') + 1;
    const std::size_t rest = text.find('\n', text.find('\n', program) + 1) + 1;
    text.replace(program, rest - program,
                 "program ostmere " + session_header("ostmere").program_version + "\npack " +
                     pack_checksum(OSTMERE_PACK).value_or("") + "\n");
    const fs::path path = outside / (std::string(kRetitles) + ".rec");
    write_bytes(path, text);
    return path.string();
}

const std::string kRetitlingName = std::string(kRetitlesShown) + ".rec";

const SaidCase kSaidCases[] = {
    {"the header's words",
     [](const fs::path& outside) {
         const fs::path path = outside / "retitles.rec";
         write_bytes(path,
                     "ostmere-replay 2\nprogram ostmere 0.1\x1b]0;owned\x07\npack 0123456789abcdef\nsave "
                     "none\nstart\nx\n");
         return game_with_pack({"--replay", path.string()});
     },
     1, std::string("recorded by ostmere 0.1") + kRetitlesShown + ", this is"},
    {"a damaged recording's name",
     [](const fs::path& outside) {
         const fs::path path = outside / (std::string(kRetitles) + "-damaged.rec");
         write_bytes(path, "not a recording\n");
         return game_with_pack({"--replay", path.string()});
     },
     1, std::string(kRetitlesShown) + "-damaged.rec' cannot be replayed"},
    {"a replayed recording's name in the summary",
     [](const fs::path& outside) {
         return game_with_pack({"--replay", retitling_recording(outside)});
     },
     0, "/" + kRetitlingName + "; the player left"},
    {"a saved game's name that cannot be written",
     [](const fs::path& outside) {
         return game_with_pack({"--replay", retitling_recording(outside), "--saved-game-to",
                                (outside / kRetitles / "OSTMERE.SAV").string()});
     },
     1, std::string(kRetitlesShown) + "/OSTMERE.SAV: No such file or directory"},
    {"the installed pack the environment names",
     [](const fs::path& outside) {
         ::setenv(kInstalledPackVariable, (outside / (std::string(kRetitles) + ".QXD")).c_str(), 1);
         ::setenv("XDG_DATA_HOME", fs::current_path().c_str(), 1);
         return exec_program({OSTMERE_GAME});
     },
     1, std::string("/") + kRetitlesShown + ".QXD cannot be read"},
    {"a replay's pack the environment names",
     [](const fs::path& outside) {
         ::setenv(kInstalledPackVariable, (outside / (std::string(kRetitles) + ".QXD")).c_str(), 1);
         return exec_program({OSTMERE_GAME, "--replay", retitling_recording(outside)});
     },
     1, std::string(kRetitlesShown) + ".QXD to replay it with"},
    {"a game folder the environment names",
     [](const fs::path& outside) {
         const fs::path in_the_way = fs::current_path() / kRetitles;
         write_bytes(in_the_way, "a file, not a folder");
         ::setenv(kInstalledPackVariable, OSTMERE_PACK, 1);
         ::setenv("XDG_DATA_HOME", in_the_way.c_str(), 1);
         (void)outside;
         return exec_program({OSTMERE_GAME});
     },
     1, std::string("/") + kRetitlesShown + "/ostmere: "},
};

TEST_F(HostileInputs, OutsideWordsInWhatTheGameSaysAreEscaped) {
    for (const SaidCase& c : kSaidCases) {
        SCOPED_TRACE(c.name);
        const fs::path scratch = folder_ / "scratch";
        fs::remove_all(scratch);
        fs::create_directory(scratch);
        const ChildRun run = in_child(scratch, [&] { return c.run(folder_); });
        EXPECT_EQ(run.status, c.status) << run.said;
        EXPECT_EQ(run.said.find('\x1b'), std::string::npos) << run.said;
        EXPECT_NE(run.said.find(c.shown), std::string::npos) << run.said;
    }
}

// Why no display could be opened is a recorded line too: its replay shows it
// escaped, wherever it is printed (the console, standard error).
TEST_F(HostileInputs, ARecordedDisplayFailureIsShownEscaped) {
    const fs::path scratch = folder_ / "no-display";
    fs::remove_all(scratch);
    fs::create_directory(scratch);
    const ChildRun recorded = in_child(scratch, [&] {
        fs::copy_file(OSTMERE_PACK, kDataPackFile);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        return exec_program({OSTMERE_GAME, "--record", "no-display.rec"});
    });
    std::string text;
    gzFile in = gzopen((scratch / "no-display.rec").c_str(), "rb");
    ASSERT_NE(in, nullptr) << recorded.said;
    char piece[4096];
    for (int got; (got = gzread(in, piece, sizeof piece)) > 0;) text.append(piece, static_cast<std::size_t>(got));
    gzclose(in);
    const std::size_t line = text.find("\nf ");
    ASSERT_NE(line, std::string::npos) << text;
    text.replace(line + 3, text.find('\n', line + 1) - line - 3, "gone\x1b]0;owned\x07\x1b[2J");
    write_bytes(scratch / "retitles.txt", text);
    // Watched with --window, the replay prints the program's console (there is no display to show it in).
    const ChildRun run = in_child(scratch, [&] {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        return exec_program({OSTMERE_GAME, "--replay", "retitles.txt", "--window"});
    });
    EXPECT_EQ(run.said.find('\x1b'), std::string::npos) << run.said;
    EXPECT_NE(run.said.find("gone\\x1b]0;owned\\x07\\x1b[2J"), std::string::npos) << run.said;
}

}  // namespace
