// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The part every replay shares, the desktop's and the page's: the program run
// on the recording in a scratch folder (set up with the data pack or its
// working files and the saved game the session started with),
// and the words that sum it up.

#include <filesystem>
#include <string>

#include "kit/backend.h"
#include "kit/backends/recording_source.h"
#include "lifecycle/session/session.h"

struct ReplayRun {
    int status = 0;
    bool diverged = false;  // it left the recording, or the recording turned out unreadable
    std::string ending;     // "the player left", "stopped watching at week 3 of year 0"
    int weeks = 0;          // the marks passed
};

// Runs `program` in `folder` on the recording `source` has just been opened
// on; the picture, sound and console go to `shown` (null: nowhere), at the
// recorded pace when `paced`. The current folder is the earlier one again after.
ReplayRun replay_in_folder(const SessionProgram& program, RecordingSource& source, const std::filesystem::path& folder,
                           KitBackend* shown, bool paced);

// "replayed 23 weeks of NAME; the player left; colony hash 0123...": what a
// replay says at its end, `name` already fit to be shown.
std::string replay_summary(const SessionProgram& program, const ReplayRun& run, const std::string& name);
