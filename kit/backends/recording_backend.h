// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Records a session: every value the real backend hands the kit (events,
// clock readings, the end of every wait, what the machine has, the marks) is
// written to the recording as it passes, gzip-compressed (plain text in a
// build without zlib, the browser's), and flushed to the
// file at the first wait a tenth of a second after the last flush (a pass of
// the game's loop lasts a sixth), so a session that is killed or crashes
// leaves every pass up to its last one. Nothing above the kit knows it is there.

#include <cstdio>
#include <string>

#if defined(OSTMERE_REPLAY_GZIP)
#include <zlib.h>
#endif

#include "kit/backends/forwarding_backend.h"
#include "kit/backends/replay_format.h"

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
    // After the real backend has put the saved game in place (the page
    // copies the browser's in), the bytes the Load will read: the replay has
    // no other way to know of a file changed from outside the session.
    void saved_file_wanted(std::string_view name) override;

private:
    void write(const std::string& line);
    // Compresses what is waiting and hands it to the file (`finish`: the stream's end).
    void flush(bool finish = false);
    void flush_now_and_then();

    std::FILE* file_;
#if defined(OSTMERE_REPLAY_GZIP)
    z_stream stream_{};
    bool compressing_ = false;
#endif
    std::string waiting_;           // lines not compressed yet
    double last_clock_ = 0.0;       // the last clock reading handed over
    ReplayClockSteps clock_steps_;  // the readings written as steps
    double flushed_at_ = -1e300;
    int marks_ = 0;
};
