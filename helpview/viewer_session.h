// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help viewer as a program to record or replay: its run, its shut-down
// after a stopped replay and how it ended. The viewer program and the tests
// that replay it say the same.

#include "helpview/viewer_state.h"
#include "lifecycle/session/session.h"

SessionProgram viewer_session_program(ViewerState& viewer);
