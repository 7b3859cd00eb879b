// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A backend that hands every call on to another one. Tests and measuring
// programs derive from it to watch or change one or two calls (record the
// page at each key, count frames) while the rest, the calls added to the
// backend later included, keep working as the inner backend does them.

#include "kit/backend.h"

class ForwardingBackend : public KitBackend {
public:
    explicit ForwardingBackend(KitBackend& inner) : inner_(inner) {}

    bool display_available() override { return inner_.display_available(); }
    int mouse_count() override { return inner_.mouse_count(); }
    int joystick_count() override { return inner_.joystick_count(); }
    bool open_graphics() override { return inner_.open_graphics(); }
    void close_graphics() override { inner_.close_graphics(); }
    void present(std::span<const std::uint8_t> frame) override { inner_.present(frame); }
    bool next_event(KitEvent& event) override { return inner_.next_event(event); }
    void wait(double seconds) override { inner_.wait(seconds); }
    double monotonic_seconds() override { return inner_.monotonic_seconds(); }
    float seconds_since_midnight() override { return inner_.seconds_since_midnight(); }
    void play_music(std::string_view music, std::span<const KitTone> tones) override {
        inner_.play_music(music, tones);
    }
    void bell() override { inner_.bell(); }
    bool sound_available() override { return inner_.sound_available(); }
    void saved_file_written(std::string_view name) override { inner_.saved_file_written(name); }
    void saved_file_wanted(std::string_view name) override { inner_.saved_file_wanted(name); }
    void console_colour(int foreground, int background) override { inner_.console_colour(foreground, background); }
    void console_clear() override { inner_.console_clear(); }
    void console_print_line(std::string_view line) override { inner_.console_print_line(line); }
    bool console_is_terminal() override { return inner_.console_is_terminal(); }
    void console_wait_key() override { inner_.console_wait_key(); }
    std::string display_failure() override { return inner_.display_failure(); }
    void console_print_error_line(std::string_view line) override { inner_.console_print_error_line(line); }
    bool show_message_box(std::string_view title, std::string_view text) override {
        return inner_.show_message_box(title, text);
    }
    void set_display_lost_handler(void (*handler)()) override { inner_.set_display_lost_handler(handler); }
    void show_fast_forward(int times) override { inner_.show_fast_forward(times); }
    void mark(std::string_view note) override { inner_.mark(note); }

protected:
    KitBackend& inner() { return inner_; }

private:
    KitBackend& inner_;
};
