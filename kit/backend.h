// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform behind the kit: one narrow interface, five backends.
// SdlBackend (kit/sdl/sdl_backend.h) shows the picture in a real window and plays
// the speaker through SDL audio; WebBackend (kit/web/web_backend.h) does the same
// on a web page's canvas; HeadlessBackend (kit/backends/headless_backend.h) runs
// on a virtual clock with scripted input, for tests. RecordingBackend
// (kit/backends/recording_backend.h) passes another backend's values through and
// writes them down; ReplayBackend (kit/backends/replay_backend.h) gives them back.
// The kit core (pages, drawing, pointer, key queue, music parsing) is the same
// for all of them.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct KitEvent {
    enum class Type { MouseMove, MouseDown, MouseUp, Key, Quit, Wheel };
    Type type = Type::MouseMove;
    int x = 0;  // pointer position in 640x480 picture pixels (MouseMove, MouseDown, MouseUp)
    int y = 0;
    int button = 0;   // 0 left, 1 right (MouseDown, MouseUp)
    std::string key;  // Key: one character, or code 0 and a letter for an extended key
    int wheel = 0;    // Wheel: notches turned, positive away from the player (up)
};

// One square-wave note of the speaker; frequency 0 is a rest.
struct KitTone {
    double frequency_hz = 0.0;
    double seconds = 0.0;
};

class KitBackend {
public:
    virtual ~KitBackend() = default;

    // Detection, mapped onto a modern PC.
    virtual bool display_available() = 0;
    virtual int mouse_count() = 0;
    virtual int joystick_count() = 0;

    // Graphics: open the picture (window) at the mode switch, close it in text mode.
    virtual bool open_graphics() = 0;
    virtual void close_graphics() = 0;
    // A 640x480 frame of palette indices (page 0 with the pointer drawn over it,
    // kit_compose_frame in kit/frame.h). The kit presents at most 60 frames a
    // second from polling loops, only when the frame differs from the last one
    // presented (and the first after the picture opens), also while the picture
    // is closed (text mode): a backend with nothing to show ignores it.
    virtual void present(std::span<const std::uint8_t> frame) = 0;

    // Input: the next pending event without waiting.
    virtual bool next_event(KitEvent& event) = 0;
    // Sleep up to the given seconds; the window backend returns early when
    // input arrives, the headless backend advances its virtual clock.
    virtual void wait(double seconds) = 0;

    // Time.
    virtual double monotonic_seconds() = 0;
    virtual float seconds_since_midnight() = 0;

    // Speaker: the music string as given and the notes it parsed to; the bell.
    virtual void play_music(std::string_view music, std::span<const KitTone> tones) = 0;
    virtual void bell() = 0;
    // Whether the tones can be heard at all (an audio device is open); a
    // kit without sound shows its refusals instead.
    virtual bool sound_available() { return true; }

    // The saved game where the program's folder does not last (a browser
    // page's files are gone with the page): told once the program has
    // written the file, so the backend keeps a lasting copy, and asked before
    // the program reads it, so that copy (or its absence) is in the folder.
    // Nothing to do where the folder lasts.
    virtual void saved_file_written(std::string_view /*name*/) {}
    virtual void saved_file_wanted(std::string_view /*name*/) {}

    // Text-mode console.
    virtual void console_colour(int foreground, int background) = 0;
    virtual void console_clear() = 0;
    virtual void console_print_line(std::string_view line) = 0;
    virtual bool console_is_terminal() = 0;
    virtual void console_wait_key() = 0;

    // Telling a player whose console nobody watches. Why no display could be
    // reached, in the window system's words ("" when one was or none was
    // looked for); a console line also written to standard error; the text
    // in a message box on the desktop, returning when it is closed (false
    // when no box could be shown).
    virtual std::string display_failure() { return {}; }
    virtual void console_print_error_line(std::string_view /*line*/) {}
    virtual bool show_message_box(std::string_view /*title*/, std::string_view /*text*/) { return false; }

    // The display went away under the program (its connection lost): the
    // backend calls this at once, from wherever it noticed, and it does not
    // return. The kit gives it when it chooses the backend.
    virtual void set_display_lost_handler(void (* /*handler*/)()) {}

    // Fast forward turned on (times > 1, the factor) or off (1): shown to the
    // player where she looks (the window's title, a line under the picture).
    virtual void show_fast_forward(int /*times*/) {}

    // A note of how the program stands ("year 1 week 3 population 20 ...
    // hash 1a2b3c4d": names and values): a recording keeps it, a replay
    // compares it with the recorded one; every other backend ignores it.
    virtual void mark(std::string_view /*note*/) {}
};

// Choose the backend the kit uses from now on (it must outlive its use).
// Resets the kit's state: pages cleared, page 0 active and visible, default
// font and cursor, pointer hidden at (320, 240) with mouse handling on and the
// whole screen as its range, no waiting keys, music settings back to octave 4,
// no display found yet, no quit handler.
void kit_use_backend(KitBackend& backend);
// The backend in use; until kit_use_backend is called (or after the chosen
// one was forgotten) that is a built-in headless backend.
KitBackend& kit_backend();
// A backend that goes away calls this: when it is the one in use, the kit
// falls back to its built-in headless backend (the kit's state stays).
void kit_forget_backend(KitBackend& backend);
