// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Replays a recorded session: every value the kit asks the backend for comes
// from the recording, in the recorded order, so the program runs the session
// again exactly. The picture, the speaker and the console go to a backend
// that shows them (the window, at the recorded pace), or nowhere at full
// speed. A mark that differs from the recorded one, a question the recording
// does not hold at that point, the end of the recording and (in a window)
// Escape or closing the window stop the replay with a ReplayStop thrown from
// the kit's call; after it every call answers harmlessly, so the program can
// shut down.

#include <exception>
#include <functional>
#include <string>

#include "files/outside_text.h"
#include "kit/backend.h"
#include "kit/backends/replay_reader.h"

struct ReplayStop : std::exception {
    // Unreadable: a line of the recording turned out to be no record.
    enum class Why { EndedEarly, Diverged, WindowClosed, StoppedWatching, Unreadable };
    Why why;
    std::string message;
    ReplayStop(Why w, std::string text) : why(w), message(std::move(text)) {}
    const char* what() const noexcept override { return message.c_str(); }
};

// Gives the reader the next piece of the recording's text, or finishes it
// when there is no more.
using ReplayRefill = std::function<void(ReplayReader&)>;

class ReplayBackend final : public KitBackend {
public:
    // The records as `reader` hands them out, `refill` called whenever it
    // runs dry: only a piece of the recording is held at a time. `shown`
    // (may be null) gets the frames, tones and console; `paced` keeps the
    // recorded pace on its clock and stops on its Escape or window close.
    ReplayBackend(ReplayReader& reader, ReplayRefill refill, KitBackend* shown, bool paced);
    // A recording held whole.
    ReplayBackend(const Replay& replay, KitBackend* shown, bool paced);
    ~ReplayBackend() override { kit_forget_backend(*this); }
    ReplayBackend(const ReplayBackend&) = delete;
    ReplayBackend& operator=(const ReplayBackend&) = delete;

    // Every record was used.
    bool at_end() {
        const ReplayRecord* record = peek();
        return record == nullptr || record->kind == ReplayKind::End;
    }
    bool stopped() const { return stopped_; }
    int marks_passed() const { return marks_; }
    // The last mark passed ("" before the first).
    const std::string& last_mark() const { return last_mark_; }
    // Where the replay stands, for a message: "week 12 of year 3" after a
    // mark, "the start" before any.
    std::string where() const;

    bool display_available() override { return take(ReplayKind::Display, "whether there is a display").number != 0; }
    int mouse_count() override { return static_cast<int>(take(ReplayKind::Mice, "the mouse").number); }
    int joystick_count() override { return static_cast<int>(take(ReplayKind::Joysticks, "the joystick").number); }
    bool open_graphics() override;
    void close_graphics() override;
    void present(std::span<const std::uint8_t> frame) override;
    bool next_event(KitEvent& event) override;
    void wait(double seconds) override;
    double monotonic_seconds() override;
    float seconds_since_midnight() override;
    void play_music(std::string_view music, std::span<const KitTone> tones) override;
    void bell() override;
    bool sound_available() override { return take(ReplayKind::Sound, "whether sound is heard").number != 0; }
    void console_colour(int foreground, int background) override;
    void console_clear() override;
    void console_print_line(std::string_view line) override;
    bool console_is_terminal() override {
        return take(ReplayKind::Terminal, "whether there is a terminal").number != 0;
    }
    void console_wait_key() override { take(ReplayKind::KeyWaitEnded, "a key in text mode"); }
    // The recording's words, shown escaped as every outside text is.
    std::string display_failure() override {
        return printable(take(ReplayKind::DisplayFailure, "why there is no display").text);
    }
    void console_print_error_line(std::string_view line) override;
    bool show_message_box(std::string_view title, std::string_view text) override;
    void mark(std::string_view note) override;
    // Puts the saved game the recorded Load read in place (or removes it when
    // it found none), from version 3 on; a recording of an older version has
    // none, and its Loads read what the replay itself left there.
    void saved_file_wanted(std::string_view name) override;
    void show_fast_forward(int times) override {
        if (shown_ != nullptr) shown_->show_fast_forward(times);
    }

private:
    // The next record, null after the last; stops the replay at a line that is none.
    const ReplayRecord* peek();
    void advance();
    int format_version() const;
    // The next record, which must be of this kind; stops the replay otherwise.
    const ReplayRecord& take(ReplayKind kind, const char* what);
    [[noreturn]] void stop(ReplayStop::Why why, const std::string& message);
    void watch_shown();  // Escape or a closed window stops a paced replay
    void keep_pace(double recorded);

    const Replay* held_ = nullptr;    // a recording held whole, or
    ReplayReader* reader_ = nullptr;  // one read a piece at a time
    ReplayRefill refill_;
    std::size_t next_ = 0;  // in held_
    ReplayRecord taken_;    // the record take() gave out last
    KitBackend* shown_;
    bool paced_;
    bool stopped_ = false;
    ReplayRecord inert_;  // what every call gets after the stop
    int marks_ = 0;
    std::string last_mark_;
    std::string mark_week_ = "the start";
    bool pace_started_ = false;
    double pace_recorded_start_ = 0.0;
    double pace_shown_start_ = 0.0;
};
