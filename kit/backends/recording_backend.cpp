// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/backends/recording_backend.h"

#include "files/file_reading.h"
#include "files/saved_game_name.h"

namespace {

// Measured on the clock readings the program asks for: after a flush at reading 12.00, a wait at
// 12.06 flushes nothing and one at 12.17 does.
constexpr double kFlushEvery = 0.1;  // seconds
#if defined(OSTMERE_REPLAY_GZIP)
constexpr int kGzipWindow = 15 + 16;  // deflate's largest window, in a gzip wrapper
constexpr int kMemoryLevel = 8;
#endif

}  // namespace

// The file pointer doubles as the on/off switch: once it is null, write() and flush() do nothing,
// while questions still go through to the inner backend.
RecordingBackend::RecordingBackend(KitBackend& inner, std::FILE* file, const ReplayHeader& header)
    : ForwardingBackend(inner), file_(file) {
#if defined(OSTMERE_REPLAY_GZIP)
    // Z_FIXED keeps deflate to its built-in Huffman codes, so the small blocks cut by frequent
    // flushes carry no code tables of their own. compressing_ is kept apart from file_ because the
    // stream must be released even after a failed write has set file_ to null.
    compressing_ = deflateInit2(&stream_, Z_BEST_SPEED, Z_DEFLATED, kGzipWindow, kMemoryLevel, Z_FIXED) == Z_OK;
    if (!compressing_) file_ = nullptr;
#endif
    write(replay_header_text(header));
    flush();
}

RecordingBackend::~RecordingBackend() {
    kit_forget_backend(*this);
    // The End line has to be waiting before flush(true) closes the stream; the replay takes that
    // line as the end of the recording.
    write(replay_bare_line(ReplayKind::End));
    flush(true);
#if defined(OSTMERE_REPLAY_GZIP)
    if (compressing_) deflateEnd(&stream_);
#endif
}

void RecordingBackend::write(const std::string& line) {
    if (file_ != nullptr) waiting_ += line;
}

void RecordingBackend::flush(bool finish) {
    if (file_ == nullptr) return;
#if defined(OSTMERE_REPLAY_GZIP)
    // deflate moves next_in and avail_in along itself, so they are set once, and waiting_ must
    // stay unchanged until the loop is done.
    stream_.next_in = reinterpret_cast<Bytef*>(waiting_.data());
    stream_.avail_in = static_cast<uInt>(waiting_.size());
    unsigned char out[16384];
    do {
        stream_.next_out = out;
        stream_.avail_out = sizeof out;
        // A sync flush brings out all the input given so far, so the file can be unpacked up to
        // here if the session is killed next. Z_FINISH ends the stream and suits the last flush
        // alone. Z_BUF_ERROR is let pass: it means there was nothing left to do, as when the round
        // before filled `out` exactly.
        if (deflate(&stream_, finish ? Z_FINISH : Z_SYNC_FLUSH) == Z_STREAM_ERROR) {
            file_ = nullptr;
            return;
        }
        // If deflate leaves 16000 of the 16384 bytes free, 384 are written and the loop ends; a
        // full buffer may mean more output, so it goes round again.
        const std::size_t made = sizeof out - stream_.avail_out;
        if (std::fwrite(out, 1, made, file_) != made) {
            file_ = nullptr;
            return;
        }
    } while (stream_.avail_out == 0);
#else
    (void)finish;  // plain text has no end of its own
    if (std::fwrite(waiting_.data(), 1, waiting_.size(), file_) != waiting_.size()) {
        file_ = nullptr;
        return;
    }
#endif
    waiting_.clear();
    if (std::fflush(file_) != 0) file_ = nullptr;
    // A flush for a mark or a message box restarts the tenth of a second too.
    flushed_at_ = last_clock_;
}

void RecordingBackend::flush_now_and_then() {
    if (last_clock_ - flushed_at_ >= kFlushEvery) flush();
}

// Ask the real backend, record its answer, hand it on unchanged: the lines stand in the order of
// the calls, which take() in the replay relies on.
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
    flush();
    return value;
}

// An empty answer is recorded too: a program that polls until there is no more input must stop
// polling at the same point in the replay.
bool RecordingBackend::next_event(KitEvent& event) {
    const bool got = inner().next_event(event);
    write(got ? replay_event_line(event) : replay_bare_line(ReplayKind::NoEvent));
    // A closed window ends the program from the kit's quit handler, which may not return.
    if (got && event.type == KitEvent::Type::Quit) flush();
    return got;
}

void RecordingBackend::wait(double seconds) {
    inner().wait(seconds);
    write(replay_bare_line(ReplayKind::WaitEnded));
    // Every pass waits at its end: what was recorded up to here survives a kill.
    flush_now_and_then();
}

double RecordingBackend::monotonic_seconds() {
    const double value = inner().monotonic_seconds();
    write(replay_clock_line(value, clock_steps_));
    // For flush_now_and_then() time stands still until the program asks for the clock again.
    last_clock_ = value;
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
    ++marks_;
    flush();
}

void RecordingBackend::saved_file_wanted(std::string_view name) {
    inner().saved_file_wanted(name);
    // Read as the Load reads it: a file it cannot read is none to it.
    const FileRead saved = read_regular_file(std::string(name), kMaxSavedGameBytes);
    // A failed read is recorded as no file, and the replay then removes the file of that name
    // before its Load.
    write(replay_load_save_line(saved.ok(), saved.bytes));
    flush();
}
