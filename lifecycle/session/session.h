// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program's run recorded to a file, or a recorded run replayed: the same
// for the game and the help viewer. The program itself never knows.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "files/file_writing.h"
#include "kit/backend.h"
#include "lifecycle/datapack/data_pack.h"
#include "options/command_line.h"

inline constexpr OptionSpec kSessionOptionSpecs[] = {
    {"--record", "FILE", "play as usual and record the session to FILE", true},
    {"--replay", "FILE", "replay a recorded session without a window, at full speed", true},
    {"--window", "", "with --replay: watch it in a window at the recorded pace (Escape stops)"},
    {"--saved-game-to", "PATH", "with --replay: copy the replay's last OSTMERE.SAV to PATH", true},
};

struct SessionOptions {
    std::optional<std::string> record;
    std::optional<std::string> replay;
    std::optional<std::string> saved_game_to;
    bool window = false;
    std::string pack = kDataPackFile;  // the data pack a replay runs with
    std::vector<KeptFile> kept;        // files no output may replace (the game folder's own)
};

// The session options from a parsed command line, or why they do not go together.
std::variant<SessionOptions, std::string> session_options(const CommandLine& line);

// Where the program is to run, once its command line is answered: a replay
// stays where it was started (it runs in a scratch folder of its own) and
// takes the data pack from there, or else the installed one or the one
// beside the program; anything else goes to the game folder, made when
// missing. Fills options.pack and options.kept; empty, or why not.
std::string settle_in_game_folder(SessionOptions& options);

struct SessionProgram {
    std::string_view name;                 // "ostmere"
    std::function<int()> run;              // start to end on the kit's backend; the exit status
    std::function<void()> shut_down;       // after a replay stopped midway: text mode, working files gone
    std::function<std::string()> ending;   // how a run that returned ended ("the player left")
    std::function<std::string()> figures;  // what the end shows ("colony hash 0123..."), "" for nothing
    bool plays_weeks = true;               // the summary counts the weeks (the marks)
};

// Runs the program over `real`, every value it hands the kit written to
// `path`; refused before anything runs when `path` cannot be a recording
// (one of `kept`, a FIFO, a folder, a read-only file). A recording that
// could not be written whole is said at the end and gives status 1.
int run_recorded(const SessionProgram& program, KitBackend& real, const std::string& path,
                 std::span<const KeptFile> kept = {});

// Replays `options.replay` in a scratch folder with the data pack
// `options.pack` (the current folder's); in `window` (null: none, full
// speed) when options.window. The saved game it leaves is copied to
// options.saved_game_to, never over the recording itself nor over one of
// options.kept; a replay that leaves none to copy says so and gives 1.
int run_replayed(const SessionProgram& program, const SessionOptions& options, KitBackend* window);

class RecordingSource;
// A recording the player chose (`name`, as they know it) watched on `shown`
// at its recorded pace, Escape stopping it, in a scratch folder whose working
// files the program brings along, taken from the data pack `pack_checksum`:
// the browser's page. `said` gets the replay's summary, or why the recording
// is refused; the exit status as run_replayed's.
int watch_recording(const SessionProgram& program, RecordingSource& source, std::string_view name,
                    const std::string& pack_checksum, KitBackend& shown, std::string& said);
