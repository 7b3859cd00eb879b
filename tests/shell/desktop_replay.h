// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The desktop's side of the tests that replay a desktop recording on another
// build (the browser build under node, the Windows build under Wine): the
// scripted session recorded by the desktop game, the same recording replayed
// by it, and the files both compare, in the current folder (a
// ScratchGameFolder).

#include <filesystem>
#include <string>

std::string read_bytes(const std::filesystem::path& path);
void write_bytes(const std::filesystem::path& path, const std::string& bytes);

// The scripted session as the desktop game played it.
struct RecordedSession {
    std::string hash;  // the colony's, at the session's end
    std::string save;  // the OSTMERE.SAV it wrote
};

// Plays the scripted session on the headless backend, recorded into `file`;
// a fatal failure when it fails or never saves (call it under
// ASSERT_NO_FATAL_FAILURE).
void record_scripted_session(const std::string& file, RecordedSession& recorded);

// What a replay said and left.
struct Replayed {
    int status = -1;
    std::string out, err;
    std::string saved;  // the saved game it handed over, "" for none
};

// `file` replayed by the desktop's game, in this process; with a
// `saved_game_to`, the saved game it hands over there (and in `saved`).
Replayed replay_on_desktop(const std::string& file, const std::string& saved_game_to = "");
