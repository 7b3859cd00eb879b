// SPDX-License-Identifier: GPL-3.0-or-later
// A run of the program with every value from its backend written down.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "kit/backends/recording_backend.h"
#include "kit/kit.h"
#include "lifecycle/session/session.h"
#include "lifecycle/session/session_files.h"

int run_recorded(const SessionProgram& program, KitBackend& real, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "%.*s: cannot write the recording '%s': %s\n", static_cast<int>(program.name.size()),
                     program.name.data(), path.c_str(), std::strerror(errno));
        return 1;
    }
    int status = 0;
    int weeks = 0;
    bool written = false;
    {
        RecordingBackend recorder(real, file, session_header(program.name));
        kit_use_backend(recorder);
        status = program.run();
        weeks = recorder.marks();
        written = recorder.writing();
        kit_forget_backend(recorder);
    }
    written = std::fclose(file) == 0 && written;
    const std::string figures = program.figures();
    const std::string played =
        program.plays_weeks ? std::to_string(weeks) + (weeks == 1 ? " week " : " weeks ") : std::string();
    std::printf("%.*s: recorded %sto %s%s; %s%s%s\n", static_cast<int>(program.name.size()), program.name.data(),
                played.c_str(), path.c_str(), written ? "" : " (not all of it: the file could not be written)",
                program.ending().c_str(), figures.empty() ? "" : "; ", figures.c_str());
    return status;
}
