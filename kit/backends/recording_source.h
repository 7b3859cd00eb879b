// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a recording's text comes from, a piece at a time: a file on the
// desktop, a file the player chose in the browser. It is read from its start
// each time it is opened: once through to check it, once more to replay it.

#include <string>

#include "kit/backends/replay_reader.h"

class RecordingSource {
public:
    virtual ~RecordingSource() = default;
    // Starts again from the beginning: "" or why it cannot be read at all.
    virtual std::string open() = 0;
    // Gives the reader the next piece of the text, or finishes it (refused
    // where the source turns out unreadable or its compressed data damaged).
    virtual void refill(ReplayReader& reader) = 0;
};
