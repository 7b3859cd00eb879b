// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/sdl/sdl_backend.h"

#include <SDL.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <thread>

#include "kit/sdl/console_codes.h"
#include "kit/sdl/device_drivers.h"
#include "kit/sdl/frame_scaler.h"
#include "kit/sdl/key_translation.h"
#include "kit/sdl/picture_layout.h"
#include "kit/sdl/tone_synth.h"
#include "kit/sdl/x11_guard.h"

using namespace kit_sdl;

namespace {

constexpr std::size_t kFrameBytes = static_cast<std::size_t>(kPicturePixels);
constexpr int kAudioBufferSamples = 512;
constexpr std::size_t kSynthChunkSamples = 2048;
// Music queued faster than it plays is dropped beyond this much, so a program
// that plays in a loop cannot grow the queue without end.
constexpr double kMaxQueuedSeconds = 10.0;
constexpr double kSecondsPerDay = 86400.0;
// SDL waits in whole milliseconds and at most INT_MAX of them.
constexpr double kLongestWaitMs = 2.0e9;
constexpr unsigned int kGlRendererName = 0x1F01;  // GL_RENDERER, for glGetString

bool is_32bit_rgb(std::uint32_t format) {
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

// An X server that has just lost its last client resets itself and turns
// connections away for a moment (Xvfb does this between two programs), so the
// X11 driver gets a few tries when a display is named.
constexpr int kX11Attempts = 5;
constexpr std::chrono::milliseconds kX11RetryPause{50};

bool init_video_driver(const char* driver) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    const bool x11 = std::string_view(driver) == "x11" && std::getenv("DISPLAY") != nullptr;
    for (int attempt = 0; attempt < (x11 ? kX11Attempts : 1); ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(kX11RetryPause);
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            return true;
        }
    }
    return false;
}

// What the environment names as the display, for the reason a display was not found.
std::string named_displays() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string named = x11 != nullptr ? std::string("DISPLAY is ") + x11 : std::string("DISPLAY is not set");
    if (wayland != nullptr) {
        named += std::string(", WAYLAND_DISPLAY is ") + wayland;
    }
    return named;
}

// SDL's video on a driver that shows something, tried in SDL's own order;
// a driver named in SDL_VIDEODRIVER is taken as it is. On failure `reason`
// says what the environment named and what each driver answered.
bool init_visible_video(std::string& reason) {
    reason = named_displays();
    if (std::getenv("SDL_VIDEODRIVER") != nullptr) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            return true;
        }
        reason += std::string("; ") + SDL_GetError();
        return false;
    }
    const bool wayland_session = std::getenv("WAYLAND_DISPLAY") != nullptr;
    bool ready = false;
    for (int i = 0; i < SDL_GetNumVideoDrivers() && !ready; ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (driver == nullptr || !counts_as_display(driver, wayland_session)) {
            continue;
        }
        ready = init_video_driver(driver);
        if (!ready) {
            reason += std::string("; ") + SDL_GetError();
        }
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return ready;
}

// The OpenGL renderer of the current context ("" without one), asked through
// SDL so the backend does not link OpenGL itself.
std::string current_gl_renderer() {
    if (SDL_GL_GetCurrentContext() == nullptr) {
        return "";
    }
    using GetString = const unsigned char* (*)(unsigned int);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get_string != nullptr ? get_string(kGlRendererName) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

bool alsa_card_listed() {
    std::ifstream cards("/proc/asound/cards");
    const std::string text{std::istreambuf_iterator<char>(cards), std::istreambuf_iterator<char>()};
    return lists_a_sound_card(text);
}

// A queued output device on the first of SDL's audio drivers (in SDL's order)
// that opens one; a driver named in SDL_AUDIODRIVER is taken as it is.
// Returns the device, 0 when none opened (the audio subsystem is then shut).
std::uint32_t open_sound_output(const SDL_AudioSpec& wanted) {
    auto try_open = [&]() -> std::uint32_t {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return 0;
        }
        // No changes allowed: SDL converts from this format to the device's.
        const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (device == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        return device;
    };
    if (std::getenv("SDL_AUDIODRIVER") != nullptr) {
        return try_open();
    }
    const bool alsa_card = alsa_card_listed();
    std::uint32_t device = 0;
    for (int i = 0; i < SDL_GetNumAudioDrivers() && device == 0; ++i) {
        const char* driver = SDL_GetAudioDriver(i);
        if (driver == nullptr || !counts_as_sound_output(driver, alsa_card)) {
            continue;
        }
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
        device = try_open();
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return device;
}

void write_stdout(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

bool stdout_is_terminal() { return isatty(STDOUT_FILENO) == 1; }

}  // namespace

SdlBackend::SdlBackend(std::string window_title, WindowIcon icon)
    : title_(std::move(window_title)),
      icon_(icon),
      start_(std::chrono::steady_clock::now()),
      last_frame_(kFrameBytes, 0) {}

SdlBackend::~SdlBackend() {
    close_graphics();
    if (audio_device_ != 0) {
        SDL_CloseAudioDevice(audio_device_);
    }
    if (audio_ == Subsystem::Ready) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (video_ == Subsystem::Ready) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (console_coloured_) {
        write_stdout(kAnsiResetColours);
    }
}

// ---- detection -----------------------------------------------------------------

bool SdlBackend::ensure_video() {
    if (video_ == Subsystem::Untried) {
        SDL_SetHint(SDL_HINT_APP_NAME, title_.c_str());
        video_ = init_visible_video(display_failure_) ? Subsystem::Ready : Subsystem::Failed;
    }
    return video_ == Subsystem::Ready;
}

bool SdlBackend::display_available() { return ensure_video() && SDL_GetNumVideoDisplays() > 0; }

std::string SdlBackend::display_failure() {
    if (!ensure_video()) {
        return display_failure_;
    }
    return SDL_GetNumVideoDisplays() > 0 ? std::string() : named_displays() + "; the window system shows no screen";
}

int SdlBackend::mouse_count() { return display_available() ? 1 : 0; }

int SdlBackend::joystick_count() {
    // Counted and closed again: an open joystick subsystem would make SDL poll
    // for events instead of sleeping in wait().
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        return 0;
    }
    const int count = std::max(0, SDL_NumJoysticks());
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    return count;
}

// ---- graphics ------------------------------------------------------------------

void SdlBackend::show_fast_forward(int times) {
    fast_forward_ = times;
    if (window_ == nullptr) return;
    const std::string shown = times > 1 ? title_ + " - fast forward x" + std::to_string(times) : title_;
    SDL_SetWindowTitle(window_, shown.c_str());
}

bool SdlBackend::open_graphics() {
    if (window_ != nullptr) {
        return true;
    }
    if (!display_available()) {
        return false;
    }
    // Made as large as the display from the start: without a window manager
    // to grant the full-screen state, the window would otherwise keep a
    // smaller size while SDL lays the picture out for the whole display.
    SDL_Rect display{0, 0, kPictureWidth, kPictureHeight};
    SDL_GetDisplayBounds(0, &display);
    window_ = SDL_CreateWindow(title_.c_str(), display.x, display.y, display.w, display.h,
                               SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kPictureWidth, kPictureHeight);
    show_window_icon(window_, icon_);
    show_fast_forward(fast_forward_);

    if (!choose_drawing_path()) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    have_frame_ = false;
    // A window destroyed from outside or a lost X connection ends the
    // program the orderly way instead of through Xlib's exit(1).
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::string_view(driver) == "x11") {
        install_x11_guard(display_lost_handler_);
    }
    return true;
}

bool SdlBackend::choose_drawing_path() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // A graphics card scales the picture. Without one (no accelerated
    // renderer, or OpenGL drawn by the processor) the frame is scaled here into
    // the window's own pixels, which X11 takes through shared memory; a window
    // system without such pixels gets whatever renderer SDL has.
    if (use_renderer(SDL_RENDERER_ACCELERATED) && !is_software_rasteriser(current_gl_renderer())) {
        return true;
    }
    drop_renderer();
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_GetWindowSurface(window_) != nullptr) {
        return true;
    }
    return use_renderer(0);
}

bool SdlBackend::use_renderer(std::uint32_t flags) {
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (renderer_ == nullptr || !create_texture()) {
        drop_renderer();
        return false;
    }
    return true;
}

void SdlBackend::drop_renderer() {
    if (enlarged_ != nullptr) {
        SDL_DestroyTexture(enlarged_);
        enlarged_ = nullptr;
        enlarged_scale_ = 0;
    }
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
}

bool SdlBackend::create_texture() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kPictureWidth,
                                 kPictureHeight);
    return texture_ != nullptr;
}

void SdlBackend::close_graphics() {
    if (window_ == nullptr) {
        return;
    }
    if (connection_lost()) {
        // Nothing can be asked of a dead connection: the window is only forgotten.
        staging_ = nullptr;
        texture_ = nullptr;
        enlarged_ = nullptr;
        enlarged_scale_ = 0;
        renderer_ = nullptr;
        window_ = nullptr;
        have_frame_ = false;
        drawn_surface_ = nullptr;
        return;
    }
    SDL_StopTextInput();
    SDL_ShowCursor(SDL_ENABLE);
    if (staging_ != nullptr) {
        SDL_FreeSurface(staging_);
        staging_ = nullptr;
    }
    drop_renderer();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    have_frame_ = false;
    drawn_surface_ = nullptr;
}

void SdlBackend::toggle_fullscreen() {
    if (window_ == nullptr) {
        return;
    }
    if (is_fullscreen()) {
        SDL_SetWindowFullscreen(window_, 0);
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        SDL_Rect usable{0, 0, kPictureWidth, kPictureHeight};
        SDL_GetDisplayUsableBounds(display, &usable);
        const WindowSize windowed = windowed_size_for(usable.w, usable.h);
        SDL_SetWindowSize(window_, windowed.width, windowed.height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    } else {
        // As at the start, the window is first made as large as the display:
        // without a window manager to grant the full-screen state it would
        // keep its windowed size while SDL takes it for the whole display,
        // and the picture would be laid out for a window it is not.
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        SDL_Rect bounds{0, 0, kPictureWidth, kPictureHeight};
        SDL_GetDisplayBounds(display, &bounds);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    pointer_unsure_ = true;
    draw_last_frame();
}

void SdlBackend::toggle_exact_pixels() {
    exact_pixels_ = !exact_pixels_;
    pointer_unsure_ = true;
    draw_last_frame();
}

kit::PictureFit SdlBackend::window_fit(int width, int height) const {
    return kit::picture_fit_for(width, height, picture_look_for(is_fullscreen(), exact_pixels_));
}

SDL_Texture* SdlBackend::enlarged_texture(int whole_scale) {
    if (enlarged_ != nullptr && enlarged_scale_ == whole_scale) {
        return enlarged_;
    }
    if (enlarged_ != nullptr) {
        SDL_DestroyTexture(enlarged_);
    }
    enlarged_scale_ = whole_scale;
    enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  kPictureWidth * whole_scale, kPictureHeight * whole_scale);
    if (enlarged_ != nullptr) {
        SDL_SetTextureScaleMode(enlarged_, SDL_ScaleModeLinear);
    }
    return enlarged_;
}

bool SdlBackend::is_fullscreen() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::present(std::span<const std::uint8_t> frame) {
    if (window_ == nullptr || frame.size() < kFrameBytes) {
        return;
    }
    // Only the rows that changed are drawn again, and an unchanged picture not
    // at all: an idle screen then costs a comparison per frame, and a moving
    // pointer or walker a few narrow bands instead of the whole window.
    ChangedBands changed;
    changed.bands[0] = {0, kPictureHeight};
    changed.count = 1;
    if (have_frame_) {
        changed = changed_bands(last_frame_, frame);
        if (changed.count == 0) {
            return;
        }
    }
    std::copy_n(frame.begin(), kFrameBytes, last_frame_.begin());
    have_frame_ = true;
    if (renderer_ != nullptr) {
        draw_rows({0, kPictureHeight});  // the texture is filled whole
        return;
    }
    for (std::size_t i = 0; i < changed.count; ++i) {
        draw_rows(changed.bands[i]);
    }
}

void SdlBackend::draw_last_frame() { draw_rows({0, kPictureHeight}, true); }

void SdlBackend::draw_rows(RowRange rows, bool whole_window) {
    if (window_ == nullptr || !have_frame_) {
        return;
    }
    if (renderer_ != nullptr) {
        draw_with_renderer();
    } else {
        draw_into_window_surface(rows, whole_window);
    }
}

void SdlBackend::draw_with_renderer() {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) {
        return;
    }
    convert_frame_to_argb(last_frame_, static_cast<std::uint32_t*>(pixels),
                          pitch / static_cast<int>(sizeof(std::uint32_t)));
    SDL_UnlockTexture(texture_);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const kit::PictureFit fit = window_fit(width, height);
    const SDL_Rect shown{fit.x, fit.y, fit.width, fit.height};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Sharp when fitted: enlarged by a whole number without smoothing, then
    // smoothed down to the fitted size (where the card can draw into a texture).
    SDL_Texture* enlarged =
        !fit.exact() && SDL_RenderTargetSupported(renderer_) == SDL_TRUE ? enlarged_texture(fit.whole_scale) : nullptr;
    if (enlarged != nullptr && SDL_SetRenderTarget(renderer_, enlarged) == 0) {
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, enlarged, nullptr, &shown);
    } else {
        SDL_RenderCopy(renderer_, texture_, nullptr, &shown);
    }
    SDL_RenderPresent(renderer_);
}

void SdlBackend::draw_into_window_surface(RowRange rows, bool whole_window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
        return;
    }
    // A new surface (after a resize) holds nothing yet: all of it is drawn.
    if (surface != drawn_surface_ || surface->w != drawn_width_ || surface->h != drawn_height_) {
        whole_window = true;
    }
    SDL_Surface* target = surface;
    if (!is_32bit_rgb(surface->format->format)) {
        if (staging_ == nullptr || staging_->w != surface->w || staging_->h != surface->h) {
            if (staging_ != nullptr) {
                SDL_FreeSurface(staging_);
            }
            staging_ = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (staging_ == nullptr) {
                return;
            }
            whole_window = true;
        }
        target = staging_;
    }
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
        return;
    }
    auto* pixels = static_cast<std::uint32_t*>(target->pixels);
    const int pitch = target->pitch / static_cast<int>(sizeof(std::uint32_t));
    SDL_Rect band{0, 0, target->w, target->h};
    const kit::PictureFit fit = window_fit(target->w, target->h);
    if (whole_window) {
        scale_frame_into(last_frame_, pixels, target->w, target->h, pitch, fit);
    } else {
        const RowRange drawn =
            scale_frame_rows_into(last_frame_, pixels, target->w, target->h, pitch, fit, rows.first, rows.end);
        band = {0, drawn.first, target->w, drawn.end - drawn.first};
    }
    if (SDL_MUSTLOCK(target)) {
        SDL_UnlockSurface(target);
    }
    if (band.h <= 0) {
        return;
    }
    if (target != surface) {
        SDL_Rect destination = band;
        SDL_BlitSurface(target, &band, surface, &destination);
    }
    SDL_UpdateWindowSurfaceRects(window_, &band, 1);
    drawn_surface_ = surface;
    drawn_width_ = surface->w;
    drawn_height_ = surface->h;
}

// ---- input -----------------------------------------------------------------------

void SdlBackend::set_pointer_position(int window_x, int window_y, KitEvent& event) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const PicturePoint point =
        picture_point_from_window(window_x, window_y, width, height, picture_look_for(is_fullscreen(), exact_pixels_));
    event.x = point.x;
    event.y = point.y;
}

// Where the pointer really is, asked of the window system, as a move: SDL's
// own idea of it is kept from the last motion, in the geometry of then.
bool SdlBackend::real_pointer_move(KitEvent& event) const {
    if (window_ == nullptr) {
        return false;
    }
    int screen_x = 0;
    int screen_y = 0;
    SDL_GetGlobalMouseState(&screen_x, &screen_y);
    int window_left = 0;
    int window_top = 0;
    SDL_GetWindowPosition(window_, &window_left, &window_top);
    // Window pixels in both drawing paths: the picture's layout maps them.
    const int window_x = screen_x - window_left;
    const int window_y = screen_y - window_top;
    event = KitEvent{};
    event.type = KitEvent::Type::MouseMove;
    set_pointer_position(window_x, window_y, event);
    return true;
}

bool SdlBackend::translate(const SDL_Event& sdl, KitEvent& event) {
    event = KitEvent{};
    switch (sdl.type) {
    case SDL_QUIT: event.type = KitEvent::Type::Quit; return true;
    case SDL_WINDOWEVENT:
        switch (sdl.window.event) {
        case SDL_WINDOWEVENT_CLOSE: event.type = KitEvent::Type::Quit; return true;
        case SDL_WINDOWEVENT_EXPOSED: draw_last_frame(); return false;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_RESTORED:
            // The picture moved under a still pointer: show it where it really is.
            draw_last_frame();
            pointer_unsure_ = true;
            return real_pointer_move(event);
        default: return false;
        }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The texture's contents (or the texture) may be gone: make it anew.
        if (renderer_ != nullptr) {
            create_texture();
            draw_last_frame();
        }
        return false;
    case SDL_MOUSEMOTION:
        if (window_ == nullptr) {
            return false;
        }
        event.type = KitEvent::Type::MouseMove;
        set_pointer_position(sdl.motion.x, sdl.motion.y, event);
        if (pointer_unsure_) {
            // SDL repeats its old position after a size change as a motion
            // of its own; only one that agrees with the window system's
            // answer shows that SDL has caught up.
            KitEvent real;
            if (real_pointer_move(real) && (real.x != event.x || real.y != event.y)) {
                event = real;
            } else {
                pointer_unsure_ = false;
            }
        }
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (window_ == nullptr || (sdl.button.button != SDL_BUTTON_LEFT && sdl.button.button != SDL_BUTTON_RIGHT)) {
            return false;
        }
        event.type = sdl.type == SDL_MOUSEBUTTONDOWN ? KitEvent::Type::MouseDown : KitEvent::Type::MouseUp;
        event.button = sdl.button.button == SDL_BUTTON_LEFT ? 0 : 1;
        if (pointer_unsure_) {
            KitEvent real;
            if (real_pointer_move(real)) {
                event.x = real.x;
                event.y = real.y;
            }
        } else {
            set_pointer_position(sdl.button.x, sdl.button.y, event);
        }
        return true;
    case SDL_MOUSEWHEEL:
        if (window_ == nullptr || sdl.wheel.y == 0) {
            return false;
        }
        event.type = KitEvent::Type::Wheel;
        event.wheel = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -sdl.wheel.y : sdl.wheel.y;
        return true;
    case SDL_KEYDOWN:
        if (is_fullscreen_toggle(sdl.key.keysym.sym, sdl.key.keysym.mod)) {
            if (sdl.key.repeat == 0) {
                toggle_fullscreen();
                return real_pointer_move(event);
            }
            return false;
        }
        if (is_exact_pixels_toggle(sdl.key.keysym.sym, sdl.key.keysym.mod)) {
            if (sdl.key.repeat == 0) {
                toggle_exact_pixels();
                return real_pointer_move(event);
            }
            return false;
        }
        event.type = KitEvent::Type::Key;
        event.key = key_text_for_press(sdl.key.keysym.sym, sdl.key.keysym.mod);
        return !event.key.empty();
    case SDL_TEXTINPUT:
        event.type = KitEvent::Type::Key;
        event.key = key_text_for_text_input(sdl.text.text);
        return !event.key.empty();
    default: return false;
    }
}

bool SdlBackend::next_event(KitEvent& event) {
    if (window_ != nullptr && take_window_gone()) {
        // The window system refused a request: the window was destroyed
        // from outside. The program ends as if the player had closed it.
        event = KitEvent{};
        event.type = KitEvent::Type::Quit;
        return true;
    }
    if (lookahead_) {
        event = std::move(*lookahead_);
        lookahead_.reset();
        return true;
    }
    if (video_ != Subsystem::Ready) {
        return false;
    }
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl) == 1) {
        if (translate(sdl, event)) {
            return true;
        }
    }
    return false;
}

void SdlBackend::wait(double seconds) {
    if (!(seconds > 0.0) || lookahead_) {
        return;
    }
    using Clock = std::chrono::steady_clock;
    const double capped_ms = std::min(seconds * 1000.0, kLongestWaitMs);
    if (video_ != Subsystem::Ready) {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(capped_ms));
        return;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                          std::chrono::duration<double, std::milli>(capped_ms));
    for (;;) {
        const double remaining_ms = std::chrono::duration<double, std::milli>(deadline - Clock::now()).count();
        if (remaining_ms <= 0.0) {
            return;
        }
        SDL_Event sdl;
        if (SDL_WaitEventTimeout(&sdl, static_cast<int>(std::ceil(remaining_ms))) != 1) {
            return;
        }
        // Events the kit does not see (a key release, an exposure) keep the wait going.
        KitEvent event;
        if (translate(sdl, event)) {
            lookahead_ = std::move(event);
            return;
        }
    }
}

// ---- time ----------------------------------------------------------------------------

double SdlBackend::monotonic_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

float SdlBackend::seconds_since_midnight() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t whole = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    if (localtime_r(&whole, &local) == nullptr) {
        return 0.0f;
    }
    const double fraction = std::clamp(
        std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(whole)).count(), 0.0, 0.999);
    const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
    // A leap second would run past midnight; keep the clock inside its day.
    return static_cast<float>(std::min(seconds, kSecondsPerDay - 0.001));
}

// ---- speaker ---------------------------------------------------------------------------

bool SdlBackend::ensure_audio() {
    if (audio_ == Subsystem::Untried) {
        SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, title_.c_str());
        SDL_AudioSpec wanted{};
        wanted.freq = kToneSampleRate;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 1;
        wanted.samples = kAudioBufferSamples;
        audio_device_ = open_sound_output(wanted);
        audio_ = audio_device_ != 0 ? Subsystem::Ready : Subsystem::Failed;
        if (audio_device_ != 0) {
            SDL_PauseAudioDevice(audio_device_, 0);
        }
    }
    return audio_device_ != 0;
}

void SdlBackend::queue_tones(std::span<const KitTone> tones) {
    if (tones.empty() || !ensure_audio()) {
        return;
    }
    constexpr auto max_bytes = static_cast<std::uint32_t>(kMaxQueuedSeconds * kToneSampleRate * sizeof(std::int16_t));
    SquareWaveSynth synth(tones, kToneSampleRate);
    std::array<std::int16_t, kSynthChunkSamples> chunk{};
    while (SDL_GetQueuedAudioSize(audio_device_) < max_bytes) {
        const std::size_t count = synth.render(chunk);
        if (count == 0 || SDL_QueueAudio(audio_device_, chunk.data(),
                                         static_cast<std::uint32_t>(count * sizeof(std::int16_t))) != 0) {
            return;
        }
    }
}

void SdlBackend::play_music(std::string_view /*music: the notes are already parsed*/, std::span<const KitTone> tones) {
    queue_tones(tones);
}

void SdlBackend::bell() {
    const std::array<KitTone, 1> beep = {{{kBellFrequencyHz, kBellSeconds}}};
    queue_tones(beep);
}

// ---- console ---------------------------------------------------------------------------------

void SdlBackend::console_colour(int foreground, int background) {
    if (!stdout_is_terminal()) {
        return;
    }
    const std::string sequence = ansi_colour_sequence(foreground, background);
    if (!sequence.empty()) {
        write_stdout(sequence);
        console_coloured_ = true;
    }
}

void SdlBackend::console_clear() {
    if (stdout_is_terminal()) {
        write_stdout(kAnsiClearScreen);
    }
}

void SdlBackend::console_print_line(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void SdlBackend::console_print_error_line(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

bool SdlBackend::show_message_box(std::string_view title, std::string_view text) {
    // SDL shows it on its own connection to the window system, whether or not
    // its video is running, and returns once the player has closed it.
    const std::string title_text(title);
    const std::string body(text);
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title_text.c_str(), body.c_str(), nullptr) == 0;
}

bool SdlBackend::console_is_terminal() { return isatty(STDIN_FILENO) == 1; }

void SdlBackend::console_wait_key() {
    if (!console_is_terminal()) {
        return;
    }
    // One key press, not a line: the terminal leaves line mode and echo for
    // the read. Keys typed before the prompt do not count.
    termios saved{};
    const bool raw = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (raw) {
        termios single = saved;
        single.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        single.c_cc[VMIN] = 1;
        single.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &single);
        tcflush(STDIN_FILENO, TCIFLUSH);
    }
    // A signal (Ctrl+C) ends the wait as a key would.
    char byte = 0;
    [[maybe_unused]] const ssize_t got = read(STDIN_FILENO, &byte, 1);
    if (raw) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    }
}
