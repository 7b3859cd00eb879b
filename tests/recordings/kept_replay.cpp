// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/recordings/kept_replay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <vector>

#include "colony/colony_hash.h"
#include "helpview/viewer_run.h"
#include "helpview/viewer_session.h"
#include "kit/backends/replay_format.h"
#include "lifecycle/session/session.h"
#include "lifecycle/session/session_files.h"
#include "numbers/fnv1a_hash.h"
#include "shell/game.h"
#include "shell/game_session.h"

namespace {

// Runs a kept case through the game or the viewer and turns what came of it into a KeptOutcome
// that can be compared or written down. Recording drives the program from a scripted backend into
// a file; for_this_build then fits the header of such a text to the running build, and
// replay_on_desktop plays the file back. expect_text and read_expected are two halves of one
// format, so a change to either needs the other changed with it. Replays share one fixed save name
// in the working directory, so two must not run there at once.
constexpr const char* kReplaySave = "kept-replay.sav";

// The line up to its newline (without it) from `at`, which moves past it.
std::string_view next_line(std::string_view text, std::size_t& at) {
    const std::size_t end = text.find('\n', at);
    // A last line with no newline counts as no line: the result is empty and `at` stays put.
    if (end == std::string_view::npos) return {};
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    return line;
}

}  // namespace

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The colony hash is taken from the game's state after the run, while the game still exists; for a
// viewer case colony_hash is left as it came. Standard output is captured only to keep it quiet,
// and is dropped.
int record_kept(const KeptCase& kept, HeadlessBackend& backend, const std::string& file, std::string& colony_hash) {
    testing::internal::CaptureStdout();
    int status = 0;
    if (kept.program == KeptProgram::Game) {
        Game game;
        status = run_recorded(game_session_program(game), backend, file);
        colony_hash = colony_hash_text(game.state);
    } else {
        ViewerState viewer;
        status = run_recorded(viewer_session_program(viewer), backend, file);
    }
    testing::internal::GetCapturedStdout();
    return status;
}

std::optional<std::string> for_this_build(std::string_view text, const std::filesystem::path& pack) {
    std::size_t at = 0;
    const std::string_view format = next_line(text, at);
    const std::string_view program = next_line(text, at);
    const std::string_view pack_line = next_line(text, at);
    if (!program.starts_with("program ") || !pack_line.starts_with("pack ")) return std::nullopt;
    // The name starts after the 8 characters of "program " and ends at the next space: in "program
    // abc 7" that space is at 11, so 11 - 8 = 3 characters, "abc", are taken.
    const std::string_view name = program.substr(8, program.find(' ', 8) - 8);
    const auto checksum = pack_checksum(pack.string());
    if (!checksum) return std::nullopt;
    // Only the version and the checksum are replaced; everything after the third line is carried
    // over byte for byte.
    return std::string(format) + "\nprogram " + std::string(name) + " " + session_header(name).program_version +
           "\npack " + *checksum + "\n" + std::string(text.substr(at));
}

KeptOutcome replay_on_desktop(const KeptCase& kept, const std::string& file) {
    SessionOptions options;
    options.replay = file;
    // The viewer saves nothing, and a replay asked to hand a saved game over must find one.
    if (kept.program == KeptProgram::Game) options.saved_game_to = kReplaySave;
    // A save left by an earlier run would otherwise be read below as this replay's own.
    std::filesystem::remove(kReplaySave);
    KeptOutcome outcome;
    outcome.pack = pack_checksum(kDataPackFile).value_or("");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    if (kept.program == KeptProgram::Game) {
        Game game;
        outcome.status = run_replayed(game_session_program(game), options, nullptr);
    } else {
        // Shown on a headless window at the recorded pace, so that every frame is seen.
        HeadlessBackend shown;
        std::size_t count = 0;
        std::uint64_t hash = fnv1a_64("");
        shown.set_present_observer([&](double, std::span<const std::uint8_t> frame) {
            ++count;
            // Each frame's hash starts from the one before, so the order of the frames counts as
            // well as their pixels.
            hash = fnv1a_64(std::string_view(reinterpret_cast<const char*>(frame.data()), frame.size()), hash);
        });
        options.window = true;
        ViewerState viewer;
        outcome.status = run_replayed(viewer_session_program(viewer), options, &shown);
        outcome.frames = std::to_string(count) + " " + hex64(hash);
    }
    outcome.err = testing::internal::GetCapturedStderr();
    outcome.out = testing::internal::GetCapturedStdout();
    outcome.saved = read_bytes(kReplaySave);
    std::filesystem::remove(kReplaySave);
    return outcome;
}

std::string expect_text(const KeptCase& kept, const KeptOutcome& outcome) {
    // The newline dropped here is put back by read_expected, so output survives the round trip
    // when it is empty or one line ended by a newline. Longer output would add lines and break the
    // count of six.
    const auto one_line = [](const std::string& said) {
        return said.ends_with('\n') ? said.substr(0, said.size() - 1) : said;
    };
    std::string text = "status " + std::to_string(outcome.status) + "\n";
    text += "pack " + outcome.pack + "\n";
    text += "out " + one_line(outcome.out) + "\n";
    text += "err " + one_line(outcome.err) + "\n";
    // Just the file's name goes into the text; the saved bytes have to be put beside it under that
    // name.
    text += "saved " + (outcome.saved.empty() ? std::string("none") : std::string(kept.name) + ".sav") + "\n";
    text += "frames " + (outcome.frames.empty() ? std::string("none") : outcome.frames) + "\n";
    return text;
}

std::optional<KeptOutcome> read_expected(const std::filesystem::path& folder, const KeptCase& kept) {
    std::istringstream in(read_bytes(folder / (std::string(kept.name) + ".expect")));
    KeptOutcome expected;
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        // Only the first space divides key from value, so "frames 12 ab" gives "frames" and "12
        // ab".
        const std::string value = space == std::string::npos ? std::string() : line.substr(space + 1);
        const std::string said = value.empty() ? std::string() : value + "\n";
        if (key == "status") expected.status = std::stoi(value);
        if (key == "pack") expected.pack = value;
        if (key == "out") expected.out = said;
        if (key == "err") expected.err = said;
        if (key == "saved" && value != "none") expected.saved = read_bytes(folder / value);
        if (key == "frames" && value != "none") expected.frames = value;
    }
    // expect_text writes six lines; a missing file gives none and a cut one fewer, and both end
    // here.
    if (lines != 6) return std::nullopt;
    return expected;
}
