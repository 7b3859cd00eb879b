// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A session's recording: the header, then one line for every value the
// backend handed the kit, in the order it handed them, the text
// gzip-compressed in the file (docs/replay-format.md).
// Writing a line and reading it back gives the same value to the bit; the
// reader of a whole recording, a piece at a time, is replay_reader.h.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "kit/backend.h"

inline constexpr int kReplayFormatVersion = 3;
// The oldest version still read: version 1 had no clock steps (T lines),
// version 2 no saved game for a Load (L lines).
inline constexpr int kOldestReplayFormatVersion = 1;
// The first version whose Loads each have the saved game they read.
inline constexpr int kReplayLoadSaveVersion = 3;
inline constexpr std::string_view kReplayMagic = "ostmere-replay";

struct ReplayHeader {
    std::string program;                        // "ostmere", "kestrin"
    std::string program_version;                // "0.1.0"
    std::string pack_checksum;                  // 16 hex digits of the data pack's bytes
    bool has_start_save = false;                // a saved game lay in the folder at the start
    std::string start_save;                     // its bytes
    int format_version = kReplayFormatVersion;  // as read from the first line
};

// What one line holds. The letters are the lines' first words.
enum class ReplayKind : char {
    Clock = 't',           // monotonic_seconds
    TimeOfDay = 'c',       // seconds_since_midnight
    NoEvent = 'e',         // next_event found nothing
    Event = 'v',           // next_event handed an event (written as m, d, u, k, q or r)
    WaitEnded = 'w',       // a wait returned
    KeyWaitEnded = 'K',    // the text-mode key wait returned
    Display = 'a',         // display_available
    Mice = 'n',            // mouse_count
    Joysticks = 'j',       // joystick_count
    GraphicsOpened = 'g',  // open_graphics
    Sound = 's',           // sound_available
    Terminal = 'i',        // console_is_terminal
    DisplayFailure = 'f',  // display_failure
    MessageBox = 'b',      // show_message_box
    Mark = '=',            // a mark of how the program stands
    LoadSave = 'L',        // saved_file_wanted: the saved game as the Load then reads it (version 3 on)
    End = 'x',             // the session ended in order
};

struct ReplayRecord {
    ReplayKind kind = ReplayKind::NoEvent;
    int line = 0;         // in the file, from 1
    double number = 0.0;  // Clock, TimeOfDay; 0/1 or a count for the yes/no and count kinds; LoadSave: 1 with a file
    KitEvent event;       // Event
    std::string text;     // DisplayFailure, Mark; LoadSave: the saved game's bytes
};

// ---- writing: each returns one whole line with its newline ----------------
std::string replay_header_text(const ReplayHeader& header);
std::string replay_clock_line(ReplayKind kind, double seconds);  // Clock; TimeOfDay as the float it is

// The monotonic clock of a real machine counts whole nanoseconds; such a
// reading is written as its step from the reading before ("T 10698": 10698
// ns later), a few digits where the whole reading takes fifteen. The writer
// and the reader each keep the last whole-nanosecond reading.
struct ReplayClockSteps {
    long long last_ns = -1;  // none yet
};
std::string replay_clock_line(double seconds, ReplayClockSteps& steps);  // Clock, as a step where it can be
std::string replay_event_line(const KitEvent& event);
std::string replay_value_line(ReplayKind kind, long long value);       // the yes/no and count kinds
std::string replay_text_line(ReplayKind kind, std::string_view text);  // DisplayFailure, Mark
std::string replay_bare_line(ReplayKind kind);                         // NoEvent, WaitEnded, KeyWaitEnded, End
// LoadSave: the saved game's bytes as hex digits, "none" when there is none.
std::string replay_load_save_line(bool has_file, std::string_view bytes);

// ---- reading ----------------------------------------------------------------
// One line of the header (lines 1 to 5) into `header`: "" when it is what
// that line must be, why not otherwise ("no pack checksum").
std::string read_replay_header_line(int line_number, std::string_view line, ReplayHeader& header);

// One record line (after the header) of a recording of format `version`, or
// why it is none ("an unknown record in 'Z 3'"). `steps` is the last whole
// clock reading, kept up to date.
std::variant<ReplayRecord, std::string> read_replay_record(std::string_view line, ReplayClockSteps& steps, int version);

// The note's names and values, in order ("year 1 week 3" -> {year,1},{week,3});
// empty when it is not name-value pairs.
std::vector<std::pair<std::string, std::string>> mark_figures(std::string_view note);
