// SPDX-License-Identifier: GPL-3.0-or-later
// A game or a viewer that cannot start (its data pack missing or damaged,
// the game's island map unusable, the game folder unusable) says why as it
// always has: the line on the text console (the game folder's on standard
// error), the exit status 1, no key wait. Started from a launcher (input not
// a terminal) the same line also goes into a message box titled with the
// program's name, or to standard error when no box can be shown. A recorded
// session that failed to start replays to the same end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "helpview/viewer_run.h"
#include "helpview/viewer_session.h"
#include "helpview/viewer_state.h"
#include "kit/backends/headless_backend.h"
#include "kit/kit.h"
#include "lifecycle/check_report.h"
#include "lifecycle/datapack/data_pack.h"
#include "lifecycle/datapack/game_folder.h"
#include "lifecycle/session/recording_file.h"
#include "lifecycle/session/session.h"
#include "shell/game.h"
#include "shell/game_run.h"
#include "shell/game_session.h"
#include "tests/assets/pack_test_support.h"

namespace {

using namespace pack_test;

enum class Program { Game, Viewer };
enum class Fault { MissingPack, DamagedPack, UnusableMap, UnusableGameFolder };
enum class Input { Terminal, Launcher, LauncherWithoutDisplay };

const char* name_of(Program program) { return program == Program::Game ? "game" : "viewer"; }
const char* name_of(Fault fault) {
    switch (fault) {
    case Fault::MissingPack: return "missing pack";
    case Fault::DamagedPack: return "damaged pack";
    case Fault::UnusableMap: return "unusable map";
    case Fault::UnusableGameFolder: return "unusable game folder";
    }
    return "";
}
const char* name_of(Input input) {
    switch (input) {
    case Input::Terminal: return "at a terminal";
    case Input::Launcher: return "from a launcher";
    case Input::LauncherWithoutDisplay: return "from a launcher, no display";
    }
    return "";
}

// The program's names as its main gives them: on the command line, in its box.
const char* command_of(Program program) { return program == Program::Game ? "ostmere" : "kestrin"; }
const char* title_of(Program program) { return program == Program::Game ? "Ostmere" : "Ostmere Help"; }

std::string open_map() {
    std::string map;
    for (int r = 1; r <= 24; ++r) map += std::string(32, r == 14 ? 'F' : 'E') + "\r\n";
    return map;
}

std::vector<TestEntry> entries_with_map(const std::string& map) {
    std::vector<TestEntry> entries = all_working_entries();
    for (TestEntry& entry : entries) {
        if (entry.path == "OSTMERE.MAP") entry.data = map;
    }
    return entries;
}

// The environment variable set (or unset) for a test, and put back.
class EnvironmentSetting {
public:
    EnvironmentSetting(const char* name, const char* value) : name_(name) {
        if (const char* was = std::getenv(name)) was_ = was;
        if (value == nullptr)
            ::unsetenv(name);
        else
            ::setenv(name, value, 1);
    }
    ~EnvironmentSetting() {
        if (was_)
            ::setenv(name_, was_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    EnvironmentSetting(const EnvironmentSetting&) = delete;
    EnvironmentSetting& operator=(const EnvironmentSetting&) = delete;

private:
    const char* name_;
    std::optional<std::string> was_;
};

class StartFailureReport : public ScratchFolder {
protected:
    // The folder as the fault leaves it; the line the program is to say
    // begins with `said` (the whole line when `whole`).
    void plant(Program program, Fault fault) {
        const std::string who = program == Program::Game ? "Ostmere" : "Kestrin";
        whole = true;
        switch (fault) {
        case Fault::MissingPack:
            said = who + " cannot start: the data pack OSTMERE.QXD is missing from this folder.";
            break;
        case Fault::DamagedPack: {
            write_test_pack(kDataPackFile, entries_with_map(open_map()));
            std::string pack = read_file(kDataPackFile);
            pack[pack.size() - 5] = static_cast<char>(pack[pack.size() - 5] ^ 1);  // the data's checksum
            write_file(kDataPackFile, pack);
            said = who + " cannot start: the data pack OSTMERE.QXD is damaged: ";
            whole = false;
            break;
        }
        case Fault::UnusableMap: {
            std::string map = open_map();
            map[4 * 34 + 7] = '\0';  // row 5, column 8
            write_test_pack(kDataPackFile, entries_with_map(map));
            said = who +
                   " cannot start: the island map OSTMERE.MAP cannot be used: line 5 holds byte 0 at column 8, "
                   "which is not a printable character.";
            break;
        }
        case Fault::UnusableGameFolder:
            said = std::string(command_of(program)) + ": HOME is not an absolute folder, so there is no game folder.";
            break;
        }
    }

    // The program started on `backend` as its main starts it; the exit status.
    int start(Program program, Fault fault, HeadlessBackend& backend) {
        kit_use_backend(backend);
        if (fault == Fault::UnusableGameFolder) {
            // An installed program whose HOME names no folder has no game folder.
            const EnvironmentSetting installed(kInstalledPackVariable, "/usr/share/games/ostmere/OSTMERE.QXD");
            const EnvironmentSetting data_home("XDG_DATA_HOME", nullptr);
            const EnvironmentSetting home("HOME", "relative/home");
            SessionOptions options;
            const std::string why = settle_in_game_folder(options);
            EXPECT_NE(why, "");
            return why.empty() ? 0 : report_unusable_game_folder(command_of(program), title_of(program), why);
        }
        if (program == Program::Game) {
            Game game;
            return run_game(game);
        }
        ViewerState viewer;
        return run_viewer(viewer);
    }

    // The line said (when there is one) is the expected one.
    void expect_the_line(const std::string& line) const {
        if (whole)
            EXPECT_EQ(line, said);
        else
            EXPECT_EQ(line.rfind(said, 0), 0u) << line;
    }

    std::string said;
    bool whole = true;
};

TEST_F(StartFailureReport, TheLineOnTheConsoleAndAwayFromATerminalInABoxTitledWithTheProgram) {
    struct Case {
        Program program;
        Fault fault;
    };
    const Case cases[] = {
        {Program::Game, Fault::MissingPack},          {Program::Game, Fault::DamagedPack},
        {Program::Game, Fault::UnusableMap},          {Program::Game, Fault::UnusableGameFolder},
        {Program::Viewer, Fault::MissingPack},        {Program::Viewer, Fault::DamagedPack},
        {Program::Viewer, Fault::UnusableGameFolder},
    };
    for (const Case& c : cases) {
        for (const Input input : {Input::Terminal, Input::Launcher, Input::LauncherWithoutDisplay}) {
            SCOPED_TRACE(std::string(name_of(c.program)) + ", " + name_of(c.fault) + ", " + name_of(input));
            // A failed map leaves the working files behind: each case starts in an empty folder.
            for (const auto& left : std::filesystem::directory_iterator(work_)) std::filesystem::remove_all(left);
            plant(c.program, c.fault);
            HeadlessBackend backend;
            backend.set_console_is_terminal(input == Input::Terminal);
            backend.set_display_available(input != Input::LauncherWithoutDisplay);

            EXPECT_EQ(start(c.program, c.fault, backend), 1);

            // Said where it has always been said: the game folder's on standard
            // error, the others on the text console.
            const bool folder = c.fault == Fault::UnusableGameFolder;
            std::vector<std::string> console;
            for (const HeadlessBackend::ConsoleLine& line : backend.console_lines()) console.push_back(line.text);
            EXPECT_EQ(console.size(), folder ? 0u : 1u);
            const std::vector<std::string>& where = folder ? backend.error_lines() : console;
            const std::string line = where.empty() ? std::string() : where.front();
            expect_the_line(line);
            // Away from a terminal in a box titled with the program's name;
            // with no box possible, on standard error (once).
            if (input == Input::Launcher) {
                EXPECT_EQ(backend.message_boxes().size(), 1u);
                for (const HeadlessBackend::MessageBox& box : backend.message_boxes()) {
                    EXPECT_EQ(box.title, title_of(c.program));
                    EXPECT_EQ(box.text, line);
                }
            } else {
                EXPECT_TRUE(backend.message_boxes().empty());
            }
            const bool on_error = folder || input == Input::LauncherWithoutDisplay;
            EXPECT_EQ(backend.error_lines(), on_error ? std::vector<std::string>{line} : std::vector<std::string>{});
            // As before: no key wait, no window.
            EXPECT_EQ(backend.console_key_waits(), 0);
            EXPECT_EQ(backend.open_graphics_calls(), 0);
        }
    }
}

// A session recorded from a launcher that failed to start holds the box
// shown, and replays with the same pack to the same failure.
TEST_F(StartFailureReport, ARecordedStartThatFailedReplaysToTheSameEnd) {
    struct Case {
        Program program;
        Fault fault;
    };
    for (const Case& c : {Case{Program::Game, Fault::DamagedPack}, Case{Program::Game, Fault::UnusableMap},
                          Case{Program::Viewer, Fault::DamagedPack}}) {
        SCOPED_TRACE(std::string(name_of(c.program)) + ", " + name_of(c.fault));
        for (const auto& left : std::filesystem::directory_iterator(work_)) std::filesystem::remove_all(left);
        plant(c.program, c.fault);
        Game game;
        ViewerState viewer;
        const SessionProgram program =
            c.program == Program::Game ? game_session_program(game) : viewer_session_program(viewer);
        const std::string recording = (root_ / "session.rec").string();
        HeadlessBackend backend;  // not a terminal
        testing::internal::CaptureStdout();
        EXPECT_EQ(run_recorded(program, backend, recording), 1);
        testing::internal::GetCapturedStdout();
        kit_forget_backend(backend);
        EXPECT_EQ(backend.message_boxes().size(), 1u);

        std::string text, why;
        ASSERT_TRUE(replay_text(read_file(recording), text, why)) << why;
        EXPECT_NE(text.find("\ni 0\nb 1\n"), std::string::npos) << text;

        SessionOptions options;
        options.replay = recording;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(run_replayed(program, options, nullptr), 1);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(out.find(std::string(command_of(c.program)) + ": replayed"), std::string::npos) << out;
        EXPECT_EQ(out.find("left the recording"), std::string::npos) << out;
        EXPECT_EQ(err, "");
        std::filesystem::remove(recording);
    }
}

}  // namespace
