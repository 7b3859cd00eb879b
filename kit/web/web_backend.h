// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The browser backend: the kit's picture on the page's canvas (fitted to
// the page, drawn sharp, or in exact pixels: kit/picture_fit.h), the mouse and keys
// from the page's events, the speaker as square waves through Web Audio, the
// saved game kept in the browser's IndexedDB, and the text-mode console as
// lines of text on the page. The programs' blocking loops stay as they are:
// the program is built with Asyncify and wait() gives the page back to the
// browser (an Asyncify sleep, as emscripten_sleep is) until the time is up or
// input has arrived.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "kit/backend.h"

class WebBackend final : public KitBackend {
public:
    // The words of the page's button once the program has ended ("Play again"),
    // and the saved game the page's links offer and replace ("" for none).
    explicit WebBackend(std::string again_label, std::string saved_game = {});
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    bool display_available() override;
    int mouse_count() override;
    int joystick_count() override;

    bool open_graphics() override;
    void close_graphics() override;
    void present(std::span<const std::uint8_t> frame) override;

    bool next_event(KitEvent& event) override;
    void wait(double seconds) override;

    double monotonic_seconds() override;
    float seconds_since_midnight() override;

    void play_music(std::string_view music, std::span<const KitTone> tones) override;
    void bell() override;
    bool sound_available() override;

    void saved_file_written(std::string_view name) override;
    void saved_file_wanted(std::string_view name) override;

    void console_colour(int foreground, int background) override;
    void console_clear() override;
    void console_print_line(std::string_view line) override;
    bool console_is_terminal() override;
    void console_wait_key() override;
    void console_print_error_line(std::string_view line) override;
    // The page shows the console's lines where the player looks: a program
    // that would put them in a message box finds them shown already.
    bool show_message_box(std::string_view /*title*/, std::string_view /*text*/) override { return true; }
    void show_fast_forward(int times) override;
    // A week has passed: the page asks before a reload loses it, until the next Save.
    void mark(std::string_view note) override;

    // How the program reads a saved game: false and the reason when it would
    // refuse the file at `path`. The page checks a chosen file with it before
    // the one kept is replaced, and says why a Load was refused.
    using SavedGameCheck = std::function<bool(const std::string& path, std::string& why)>;
    void set_saved_game_check(SavedGameCheck check) { check_saved_game_ = std::move(check); }
    bool check_saved_game(const std::string& path, std::string& why) const;

    // The program has ended: the page dims the last picture and offers its button.
    void show_ended();

    // For the page's event callbacks.
    void queue(const KitEvent& event);
    void lay_out_canvas();
    // The real pointer left the canvas (the drawn one is hidden) or came back.
    void pointer_outside(bool outside);
    bool graphics_open() const { return open_; }
    // Milliseconds per frame for `count` frames composed and presented whole.
    float measure_frames(int count);

private:
    void queue_tones(std::span<const KitTone> tones);
    void convert_rect(const std::uint8_t* source, int left, int top, int right, int bottom);

    std::string again_label_;
    bool open_ = false;
    bool callbacks_set_ = false;
    std::deque<KitEvent> events_;
    std::vector<std::uint8_t> last_frame_;  // the picture on the canvas
    std::vector<std::uint32_t> rgba_;       // the canvas's pixels, as ImageData takes them
    bool have_frame_ = false;
    bool pointer_outside_ = false;
    double start_ms_ = 0.0;
    SavedGameCheck check_saved_game_;
};
