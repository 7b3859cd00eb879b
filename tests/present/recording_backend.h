#pragma once
// A backend that hands everything to a HeadlessBackend and, whenever a
// scripted mouse release or key is handed to the kit, keeps a copy of page 0
// as it is at that moment: what the player saw while holding the button or
// before pressing the key.

#include <cstdint>
#include <vector>

#include "kit/backend.h"
#include "kit/headless_backend.h"
#include "kit/kit.h"

namespace present_test {

class RecordingBackend final : public KitBackend {
public:
    explicit RecordingBackend(HeadlessBackend& inner) : inner_(inner) {}
    ~RecordingBackend() override { kit_forget_backend(*this); }
    RecordingBackend(const RecordingBackend&) = delete;
    RecordingBackend& operator=(const RecordingBackend&) = delete;

    struct Snapshot {
        KitEvent::Type type;
        std::vector<std::uint8_t> page;  // page 0, 640*480 by rows
    };

    void watch(int x, int y) {
        watch_x_ = x;
        watch_y_ = y;
    }
    // The watched pixel of page 0 at each mouse release.
    std::vector<std::uint8_t> seen_at_release() const {
        std::vector<std::uint8_t> seen;
        for (const Snapshot& s : snapshots_) {
            if (s.type != KitEvent::Type::MouseUp) continue;
            seen.push_back(s.page[static_cast<std::size_t>(watch_y_) * kScreenWidth +
                                  static_cast<std::size_t>(watch_x_)]);
        }
        return seen;
    }
    const std::vector<Snapshot>& snapshots() const { return snapshots_; }

    bool next_event(KitEvent& event) override {
        if (!inner_.next_event(event)) return false;
        if (event.type == KitEvent::Type::MouseUp || event.type == KitEvent::Type::Key) {
            const std::uint8_t* page = kit_page_pixels(0);
            snapshots_.push_back(
                {event.type, {page, page + static_cast<std::size_t>(kScreenWidth) * kScreenHeight}});
        }
        return true;
    }

    bool display_available() override { return inner_.display_available(); }
    int mouse_count() override { return inner_.mouse_count(); }
    int joystick_count() override { return inner_.joystick_count(); }
    bool open_graphics() override { return inner_.open_graphics(); }
    void close_graphics() override { inner_.close_graphics(); }
    void present(std::span<const std::uint8_t> frame) override { inner_.present(frame); }
    void wait(double seconds) override { inner_.wait(seconds); }
    double monotonic_seconds() override { return inner_.monotonic_seconds(); }
    float seconds_since_midnight() override { return inner_.seconds_since_midnight(); }
    void play_music(std::string_view music, std::span<const KitTone> tones) override {
        inner_.play_music(music, tones);
    }
    void bell() override { inner_.bell(); }
    void console_colour(int foreground, int background) override {
        inner_.console_colour(foreground, background);
    }
    void console_clear() override { inner_.console_clear(); }
    void console_print_line(std::string_view line) override { inner_.console_print_line(line); }
    bool console_is_terminal() override { return inner_.console_is_terminal(); }
    void console_wait_key() override { inner_.console_wait_key(); }

private:
    HeadlessBackend& inner_;
    int watch_x_ = 0;
    int watch_y_ = 0;
    std::vector<Snapshot> snapshots_;
};

}  // namespace present_test
