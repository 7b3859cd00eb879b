// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/shell/desktop_replay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "colony/colony_hash.h"
#include "kit/backends/headless_backend.h"
#include "lifecycle/session/session.h"
#include "shell/game.h"
#include "shell/game_session.h"
#include "tests/shell/scripted_session.h"

// Plays a session in this process and gathers what it left for comparison. Recording fills in the
// colony's hash and the saved game's bytes; replaying gathers the status, both output streams and
// any saved game handed over. Both read files as raw bytes, and a file that cannot be opened reads
// as an empty string.
std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The result goes out through `recorded` because gtest's fatal assertions need a function
// returning void.
void record_scripted_session(const std::string& file, RecordedSession& recorded) {
    HeadlessBackend backend;
    script_session(backend);
    Game game;
    testing::internal::CaptureStdout();
    ASSERT_EQ(run_recorded(game_session_program(game), backend, file), 0);
    testing::internal::GetCapturedStdout();
    recorded.hash = colony_hash_text(game.state);
    recorded.save = read_bytes("OSTMERE.SAV");
    // Catches a missing file as well as an empty one.
    ASSERT_FALSE(recorded.save.empty()) << "the session never saved";
}

Replayed replay_on_desktop(const std::string& file, const std::string& saved_game_to) {
    SessionOptions options;
    options.replay = file;
    if (!saved_game_to.empty()) {
        options.saved_game_to = saved_game_to;
        // Without this, a file left by an earlier replay could be read below as this one's.
        std::filesystem::remove(saved_game_to);
    }
    Replayed replayed;
    Game game;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    replayed.status = run_replayed(game_session_program(game), options, nullptr);
    replayed.err = testing::internal::GetCapturedStderr();
    replayed.out = testing::internal::GetCapturedStdout();
    if (!saved_game_to.empty()) replayed.saved = read_bytes(saved_game_to);
    return replayed;
}
