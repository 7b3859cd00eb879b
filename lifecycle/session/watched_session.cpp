// SPDX-License-Identifier: GPL-3.0-or-later
// A recording watched in the browser's page: checked through as the
// desktop's replay checks it, then played at its recorded pace in a scratch
// folder of its own, so the saved game the browser keeps is never touched.
#include "files/file_writing.h"
#include "files/outside_text.h"
#include "files/saved_game_name.h"
#include "lifecycle/session/recording_file.h"
#include "lifecycle/session/replay_run.h"
#include "lifecycle/session/session.h"
#include "lifecycle/session/session_files.h"
#include "options/utf8_path.h"

namespace {

constexpr int kWatchFailed = 1;
constexpr unsigned kFileMode = 0644;

}  // namespace

int watch_recording(const SessionProgram& program, RecordingSource& source, std::string_view name,
                    const std::string& pack_checksum, KitBackend& shown, std::string& said) {
    const std::string shown_name = "'" + printable(name) + "'";
    const auto fail = [&said](std::string why) {
        said = std::move(why);
        return kWatchFailed;
    };
    if (const std::string why = source.open(); !why.empty()) {
        return fail("cannot read the recording " + shown_name + ": " + why);
    }
    ReplayHeader header;
    if (const std::string why = check_recording(source, header); !why.empty()) {
        return fail("the recording " + shown_name + " cannot be replayed: " + why);
    }
    if (const std::string no = refusal_by_checksum(header, program.name, pack_checksum); !no.empty()) {
        return fail("the recording " + shown_name + " cannot be replayed here: " + no);
    }
    ScratchFolder scratch;
    if (!scratch.made()) return fail("cannot make a folder to replay in");
    if (header.has_start_save) {
        const std::string put =
            replace_file(utf8_from_path(scratch.path() / kSavedGameFile), header.start_save, kFileMode);
        if (!put.empty()) return fail("cannot write the saved game the session started with: " + put);
    }
    if (const std::string why = source.open(); !why.empty()) {
        return fail("cannot read the recording " + shown_name + " again: " + why);
    }
    const ReplayRun run = replay_in_folder(program, source, scratch.path(), &shown, true);
    said = replay_summary(program, run, shown_name);
    return run.status;
}
