// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpview/viewer_session.h"

#include <string>

#include "helpview/viewer_run.h"

// The run callback keeps a reference to the viewer, so the viewer must outlive the returned
// program.
SessionProgram viewer_session_program(ViewerState& viewer) {
    // Values are matched by position; the shut-down callback discards the exit status.
    return SessionProgram{
        "kestrin",
        [&viewer] { return run_viewer(viewer); },
        [] { shut_down_viewer(); },
        [] { return std::string("the reader left"); },
        [] { return std::string(); },
        false,
    };
}
