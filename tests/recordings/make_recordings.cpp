// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the kept recordings again (make recordings): each case's session
// played and recorded, replayed once as the tests replay it, and the
// recording (NAME.rec), what its replay reaches (NAME.expect) and the saved
// game it leaves (NAME.sav) written into the folder named.
#include <cstdio>
#include <filesystem>
#include <string>

#include "colony/saved_game.h"
#include "kit/backends/replay_format.h"
#include "lifecycle/datapack/data_pack.h"
#include "lifecycle/session/recording_file.h"
#include "tests/recordings/kept_replay.h"
#include "tests/shell/game_folder.h"

namespace {

namespace fs = std::filesystem;

// Returns 1 so that a check can report and leave in one statement; main hands that 1 on as the
// exit status.
int fail(const std::string& name, const std::string& why) {
    std::fprintf(stderr, "make-recordings: %s: %s\n", name.c_str(), why.c_str());
    return 1;
}

// The copies into the output folder come after the last check, so a case that fails one leaves its
// earlier files there as they were.
int make(const KeptCase& kept, const fs::path& into) {
    const std::string name(kept.name);
    ScratchGameFolder folder{"record-" + name};
    if (!folder.enter()) return fail(name, "no data pack built at " OSTMERE_PACK);
    HeadlessBackend backend;
    kept.script(backend);
    std::string recorded_hash;
    if (record_kept(kept, backend, name + ".rec", recorded_hash) != 0) return fail(name, "the session failed");

    std::string text, why;
    if (!replay_text(read_bytes(name + ".rec"), text, why)) return fail(name, why);
    // The replay runs on a text adapted to this build, while the file copied out below is the
    // recording itself.
    const auto here = for_this_build(text, kDataPackFile);
    if (!here) return fail(name, "the recording has no header");
    write_bytes(name + ".txt", *here);
    const KeptOutcome outcome = replay_on_desktop(kept, name + ".txt");
    if (outcome.status != 0 || !outcome.err.empty()) return fail(name, "its replay failed: " + outcome.err);
    // The hash noted while recording has to turn up in the replay's summary: exit status 0 alone
    // would not show that both colonies ended alike.
    if (outcome.out.find(recorded_hash) == std::string::npos) {
        return fail(name, "its replay reached another colony: " + outcome.out);
    }
    if (outcome.saved != read_bytes(kSavedGameFile)) return fail(name, "its replay saved other bytes");

    fs::copy_file(name + ".rec", into / (name + ".rec"), fs::copy_options::overwrite_existing);
    write_bytes(into / (name + ".expect"), expect_text(kept, outcome));
    // A case that leaves no saved game must not keep a NAME.sav from an earlier run. Removing a
    // file that does not exist is no error here.
    fs::remove(into / (name + ".sav"));
    if (!outcome.saved.empty()) write_bytes(into / (name + ".sav"), outcome.saved);
    std::printf("%s: %zu bytes recorded; %s", name.c_str(), static_cast<std::size_t>(fs::file_size(name + ".rec")),
                outcome.out.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-recordings FOLDER\n");
        return 2;
    }
    // Made absolute before a case runs, so that a later change of working directory cannot send
    // the output elsewhere.
    const fs::path into = fs::absolute(argv[1]);
    for (const KeptCase& kept : kept_cases()) {
        // Stops at the first failure; the cases before it have already been written.
        if (const int failed = make(kept, into); failed != 0) return failed;
    }
    return 0;
}
