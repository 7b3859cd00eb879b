// SPDX-License-Identifier: GPL-3.0-or-later
// A session recorded and replayed on Windows under names with letters
// outside ASCII, typed as the player types them (the programs are handed
// their command line in UTF-8): the recording, the folder it is in and the
// saved game a replay hands over are the very names typed, and the
// programs' messages show them as typed.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "colony/colony_state.h"
#include "colony/saved_game.h"
#include "kit/backends/headless_backend.h"
#include "lifecycle/session/session.h"
#include "options/command_line.h"
#include "tests/shell/saving_program.h"
#include "tests/windows/windows_folder.h"

namespace {

const std::string kFolder = "Spi\xc3\xa9le \xc3\x98";        // "Spiéle Ø"
const std::string kRecording = "B\xc3\xa4r \xc3\x98st.rec";  // "Bär Øst.rec"
const std::string kSaved = "B\xc3\xa4r \xc3\x98st.SAV";

// The session options of `words` typed after the program's name.
SessionOptions typed(const std::vector<std::string>& words) {
    std::vector<const char*> argv{"ostmere"};
    for (const std::string& word : words) argv.push_back(word.c_str());
    const auto line = parse_command_line(kSessionOptionSpecs, static_cast<int>(argv.size()), argv.data());
    EXPECT_TRUE(std::holds_alternative<CommandLine>(line));
    const auto options = session_options(std::get<CommandLine>(line));
    EXPECT_TRUE(std::holds_alternative<SessionOptions>(options));
    return std::get<SessionOptions>(options);
}

std::filesystem::path named(const std::string& utf8) { return std::filesystem::path(wide_path(utf8)); }

TEST(WindowsSession, RecordsToAndReplaysAFileNamedWithLettersOutsideAscii) {
    WindowsFolder folder;  // itself named with letters outside ASCII
    std::filesystem::copy_file(OSTMERE_WINDOWS_PACK, folder.path() / "OSTMERE.QXD");
    std::filesystem::create_directory(folder.path() / named(kFolder));
    const std::string recording = kFolder + "\\" + kRecording;

    const SessionOptions to_record = typed({"--record", recording});
    ASSERT_TRUE(to_record.record);
    EXPECT_TRUE(to_record.record->ends_with("\\" + recording)) << *to_record.record;
    HeadlessBackend backend;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int recorded = run_recorded(saving_program(), backend, *to_record.record);
    const std::string recorded_out = testing::internal::GetCapturedStdout();
    const std::string recorded_err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(recorded, 0) << recorded_err << recorded_out;
    EXPECT_NE(recorded_out.find("recorded to " + *to_record.record + "; it saved"), std::string::npos) << recorded_out;
    ASSERT_TRUE(std::filesystem::is_regular_file(folder.path() / named(kFolder) / named(kRecording)))
        << "the recording is not under the name typed";
    const std::string saved = read_bytes(folder.path() / "OSTMERE.SAV");
    ASSERT_FALSE(saved.empty());

    SessionOptions to_replay = typed({"--replay", recording, "--saved-game-to", kFolder + "\\" + kSaved});
    to_replay.pack = "OSTMERE.QXD";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int replayed = run_replayed(saving_program(), to_replay, nullptr);
    const std::string replayed_out = testing::internal::GetCapturedStdout();
    const std::string replayed_err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(replayed, 0) << replayed_err;
    EXPECT_EQ(replayed_err, "");
    EXPECT_NE(replayed_out.find(kRecording + "; it saved"), std::string::npos) << replayed_out;
    EXPECT_EQ(read_bytes(folder.path() / named(kFolder) / named(kSaved)), saved)
        << "the saved game is not under the name typed";
    EXPECT_EQ(names_in(folder.path() / named(kFolder)), (std::vector<std::string>{kSaved, kRecording}));
}

}  // namespace
