// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/backends/replay_backend.h"

#include <algorithm>
#include <cstdio>

#include "files/file_writing.h"
#include "files/outside_text.h"

namespace {

// A paced replay looks at the window at least this often while it waits.
constexpr double kLongestPaceWait = 0.05;

// Completes the sentence "line N of the recording holds ..." when take() finds the wrong kind. A
// new kind needs a case here, or the message says "something unknown".
const char* kind_words(ReplayKind kind) {
    switch (kind) {
    case ReplayKind::Clock: return "a clock reading";
    case ReplayKind::TimeOfDay: return "the time of day";
    case ReplayKind::NoEvent: return "no input";
    case ReplayKind::Event: return "an input event";
    case ReplayKind::WaitEnded: return "the end of a wait";
    case ReplayKind::KeyWaitEnded: return "a key in text mode";
    case ReplayKind::Display: return "whether there is a display";
    case ReplayKind::Mice: return "the mouse";
    case ReplayKind::Joysticks: return "the joystick";
    case ReplayKind::GraphicsOpened: return "the opening of the picture";
    case ReplayKind::Sound: return "whether sound is heard";
    case ReplayKind::Terminal: return "whether there is a terminal";
    case ReplayKind::DisplayFailure: return "why there is no display";
    case ReplayKind::MessageBox: return "a message box";
    case ReplayKind::Mark: return "a mark";
    case ReplayKind::LoadSave: return "the saved game a Load reads";
    case ReplayKind::End: return "the end of the session";
    }
    return "something unknown";
}

// The first pair of that name wins. An absent figure and one with an empty value both come back as
// "", so callers cannot tell them apart.
std::string figure(const std::vector<std::pair<std::string, std::string>>& figures, std::string_view name) {
    for (const auto& [n, v] : figures) {
        if (n == name) return v;
    }
    return {};
}

}  // namespace

// Leaving held_ null is what selects the reader in peek() and advance(). The reader is kept by
// pointer and must outlive this object. paced_ can be true only with a backend to show on, so
// watch_shown() and keep_pace() use shown_ without a null check.
ReplayBackend::ReplayBackend(ReplayReader& reader, ReplayRefill refill, KitBackend* shown, bool paced)
    : reader_(&reader), refill_(std::move(refill)), shown_(shown), paced_(paced && shown != nullptr) {}

// The recording is not copied: `replay` has to outlive this object.
ReplayBackend::ReplayBackend(const Replay& replay, KitBackend* shown, bool paced)
    : held_(&replay), shown_(shown), paced_(paced && shown != nullptr) {}

// Looks without consuming, so repeated calls give the same record until advance(). With a reader
// it refills until there is a record, the end or a failure; a failure throws from here, which
// means at_end() can throw as well.
const ReplayRecord* ReplayBackend::peek() {
    if (held_ != nullptr) return next_ < held_->records.size() ? &held_->records[next_] : nullptr;
    if (stopped_) return nullptr;
    while (!reader_->has_record() && !reader_->finished() && !reader_->failed()) refill_(*reader_);
    if (reader_->has_record()) return &reader_->front();
    if (reader_->failed()) stop(ReplayStop::Why::Unreadable, "the recording cannot be replayed: " + reader_->why());
    return nullptr;
}

// Call it only after peek() gave a record. With a reader, the reference peek() returned must not
// be used afterwards.
void ReplayBackend::advance() {
    if (held_ != nullptr) {
        ++next_;
    } else {
        reader_->pop();
    }
}

std::string ReplayBackend::where() const { return mark_week_; }

int ReplayBackend::format_version() const {
    return held_ != nullptr ? held_->header.format_version : reader_->header().format_version;
}

void ReplayBackend::stop(ReplayStop::Why why, const std::string& message) {
    // Set before the throw, so that calls made while the program shuts down find the replay
    // already stopped and do not throw a second time.
    stopped_ = true;
    throw ReplayStop(why, message);
}

const ReplayRecord& ReplayBackend::take(ReplayKind kind, const char* what) {
    if (stopped_) {
        // Made fresh on each call, so an answer after the stop carries nothing from the recording.
        inert_ = ReplayRecord{};
        return inert_;
    }
    if (at_end()) {
        stop(ReplayStop::Why::EndedEarly,
             "the recording ended early, after " + where() + ": the program asked for " + std::string(what));
    }
    const ReplayRecord& record = *peek();
    if (record.kind != kind) {
        stop(ReplayStop::Why::Diverged, "the replay left the recording at " + where() + ": the program asked for " +
                                            std::string(what) + ", line " + std::to_string(record.line) +
                                            " of the recording holds " + kind_words(record.kind));
    }
    // Kept here: the reader forgets a record once it is taken.
    taken_ = record;
    advance();
    return taken_;
}

// Empties the shown window's event queue. Everything but Escape and closing is dropped, so live
// input never mixes with the recorded events.
void ReplayBackend::watch_shown() {
    if (!paced_ || stopped_) return;
    KitEvent event;
    while (shown_->next_event(event)) {
        if (event.type == KitEvent::Type::Quit) stop(ReplayStop::Why::WindowClosed, "the window was closed");
        if (event.type == KitEvent::Type::Key && event.key == "\x1b") {
            stop(ReplayStop::Why::StoppedWatching, "stopped watching at " + where());
        }
    }
}

void ReplayBackend::keep_pace(double recorded) {
    if (!paced_ || stopped_) return;
    // The first reading only ties the two clocks together, since their zero points need not agree.
    if (!pace_started_) {
        pace_started_ = true;
        pace_recorded_start_ = recorded;
        pace_shown_start_ = shown_->monotonic_seconds();
        return;
    }
    // With a recorded start of 100.0 and a shown start of 5.0, the reading 102.5 is due at 7.5. At
    // 7.46 the loop waits the remaining 0.04 seconds; at 7.6 it returns at once. Since the time
    // due is counted from the start and not from the last reading, a late frame does not delay the
    // ones after it.
    const double due = pace_shown_start_ + (recorded - pace_recorded_start_);
    for (;;) {
        watch_shown();
        const double now = shown_->monotonic_seconds();
        if (now >= due) return;
        shown_->wait(std::min(due - now, kLongestPaceWait));
    }
}

bool ReplayBackend::open_graphics() {
    const bool opened = take(ReplayKind::GraphicsOpened, "the opening of the picture").number != 0;
    // The program gets the recorded answer, whatever the shown backend returns from its own
    // opening.
    if (opened && shown_ != nullptr && !stopped_) shown_->open_graphics();
    return opened;
}

// Passed on after a stop too, so a program shutting down can still close the shown window. The
// console calls do the same, while music and the bell fall silent.
void ReplayBackend::close_graphics() {
    if (shown_ != nullptr) shown_->close_graphics();
}

void ReplayBackend::present(std::span<const std::uint8_t> frame) {
    if (shown_ != nullptr) shown_->present(frame);
}

bool ReplayBackend::next_event(KitEvent& event) {
    watch_shown();
    if (stopped_) return false;
    if (at_end()) stop(ReplayStop::Why::EndedEarly, "the recording ended early, after " + where());
    // Two kinds are valid answers here, so NoEvent is looked for first and consumed directly;
    // take() accepts one kind and would report a divergence.
    if (peek()->kind == ReplayKind::NoEvent) {
        advance();
        return false;
    }
    const ReplayRecord& taken = take(ReplayKind::Event, "input");
    // The window closed in the session: the replay ends there, as the session did.
    if (taken.event.type == KitEvent::Type::Quit) stop(ReplayStop::Why::WindowClosed, "the window was closed");
    event = taken.event;
    return true;
}

// The length asked for is ignored: a paced replay spends its time in keep_pace() when the clock is
// read, and an unpaced one goes straight on.
void ReplayBackend::wait(double /*seconds*/) {
    watch_shown();
    take(ReplayKind::WaitEnded, "a wait");
}

double ReplayBackend::monotonic_seconds() {
    // Copied out before keep_pace(), which may throw if the window is closed while it waits.
    const double value = take(ReplayKind::Clock, "the clock").number;
    keep_pace(value);
    return value;
}

float ReplayBackend::seconds_since_midnight() {
    return static_cast<float>(take(ReplayKind::TimeOfDay, "the time of day").number);
}

void ReplayBackend::play_music(std::string_view music, std::span<const KitTone> tones) {
    if (shown_ != nullptr && !stopped_) shown_->play_music(music, tones);
}

void ReplayBackend::bell() {
    if (shown_ != nullptr && !stopped_) shown_->bell();
}

void ReplayBackend::console_colour(int foreground, int background) {
    if (shown_ != nullptr) shown_->console_colour(foreground, background);
}

void ReplayBackend::console_clear() {
    if (shown_ != nullptr) shown_->console_clear();
}

void ReplayBackend::console_print_line(std::string_view line) {
    if (shown_ != nullptr) shown_->console_print_line(line);
}

void ReplayBackend::console_print_error_line(std::string_view line) {
    if (shown_ != nullptr) shown_->console_print_error_line(line);
}

// No box is shown; the program goes on with the recorded answer.
bool ReplayBackend::show_message_box(std::string_view /*title*/, std::string_view /*text*/) {
    return take(ReplayKind::MessageBox, "a message box").number != 0;
}

void ReplayBackend::mark(std::string_view note) {
    if (stopped_) return;
    // This refers to taken_, so nothing in this method may call take() again while `recorded` is
    // in use.
    const ReplayRecord& recorded = take(ReplayKind::Mark, "a mark");
    const auto ours = mark_figures(note);
    const auto theirs = mark_figures(recorded.text);
    const std::string week = figure(theirs, "week");
    const std::string year = figure(theirs, "year");
    // The recorded words come from the file: shown escaped, never as the terminal would take them.
    const std::string at = !week.empty() && !year.empty() ? "week " + printable(week) + " of year " + printable(year)
                                                          : "line " + std::to_string(recorded.line);
    // The whole text is compared, and the figures serve only to word the message. It names the
    // first recorded figure that differs: a figure "cash" of 38 here against 40 recorded gives
    // "cash 38, recorded 40". If the recorded figures all agree, as when our mark merely has one
    // more, both marks are quoted whole.
    if (note != recorded.text) {
        std::string difference = "the mark '" + printable(note) + "', recorded '" + printable(recorded.text) + "'";
        for (const auto& [name, value] : theirs) {
            const std::string mine = figure(ours, name);
            if (mine != value) {
                difference = printable(name) + " " + (mine.empty() ? "missing" : printable(mine)) + ", recorded " +
                             printable(value);
                break;
            }
        }
        stop(ReplayStop::Why::Diverged, "the replay left the recording at " + at + ": " + difference);
    }
    // Updated only once the marks agree, so where() keeps naming the last point at which the
    // replay matched the recording.
    ++marks_;
    last_mark_ = recorded.text;
    mark_week_ = at;
}

void ReplayBackend::saved_file_wanted(std::string_view name) {
    // Older recordings hold no LoadSave record, and asking take() for one would stop the replay as
    // diverged.
    if (stopped_ || format_version() < kReplayLoadSaveVersion) return;
    const ReplayRecord& recorded = take(ReplayKind::LoadSave, "the saved game a Load reads");
    const std::string file(name);
    if (recorded.number == 0) {
        // The result is not looked at: a file that was not there to begin with is the state
        // wanted.
        std::remove(file.c_str());
        return;
    }
    constexpr unsigned kFileMode = 0644;
    // replace_file() gives "" on success or the reason it failed. A failure stops the replay here,
    // because the Load would otherwise read something other than the recorded bytes.
    if (const std::string why = replace_file(file, recorded.text, kFileMode); !why.empty()) {
        stop(ReplayStop::Why::Diverged, "the replay cannot put the saved game a Load read after " + where() +
                                            " in place (line " + std::to_string(recorded.line) + "): " + why);
    }
}
