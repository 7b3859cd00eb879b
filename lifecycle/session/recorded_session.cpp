// SPDX-License-Identifier: GPL-3.0-or-later
// A run of the program with every value from its backend written down.
#include <cstdio>
#include <optional>

#include "files/held_signals.h"
#include "files/outside_text.h"
#include "files/streamed_file.h"
#include "kit/backends/recording_backend.h"
#include "kit/kit.h"
#include "lifecycle/session/played_weeks.h"
#include "lifecycle/session/session.h"
#include "lifecycle/session/session_files.h"

namespace {

constexpr unsigned kRecordingMode = 0644;

}  // namespace

int run_recorded(const SessionProgram& program, KitBackend& real, const std::string& path,
                 std::span<const KeptFile> kept) {
    const int name_size = static_cast<int>(program.name.size());
    StreamedFile file;
    // The header is read from the folder before the recording may replace anything there.
    const ReplayHeader header = session_header(program.name);
    int status = 0;
    int weeks = 0;
    bool written = false;
    {
        std::optional<RecordingBackend> recorder;
        {
            // Begun, its header written and put under its name with no signal let in meanwhile.
            const HeldSignals held;
            std::string refused = file.open(path, kRecordingMode, kept);
            if (refused.empty()) {
                recorder.emplace(real, file.stream(), header);
                // A first part that cannot be put under the name refuses the target as well, before anything runs.
                refused = file.publish();
            }
            if (!refused.empty()) {
                std::fprintf(stderr, "%.*s: cannot record to %s: %s\n", name_size, program.name.data(),
                             printable_path(path).c_str(), refused.c_str());
                return 1;
            }
        }
        kit_use_backend(*recorder);
        status = program.run();
        weeks = recorder->marks();
        written = recorder->writing();
        kit_forget_backend(*recorder);
    }
    std::string why = file.close();
    if (why.empty() && !written) why = "the file could not be written";
    const std::string figures = program.figures();
    const std::string played = program.plays_weeks ? played_weeks(weeks) + " " : std::string();
    const std::string short_of = why.empty() ? std::string() : " (not all of it: " + why + ")";
    std::printf("%.*s: recorded %sto %s%s; %s%s%s\n", name_size, program.name.data(), played.c_str(),
                printable_path(path).c_str(), short_of.c_str(), program.ending().c_str(), figures.empty() ? "" : "; ",
                figures.c_str());
    return why.empty() ? status : (status != 0 ? status : 1);
}
