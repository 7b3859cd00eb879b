// SPDX-License-Identifier: GPL-3.0-or-later
// A recorded run of the program given back to it, in a folder of its own.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "files/saved_game_name.h"
#include "kit/backends/replay_backend.h"
#include "kit/kit.h"
#include "lifecycle/datapack/data_pack.h"
#include "lifecycle/session/recording_file.h"
#include "lifecycle/session/session.h"
#include "lifecycle/session/session_files.h"

namespace {

constexpr int kReplayFailed = 1;

int say(std::string_view program, const std::string& line) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(), line.c_str());
    return kReplayFailed;
}

bool write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && whole;
}

// The current folder for as long as it lives, then the earlier one again.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder) : earlier_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~InFolder() {
        std::error_code error;
        std::filesystem::current_path(earlier_, error);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path earlier_;
};

}  // namespace

int run_replayed(const SessionProgram& program, const SessionOptions& options, KitBackend* window) {
    const std::string& path = *options.replay;
    // Read through once before it starts, so a damaged line deep in the
    // recording is refused before any of it is replayed.
    ReplayHeader header;
    {
        RecordingFile file(path);
        if (!file.error().empty())
            return say(program.name, "cannot read the recording '" + path + "': " + file.error());
    }
    if (const std::string why = check_recording(path, header); !why.empty()) {
        return say(program.name, "the recording '" + path + "' cannot be replayed: " + why);
    }
    if (const std::string no = refusal(header, program.name, options.pack); !no.empty()) {
        return say(program.name, "the recording '" + path + "' cannot be replayed here: " + no);
    }
    const std::filesystem::path save_to =
        options.saved_game_to ? std::filesystem::absolute(*options.saved_game_to) : std::filesystem::path();

    ScratchFolder scratch;
    if (!scratch.made()) return say(program.name, "cannot make a folder to replay in");
    std::error_code error;
    std::filesystem::copy_file(options.pack, scratch.path() / kDataPackFile, error);
    if (error) return say(program.name, "cannot copy the data pack to replay with: " + error.message());
    if (header.has_start_save && !write_file(scratch.path() / kSavedGameFile, header.start_save)) {
        return say(program.name, "cannot write the saved game the session started with");
    }

    int status = 0;
    bool diverged = false;
    std::string ending;
    int weeks = 0;
    {
        RecordingFile file(path);  // opened before the folder changes: the path may be relative
        ReplayReader reader;
        InFolder in(scratch.path());
        ReplayBackend replayer(
            reader, [&file](ReplayReader& r) { file.refill(r); }, options.window ? window : nullptr, options.window);
        kit_use_backend(replayer);
        try {
            status = program.run();
            ending = program.ending();
            if (!replayer.at_end()) {
                diverged = true;
                ending = "the replay left the recording after " + replayer.where() +
                         ": the program ended, the recording goes on";
            }
        } catch (const ReplayStop& stop) {
            program.shut_down();
            diverged = stop.why == ReplayStop::Why::Diverged || stop.why == ReplayStop::Why::Unreadable;
            ending = stop.message;
        }
        weeks = replayer.marks_passed();
        kit_forget_backend(replayer);
    }
    if (diverged) {
        say(program.name, ending);
        status = kReplayFailed;
    }
    if (!save_to.empty() && std::filesystem::exists(scratch.path() / kSavedGameFile)) {
        std::filesystem::copy_file(scratch.path() / kSavedGameFile, save_to,
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error)
            status = say(program.name, "cannot copy the saved game to '" + save_to.string() + "': " + error.message());
    }
    const std::string figures = program.figures();
    const std::string played = program.plays_weeks ? std::to_string(weeks) + " weeks of " : std::string();
    std::printf("%.*s: replayed %s%s; %s%s%s\n", static_cast<int>(program.name.size()), program.name.data(),
                played.c_str(), path.c_str(), ending.c_str(), figures.empty() ? "" : "; ", figures.c_str());
    return status;
}
