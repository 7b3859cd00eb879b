// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Records a session: every value the real backend hands the kit (events,
// clock readings, the end of every wait, what the machine has, the marks) is
// written to the recording as it passes, and flushed at every wait, so a
// session that is killed or crashes leaves every pass up to its last one.
// Nothing above the kit knows it is there.

#include <cstdio>
#include <string>

#include "kit/forwarding_backend.h"
#include "kit/replay_format.h"

class RecordingBackend final : public ForwardingBackend {
public:
    // Writes the header to `file` at once; the file stays the caller's.
    RecordingBackend(KitBackend& inner, std::FILE* file, const ReplayHeader& header);
    // Ends the recording in order (the session's last line).
    ~RecordingBackend() override;
    RecordingBackend(const RecordingBackend&) = delete;
    RecordingBackend& operator=(const RecordingBackend&) = delete;

    int marks() const { return marks_; }
    // False once a write failed (the disk is full): the session goes on unrecorded.
    bool writing() const { return file_ != nullptr; }

    bool display_available() override;
    int mouse_count() override;
    int joystick_count() override;
    bool open_graphics() override;
    bool next_event(KitEvent& event) override;
    void wait(double seconds) override;
    double monotonic_seconds() override;
    float seconds_since_midnight() override;
    bool sound_available() override;
    bool console_is_terminal() override;
    void console_wait_key() override;
    std::string display_failure() override;
    bool show_message_box(std::string_view title, std::string_view text) override;
    void mark(std::string_view note) override;

private:
    void write(const std::string& line);
    void flush();

    std::FILE* file_;
    int marks_ = 0;
};
