// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/recording_backend.h"

// Passes each call on to the inner backend, then writes the answer as a replay line before
// returning it, so the lines stand in the order the caller got the values. Everything goes through
// write and flush, which drop file_ at the first failure; from then on calls are still forwarded
// but no longer recorded.
RecordingBackend::RecordingBackend(KitBackend& inner, std::FILE* file, const ReplayHeader& header)
    : ForwardingBackend(inner), file_(file) {
    write(replay_header_text(header));
    flush();
}

RecordingBackend::~RecordingBackend() {
    // Done before the End line, so that End stays last even if this call comes back through the
    // object.
    kit_forget_backend(*this);
    write(replay_bare_line(ReplayKind::End));
    flush();
}

void RecordingBackend::write(const std::string& line) {
    if (file_ == nullptr) return;
    // Only the pointer is cleared, not the file closed, because the file belongs to the caller.
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) file_ = nullptr;
}

void RecordingBackend::flush() {
    // Output is buffered, so a full disk may show up only here and not in write.
    if (file_ != nullptr && std::fflush(file_) != 0) file_ = nullptr;
}

bool RecordingBackend::display_available() {
    const bool value = inner().display_available();
    write(replay_value_line(ReplayKind::Display, value));
    return value;
}

int RecordingBackend::mouse_count() {
    const int value = inner().mouse_count();
    write(replay_value_line(ReplayKind::Mice, value));
    return value;
}

int RecordingBackend::joystick_count() {
    const int value = inner().joystick_count();
    write(replay_value_line(ReplayKind::Joysticks, value));
    return value;
}

bool RecordingBackend::open_graphics() {
    const bool value = inner().open_graphics();
    write(replay_value_line(ReplayKind::GraphicsOpened, value));
    // Keeps this line even if the session dies before its first wait.
    flush();
    return value;
}

bool RecordingBackend::next_event(KitEvent& event) {
    const bool got = inner().next_event(event);
    // An empty poll gets its own line, so the recording keeps where the polling stopped; event is
    // read only when one arrived.
    write(got ? replay_event_line(event) : replay_bare_line(ReplayKind::NoEvent));
    return got;
}

void RecordingBackend::wait(double seconds) {
    inner().wait(seconds);
    // Written after the wait returns, so a session killed while waiting has no WaitEnded for it.
    write(replay_bare_line(ReplayKind::WaitEnded));
    // Every pass waits at its end: what was recorded up to here survives a kill.
    flush();
}

double RecordingBackend::monotonic_seconds() {
    const double value = inner().monotonic_seconds();
    write(replay_clock_line(ReplayKind::Clock, value));
    return value;
}

float RecordingBackend::seconds_since_midnight() {
    const float value = inner().seconds_since_midnight();
    write(replay_clock_line(ReplayKind::TimeOfDay, value));
    return value;
}

bool RecordingBackend::sound_available() {
    const bool value = inner().sound_available();
    write(replay_value_line(ReplayKind::Sound, value));
    return value;
}

bool RecordingBackend::console_is_terminal() {
    const bool value = inner().console_is_terminal();
    write(replay_value_line(ReplayKind::Terminal, value));
    return value;
}

void RecordingBackend::console_wait_key() {
    inner().console_wait_key();
    write(replay_bare_line(ReplayKind::KeyWaitEnded));
    flush();
}

std::string RecordingBackend::display_failure() {
    std::string value = inner().display_failure();
    write(replay_text_line(ReplayKind::DisplayFailure, value));
    return value;
}

bool RecordingBackend::show_message_box(std::string_view title, std::string_view text) {
    const bool value = inner().show_message_box(title, text);
    write(replay_value_line(ReplayKind::MessageBox, value));
    flush();
    return value;
}

void RecordingBackend::mark(std::string_view note) {
    inner().mark(note);
    write(replay_text_line(ReplayKind::Mark, note));
    // Counts marks even after recording has stopped.
    ++marks_;
    flush();
}
