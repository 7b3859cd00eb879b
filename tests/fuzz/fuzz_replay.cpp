// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the recording's reader, its unpacking included. A file it accepts writes back
// line for line to what reads the same again, and replays through the replay
// backend, every record asked for by its own call, to its end.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "kit/backends/replay_backend.h"
#include "kit/backends/replay_format.h"
#include "lifecycle/session/recording_file.h"

namespace {

// Picks the line writer by what the kind carries: a number, an event, a text or nothing. The fuzz
// target uses it both to build the second recording and to compare records, so a difference counts
// only if it shows in the line.
std::string written(const ReplayRecord& r) {
    switch (r.kind) {
    case ReplayKind::Clock:
    case ReplayKind::TimeOfDay: return replay_clock_line(r.kind, r.number);
    case ReplayKind::Event: return replay_event_line(r.event);
    case ReplayKind::DisplayFailure:
    case ReplayKind::Mark: return replay_text_line(r.kind, r.text);
    case ReplayKind::NoEvent:
    case ReplayKind::WaitEnded:
    case ReplayKind::KeyWaitEnded:
    case ReplayKind::End: return replay_bare_line(r.kind);
    // Here the number is only a flag: 1 and 2 both write as true, and so compare equal.
    case ReplayKind::LoadSave: return replay_load_save_line(r.number != 0, r.text);
    // Kinds such as Display, Mice and Sound land here. A new kind that carries a text or an event
    // needs its own case above, or that part is not written.
    default: return replay_value_line(r.kind, static_cast<long long>(r.number));
    }
}

// Makes the backend call that a record of this kind answers and drops the result; what counts is
// whether the call throws and where the backend stands afterwards. With no default, a kind without
// a case makes no call.
void ask_for(ReplayBackend& backend, const ReplayRecord& r) {
    KitEvent event;
    switch (r.kind) {
    case ReplayKind::Clock: backend.monotonic_seconds(); break;
    case ReplayKind::TimeOfDay: backend.seconds_since_midnight(); break;
    case ReplayKind::NoEvent:
    case ReplayKind::Event: backend.next_event(event); break;
    case ReplayKind::WaitEnded: backend.wait(0.1); break;
    case ReplayKind::KeyWaitEnded: backend.console_wait_key(); break;
    case ReplayKind::Display: backend.display_available(); break;
    case ReplayKind::Mice: backend.mouse_count(); break;
    case ReplayKind::Joysticks: backend.joystick_count(); break;
    case ReplayKind::GraphicsOpened: backend.open_graphics(); break;
    case ReplayKind::Sound: backend.sound_available(); break;
    case ReplayKind::Terminal: backend.console_is_terminal(); break;
    case ReplayKind::DisplayFailure: backend.display_failure(); break;
    case ReplayKind::MessageBox: backend.show_message_box("", ""); break;
    case ReplayKind::Mark: backend.mark(r.text); break;
    case ReplayKind::LoadSave: {
        // Put in place where no game's saved game lies.
        static const std::string file = (std::filesystem::temp_directory_path() / "ostmere-fuzz-replay.SAV").string();
        // The call gets this fixed path, not the record's text.
        backend.saved_file_wanted(file);
        break;
    }
    case ReplayKind::End: break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string text, why;
    if (!replay_text(bytes, text, why)) return 0;
    const auto read = read_replay(text);
    if (!std::holds_alternative<Replay>(read)) return 0;
    // A reference into read, which must therefore outlive the backend's run below.
    const Replay& replay = std::get<Replay>(read);

    std::string again = replay_header_text(replay.header);
    for (const ReplayRecord& r : replay.records) again += written(r);
    const auto reread = read_replay(again);
    if (!std::holds_alternative<Replay>(reread)) __builtin_trap();  // what was written is refused
    const Replay& second = std::get<Replay>(reread);
    // Must come before the loop, which indexes the second list by the first one's count: 5 records
    // against 4 would read past the end.
    if (second.records.size() != replay.records.size()) __builtin_trap();
    for (std::size_t i = 0; i < replay.records.size(); ++i) {
        if (written(second.records[i]) != written(replay.records[i])) __builtin_trap();  // a value changed
    }

    ReplayBackend backend(replay, nullptr, false);
    for (const ReplayRecord& r : replay.records) {
        // The try is inside the loop, so after a stop the later records are still asked for, and
        // one of another kind that throws then traps too.
        try {
            ask_for(backend, r);
        } catch (const ReplayStop&) {
            if (r.kind != ReplayKind::Event) __builtin_trap();  // only a closed window stops a faithful replay
        }
    }
    // A run cut short by a stop need not reach the end; otherwise a record left over traps.
    if (!backend.at_end() && !backend.stopped()) __builtin_trap();
    return 0;
}
