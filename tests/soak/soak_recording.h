// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every run of a soak recorded, the last one kept when the soak fails: it is
// written under the build folder and the command that replays it printed, so
// a broken invariant is a file anyone can replay. Each run begins with the
// kit's state fresh, as a program's start has it.

#include <cstdio>
#include <optional>
#include <string>

#include "kit/backends/headless_backend.h"
#include "kit/backends/recording_backend.h"

class SoakRecording {
public:
    // `program` replays it ("ostmere", "kestrin"); the file is <build>/<name>.rec.
    SoakRecording(HeadlessBackend& backend, std::string program, const std::string& name);
    ~SoakRecording();
    SoakRecording(const SoakRecording&) = delete;
    SoakRecording& operator=(const SoakRecording&) = delete;

    // A new recording from here on (the last run's is dropped); the kit uses it.
    void begin_run();

private:
    void end_run();

    HeadlessBackend& backend_;
    std::string program_;
    std::string path_;
    std::FILE* file_ = nullptr;
    std::optional<RecordingBackend> recorder_;
};

// A new game's speed raised to the fastest weeks on the status screen by clicks from `at` on;
// returns when the clicks end.
double script_fastest_weeks(HeadlessBackend& backend, double at);
