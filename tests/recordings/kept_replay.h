// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A kept recording replayed, and what it must reach (NAME.expect): the
// replay's exit status and summary (the colony's hash in it), the saved game
// it leaves, and for the viewer the frames it shows.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tests/recordings/kept_cases.h"

struct KeptOutcome {
    int status = -1;
    std::string out, err;  // what the replay said
    std::string saved;     // the OSTMERE.SAV it left, "" for none
    std::string frames;    // the viewer's: "COUNT HASH" of every frame shown; "" for the game
    std::string pack;      // the data pack's checksum the outcome was reached with
};

// The case's session played on `backend` (scripted already) and recorded to
// `file`; the exit status. `colony_hash` gets the game's colony hash at its end.
int record_kept(const KeptCase& kept, HeadlessBackend& backend, const std::string& file, std::string& colony_hash);

// The recording's text as this build replays it: its own program version and
// the data pack at `pack`, every other line as recorded (its format version
// first of all). Nothing when it has no header.
std::optional<std::string> for_this_build(std::string_view text, const std::filesystem::path& pack);

// `file` (plain text) replayed by this build's desktop program, in this process.
KeptOutcome replay_on_desktop(const KeptCase& kept, const std::string& file);

// NAME.expect's text for an outcome, and an outcome read back from it (the
// saved game's bytes from NAME.sav beside it).
std::string expect_text(const KeptCase& kept, const KeptOutcome& outcome);
std::optional<KeptOutcome> read_expected(const std::filesystem::path& folder, const KeptCase& kept);

std::string read_bytes(const std::filesystem::path& path);
void write_bytes(const std::filesystem::path& path, std::string_view bytes);
