// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The headless backend: the kit without a screen, for tests. Nothing real
// happens; everything the kit asks of the machine is recorded, and time is a
// virtual clock that moves only when the kit waits.
//
// Typical use:
//
//     HeadlessBackend backend;          // display, mouse and window all "present"
//     kit_use_backend(backend);         // kit state reset, this backend chosen
//     backend.click(0.5, 100, 200);     // left press at 0.5 s, release 50 ms later
//     backend.key(1.0, kKeyEscape);     // Escape waits from 1.0 s on
//     run_the_loop();                   // its polls and retrace waits move the clock
//     EXPECT_EQ(backend.frame_pixel(100, 200), 15);
//
// The clock. monotonic_seconds() starts at 0 when the backend is made and
// advances only through wait() (kit_wait_retrace, kit_delay and the kit's
// frame pacing call it) or advance(). A wait ends early when a scripted event
// comes due, as a real one ends when input arrives (the kit then waits on).
// Every poll that follows a poll of the
// same kind without a present in between makes the kit wait for the next
// sixtieth of a second, so a polling loop moves the clock 1/60 s per pass and
// scripted input arrives. (A loop that only reads kit_clock() never ends here:
// wait with kit_delay instead.) seconds_since_midnight() is the wall clock:
// 8:00 (28800 s) at the start unless set, moving with the virtual clock and
// wrapping at midnight.
//
// Scripted input. Each event has a virtual time (monotonic seconds); next_event
// hands out the events whose time has come, in time order and, at equal times,
// in the order they were scripted. An event scripted for a time already past
// arrives at the next poll.
//
// Records. Presented frames (count, their times, the last one, and any
// frame to an observer), music strings and their
// tones, bells, console lines with their colours, clears, key waits, and how
// often the window was opened and closed.
//
// A HeadlessBackend that is destroyed while the kit still uses it detaches
// itself (kit_forget_backend), so a test fixture can own one per test.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/backend.h"

class HeadlessBackend final : public KitBackend {
public:
    struct ConsoleLine {
        std::string text;
        int foreground = 7;  // the colours in effect when it was printed
        int background = 0;
    };

    HeadlessBackend();
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // ---- the virtual clock ----------------------------------------------
    double now() const { return now_; }               // = monotonic_seconds()
    void advance(double seconds);                     // the whole time, whatever is scripted
    void set_seconds_since_midnight(double seconds);  // the wall clock now; keeps moving with now()

    // ---- scripted input (at = virtual time in seconds) ----------------------
    // Button 0 is the left, 1 the right one. Positions are picture pixels;
    // the kit clamps them to its mouse range.
    void move_mouse(double at, int x, int y);
    void press_mouse(double at, int x, int y, int button = 0);
    void release_mouse(double at, int x, int y, int button = 0);
    // Press at `at`, release at `at + hold`, both at (x, y).
    void click(double at, int x, int y, int button = 0, double hold = 0.05);
    // A key as kit_read_key returns it: one character, or code 0 and a letter
    // (kKeyUp, kKeyEscape... from kit/kit.h). Empty or longer strings are ignored by the kit.
    void key(double at, std::string_view key);
    void key_now(std::string_view key) { this->key(now_, key); }
    // Each character of the text as one key, all at the same time.
    void type(double at, std::string_view text);
    // The wheel turned by notches, positive away from the player (up).
    void turn_wheel(double at, int notches);
    // The player closes the window.
    void quit(double at);
    std::size_t pending_events() const { return script_.size(); }
    void clear_script() { script_.clear(); }

    // ---- the machine (all present and working unless set) --------------------
    void set_display_available(bool available) { display_available_ = available; }
    void set_mouse_count(int count) { mouse_count_ = count; }
    void set_joystick_count(int count) { joystick_count_ = count; }  // 0 at the start
    void set_open_graphics_result(bool opens) { open_graphics_result_ = opens; }
    void set_console_is_terminal(bool terminal) { console_is_terminal_ = terminal; }  // false at the start
    void set_sound_available(bool sound) { sound_available_ = sound; }  // a speaker that sounds at the start
    // The reason given for a missing display (used while it is not available).
    void set_display_failure(std::string reason) { display_failure_ = std::move(reason); }

    // ---- what happened -------------------------------------------------------------
    int frames_presented() const { return frames_presented_; }
    // The virtual time of every presented frame, in order.
    const std::vector<double>& present_times() const { return present_times_; }
    // Called with the time and the frame at every present (empty: none).
    using PresentObserver = std::function<void(double at, std::span<const std::uint8_t> frame)>;
    void set_present_observer(PresentObserver observer) { present_observer_ = std::move(observer); }
    // The last presented frame, 640*480 palette indices by rows (all 0 before the first).
    std::span<const std::uint8_t> last_frame() const { return last_frame_; }
    std::uint8_t frame_pixel(int x, int y) const;  // of the last frame; 0 outside the picture
    bool graphics_open() const { return graphics_open_; }
    int open_graphics_calls() const { return open_graphics_calls_; }
    int close_graphics_calls() const { return close_graphics_calls_; }
    const std::vector<std::string>& music() const { return music_; }  // each string as played
    const std::vector<KitTone>& tones() const { return tones_; }      // every tone, in order
    int bell_count() const { return bell_count_; }
    int fast_forward_shown() const { return fast_forward_shown_; }  // 1: the normal pace
    const std::vector<ConsoleLine>& console_lines() const { return console_lines_; }
    int console_foreground() const { return console_foreground_; }
    int console_background() const { return console_background_; }
    int console_clears() const { return console_clears_; }
    int console_key_waits() const { return console_key_waits_; }
    const std::vector<std::string>& error_lines() const { return error_lines_; }  // standard error
    struct MessageBox {
        std::string title;
        std::string text;
    };
    // Boxes shown (only while a display is available; they close at once).
    const std::vector<MessageBox>& message_boxes() const { return message_boxes_; }

    // ---- KitBackend ------------------------------------------------------------------
    bool display_available() override { return display_available_; }
    int mouse_count() override { return mouse_count_; }
    int joystick_count() override { return joystick_count_; }
    bool open_graphics() override;
    void close_graphics() override;
    void present(std::span<const std::uint8_t> frame) override;
    bool next_event(KitEvent& event) override;
    void wait(double seconds) override;
    double monotonic_seconds() override { return now_; }
    float seconds_since_midnight() override;
    void show_fast_forward(int times) override { fast_forward_shown_ = times; }
    void play_music(std::string_view music, std::span<const KitTone> tones) override;
    void bell() override { ++bell_count_; }
    bool sound_available() override { return sound_available_; }
    void console_colour(int foreground, int background) override;
    void console_clear() override { ++console_clears_; }
    void console_print_line(std::string_view line) override;
    bool console_is_terminal() override { return console_is_terminal_; }
    void console_wait_key() override { ++console_key_waits_; }  // returns at once
    std::string display_failure() override { return display_available_ ? std::string() : display_failure_; }
    void console_print_error_line(std::string_view line) override { error_lines_.emplace_back(line); }
    bool show_message_box(std::string_view title, std::string_view text) override;

private:
    struct Scripted {
        double at = 0.0;
        std::size_t order = 0;
        KitEvent event;
    };
    void schedule(double at, KitEvent event);

    double now_ = 0.0;
    double midnight_offset_ = 28800.0;  // wall clock = offset + now, modulo a day
    std::vector<Scripted> script_;      // kept sorted by (at, order)
    std::size_t next_order_ = 0;

    bool display_available_ = true;
    int mouse_count_ = 2;
    int joystick_count_ = 0;
    bool open_graphics_result_ = true;
    bool console_is_terminal_ = false;

    int frames_presented_ = 0;
    std::vector<double> present_times_;
    PresentObserver present_observer_;
    std::vector<std::uint8_t> last_frame_;
    bool graphics_open_ = false;
    int open_graphics_calls_ = 0;
    int close_graphics_calls_ = 0;
    std::vector<std::string> music_;
    std::vector<KitTone> tones_;
    int bell_count_ = 0;
    int fast_forward_shown_ = 1;
    bool sound_available_ = true;
    std::vector<ConsoleLine> console_lines_;
    int console_foreground_ = 7;
    int console_background_ = 0;
    int console_clears_ = 0;
    int console_key_waits_ = 0;
    std::string display_failure_ = "the headless backend has no display";
    std::vector<std::string> error_lines_;
    std::vector<MessageBox> message_boxes_;
};
