// SPDX-License-Identifier: GPL-3.0-or-later
// A recorded run of the program given back to it, in a folder of its own.
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "files/file_reading.h"
#include "files/file_writing.h"
#include "files/outside_text.h"
#include "files/saved_game_name.h"
#include "kit/backends/replay_backend.h"
#include "kit/kit.h"
#include "lifecycle/datapack/data_pack.h"
#include "lifecycle/session/played_weeks.h"
#include "lifecycle/session/recording_file.h"
#include "lifecycle/session/replay_run.h"
#include "lifecycle/session/session.h"
#include "lifecycle/session/session_files.h"
#include "options/utf8_path.h"

namespace {

// Replays a recording in a scratch folder and reports how it went. run_replayed reads the
// recording through once, compares its header with this program and pack, and checks the target of
// the saved game, so these refusals come before the program runs. It then fills the scratch
// folder, opens the recording for a second pass and calls replay_in_folder, which switches the
// current folder and the kit's backend around the program's run. The saved game is copied out
// after that, and the summary goes to stdout.
constexpr int kReplayFailed = 1;

// Returns the failure status, so a caller can report and leave in one statement. The name is a
// string_view, which need not end in a null, so its length is passed to the format.
int say(std::string_view program, const std::string& line) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(), line.c_str());
    return kReplayFailed;
}

constexpr unsigned kFileMode = 0644;

// What --saved-game-to may not replace: the game folder's own files, and the recording being replayed.
std::vector<KeptFile> kept_from_the_copy(const SessionOptions& options) {
    std::vector<KeptFile> kept = options.kept;
    kept.push_back({*options.replay, "it is the recording being replayed"});
    return kept;
}

// The current folder for as long as it lives, then the earlier one again.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder) : earlier_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() {
        // The form with an error code does not throw; an exception leaving a destructor would end
        // the program.
        std::error_code error;
        std::filesystem::current_path(earlier_, error);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path earlier_;
};

}  // namespace

ReplayRun replay_in_folder(const SessionProgram& program, RecordingSource& source, const std::filesystem::path& folder,
                           KitBackend* shown, bool paced) {
    ReplayRun run;
    ReplayReader reader;
    // From here to the return, relative paths resolve in the scratch folder, so the source must
    // have been opened already.
    InFolder in(folder);
    ReplayBackend replayer(
        reader, [&source](ReplayReader& r) { source.refill(r); }, shown, paced);
    kit_use_backend(replayer);
    try {
        run.status = program.run();
        run.ending = program.ending();
        // A normal return is not enough: if the recording still has something left, the program
        // ended too early, and that counts as diverged whatever status it gave.
        if (!replayer.at_end()) {
            run.diverged = true;
            run.ending = "the replay left the recording after " + replayer.where() +
                         ": the program ended before the recording did";
        }
    } catch (const ReplayStop& stop) {
        // The stop cut the run short by an exception, so the program is shut down here, while the
        // replayer is still the kit's backend.
        program.shut_down();
        // Stops for other reasons are no failure: run() never returned a status, so run.status
        // keeps its initial 0.
        run.diverged = stop.why == ReplayStop::Why::Diverged || stop.why == ReplayStop::Why::Unreadable;
        run.ending = stop.message;
    }
    run.weeks = replayer.marks_passed();
    kit_forget_backend(replayer);
    if (run.diverged) run.status = kReplayFailed;
    return run;
}

std::string replay_summary(const SessionProgram& program, const ReplayRun& run, const std::string& name) {
    const std::string figures = program.figures();
    const std::string played = program.plays_weeks ? played_weeks(run.weeks) + " of " : std::string();
    // A program that plays no weeks and has no figures gives just "replayed NAME; the player
    // left", with no "of" and no trailing "; ".
    return "replayed " + played + name + "; " + run.ending + (figures.empty() ? "" : "; ") + figures;
}

int run_replayed(const SessionProgram& program, const SessionOptions& options, KitBackend* window) {
    // The caller must have set options.replay; it is dereferenced here and in kept_from_the_copy
    // without a test.
    const std::string& path = *options.replay;
    // The names are the player's (or a script's): shown escaped, never as the terminal would take them.
    const std::string shown_path = printable_path(path);
    // Read through once before it starts, so a damaged line deep in the
    // recording is refused before any of it is replayed.
    RecordingFileSource source(path);
    if (const std::string why = source.open(); !why.empty()) {
        return say(program.name, "cannot read the recording '" + shown_path + "': " + why);
    }
    ReplayHeader header;
    // This pass uses the source up, which is why it is opened a second time below.
    if (const std::string why = check_recording(source, header); !why.empty()) {
        return say(program.name, "the recording '" + shown_path + "' cannot be replayed: " + why);
    }
    if (const std::string no = refusal(header, program.name, options.pack); !no.empty()) {
        return say(program.name, "the recording '" + shown_path + "' cannot be replayed here: " + no);
    }
    // Made absolute now, so the name stays tied to the folder the command was given in. An empty
    // string means from here on that no copy was asked for.
    const std::string save_to = options.saved_game_to
                                    ? utf8_from_path(std::filesystem::absolute(path_from_utf8(*options.saved_game_to)))
                                    : std::string();
    const std::vector<KeptFile> kept = kept_from_the_copy(options);
    // Refused before the replay runs, and checked again when the copy is written.
    if (const std::string no = save_to.empty() ? std::string() : refuse_target(save_to, kept); !no.empty()) {
        return say(program.name, "cannot copy the saved game to " + printable_path(save_to) + ": " + no);
    }

    // Must outlive the replay, as the saved game is read from it afterwards.
    ScratchFolder scratch;
    if (!scratch.made()) return say(program.name, "cannot make a folder to replay in");
    const FileRead pack = read_regular_file(options.pack, kMaxDataPackBytes);
    // The pack goes in under its fixed name, whatever options.pack is called. A read error takes
    // the place of the write error, so one test covers both.
    std::string put =
        pack.ok() ? replace_file(utf8_from_path(scratch.path() / kDataPackFile), pack.bytes, kFileMode) : pack.error;
    if (!put.empty()) return say(program.name, "cannot copy the data pack to replay with: " + put);
    // A session that began without a saved game gets none here, so the program starts from the
    // same state.
    if (header.has_start_save) {
        put = replace_file(utf8_from_path(scratch.path() / kSavedGameFile), header.start_save, kFileMode);
        if (!put.empty()) return say(program.name, "cannot write the saved game the session started with: " + put);
    }

    // Opened again before the folder changes: the path may be relative.
    if (const std::string why = source.open(); !why.empty()) {
        return say(program.name, "cannot read the recording '" + shown_path + "': " + why);
    }
    // One option decides both: with it the replay is shown at the recorded pace, without it
    // nothing is shown and the run is not paced.
    const ReplayRun run =
        replay_in_folder(program, source, scratch.path(), options.window ? window : nullptr, options.window);
    int status = run.status;
    if (run.diverged) {
        say(program.name, run.ending);
        status = kReplayFailed;
    }
    // Tried even after a replay that diverged, with whatever save it left. A failed copy turns a
    // status of 0 into a failure, and the summary below is still printed.
    if (!save_to.empty()) {
        const FileRead saved = read_regular_file(utf8_from_path(scratch.path() / kSavedGameFile), kMaxSavedGameBytes);
        const std::string why = saved.missing
                                    ? "the session left no saved game"
                                    : (saved.ok() ? replace_file(save_to, saved.bytes, kFileMode, kept) : saved.error);
        if (!why.empty()) {
            status = say(program.name, "cannot copy the saved game to " + printable_path(save_to) + ": " + why);
        }
    }
    std::printf("%.*s: %s\n", static_cast<int>(program.name.size()), program.name.data(),
                replay_summary(program, run, shown_path).c_str());
    return status;
}
