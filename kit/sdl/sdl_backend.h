// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window backend: the kit's picture in an SDL window (desktop full screen,
// scaled by whole numbers, letterboxed), the mouse and keyboard from SDL
// events, the speaker as square waves through SDL audio, and the terminal for
// text mode. Everything is opened lazily, and a machine without a display or
// a sound device gets "no display" answers and silence, never an error.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/picture_fit.h"
#include "kit/sdl/frame_scaler.h"
#include "kit/sdl/window_icon.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
union SDL_Event;

class SdlBackend final : public KitBackend {
public:
    // The window's title (the program's name) and its icon.
    explicit SdlBackend(std::string window_title, WindowIcon icon = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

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
    // An audio device opened (tried at the first question or tone).
    bool sound_available() override { return ensure_audio(); }

    void console_colour(int foreground, int background) override;
    void console_clear() override;
    void console_print_line(std::string_view line) override;
    bool console_is_terminal() override;
    void console_wait_key() override;
    std::string display_failure() override;
    void console_print_error_line(std::string_view line) override;
    bool show_message_box(std::string_view title, std::string_view text) override;
    void set_display_lost_handler(void (*handler)()) override { display_lost_handler_ = handler; }
    // The window's title says so while fast forward is on.
    void show_fast_forward(int times) override;

    // What Alt+Enter does: desktop full screen <-> a resizable window.
    void toggle_fullscreen();
    bool is_fullscreen() const;
    // What Alt+P does: full screen between fitted and whole multiples.
    void toggle_exact_pixels();
    bool graphics_open() const { return window_ != nullptr; }

private:
    enum class Subsystem { Untried, Ready, Failed };

    bool ensure_video();
    bool ensure_audio();
    bool choose_drawing_path();
    bool use_renderer(std::uint32_t flags);
    void drop_renderer();
    bool create_texture();
    void queue_tones(std::span<const KitTone> tones);
    bool translate(const SDL_Event& sdl, KitEvent& event);
    void set_pointer_position(int window_x, int window_y, KitEvent& event) const;
    bool real_pointer_move(KitEvent& event) const;
    void draw_last_frame();
    void draw_rows(kit_sdl::RowRange rows, bool whole_window = false);
    void draw_with_renderer();
    void draw_into_window_surface(kit_sdl::RowRange rows, bool whole_window);
    kit::PictureFit window_fit(int width, int height) const;
    SDL_Texture* enlarged_texture(int whole_scale);

    std::string title_;
    int fast_forward_ = 1;
    WindowIcon icon_;
    std::chrono::steady_clock::time_point start_;
    Subsystem video_ = Subsystem::Untried;
    Subsystem audio_ = Subsystem::Untried;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;  // none: the frame is scaled into the window surface
    SDL_Texture* texture_ = nullptr;
    SDL_Texture* enlarged_ = nullptr;  // the picture at a whole multiple, smoothed down from
    int enlarged_scale_ = 0;
    // The game keeps no settings: every run starts fitted.
    bool exact_pixels_ = false;
    SDL_Surface* staging_ = nullptr;        // for a window surface not in 32-bit RGB
    SDL_Surface* drawn_surface_ = nullptr;  // the window surface last drawn, and its size
    int drawn_width_ = 0;
    int drawn_height_ = 0;
    std::uint32_t audio_device_ = 0;
    std::vector<std::uint8_t> last_frame_;  // the picture shown, redrawn after exposure
    bool have_frame_ = false;
    std::optional<KitEvent> lookahead_;  // an event wait() saw arrive
    // After a size or mode change SDL still holds the pointer's position in
    // the old geometry until the mouse moves: positions are asked of the
    // window system meanwhile.
    bool pointer_unsure_ = false;
    bool console_coloured_ = false;
    std::string display_failure_;  // why video could not start
    void (*display_lost_handler_)() = nullptr;
};
