// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "files/file_reading.h"
#include "files/saved_game_name.h"
#include "kit/frame.h"
#include "kit/picture_fit.h"
#include "kit/sdl/tone_synth.h"
#include "kit/vga_palette.h"
#include "kit/web/dom_keys.h"
#include "kit/web/page_calls.h"

using namespace kit_web;
using kit::kFitPictureHeight;
using kit::kFitPictureWidth;

// ---- helpers ---------------------------------------------------------------------------

namespace {

constexpr int kPictureWidth = kFitPictureWidth;
constexpr int kPictureHeight = kFitPictureHeight;
constexpr std::size_t kFramePixels = static_cast<std::size_t>(kPictureWidth) * kPictureHeight;
constexpr char kCanvas[] = "#screen";
// The saved game's lasting folder, an IndexedDB file system the page mounts.
constexpr char kSavesFolder[] = "/saves/";
// Changed rows this close together go to the canvas as one rectangle.
constexpr int kBandGapRows = 8;
// Input the program does not take in time is dropped beyond this many events.
constexpr std::size_t kMaxQueuedEvents = 512;
// Music queued faster than it plays is dropped beyond this much, as on the desktop.
constexpr double kMaxQueuedSeconds = 10.0;
constexpr double kSecondsPerDay = 86400.0;

// Palette index to the canvas's pixel bytes R, G, B, A (little-endian words).
constexpr std::array<std::uint32_t, 256> make_rgba_palette() {
    std::array<std::uint32_t, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        const VgaColour c = kVgaPalette[i];
        table[i] = 0xFF000000u | (std::uint32_t{dac_to_8bit(c.b)} << 16) | (std::uint32_t{dac_to_8bit(c.g)} << 8) |
                   std::uint32_t{dac_to_8bit(c.r)};
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kRgbaPalette = make_rgba_palette();

// The backend the page's measuring entry point presents through.
WebBackend* measured_backend = nullptr;

// Whether two rows of the picture are equal, eight bytes at a time: the
// browser's C library compares byte by byte, and every frame compares them all.
bool same_row(const std::uint8_t* a, const std::uint8_t* b) {
    static_assert(kPictureWidth % sizeof(std::uint64_t) == 0);
    for (std::size_t i = 0; i < kPictureWidth; i += sizeof(std::uint64_t)) {
        std::uint64_t x = 0;
        std::uint64_t y = 0;
        std::memcpy(&x, a + i, sizeof x);
        std::memcpy(&y, b + i, sizeof y);
        if (x != y) return false;
    }
    return true;
}

WebBackend& backend_of(void* user_data) { return *static_cast<WebBackend*>(user_data); }

void set_pointer(const EmscriptenMouseEvent& mouse, KitEvent& event) {
    std::array<double, 4> box{};
    page_canvas_box(box.data());
    const kit::FitPoint point = kit::picture_point_in_box(
        static_cast<double>(mouse.clientX), static_cast<double>(mouse.clientY), box[0], box[1], box[2], box[3]);
    event.x = point.x;
    event.y = point.y;
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* mouse, void* user_data) {
    WebBackend& backend = backend_of(user_data);
    if (!backend.graphics_open()) {
        return EM_FALSE;
    }
    KitEvent event;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        event.type = KitEvent::Type::MouseMove;
    } else {
        // Left and right only: DOM buttons 0 and 2.
        if (mouse->button != 0 && mouse->button != 2) {
            return EM_FALSE;
        }
        event.type = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? KitEvent::Type::MouseDown : KitEvent::Type::MouseUp;
        event.button = mouse->button == 0 ? 0 : 1;
    }
    set_pointer(*mouse, event);
    backend.queue(event);
    return type == EMSCRIPTEN_EVENT_MOUSEMOVE ? EM_FALSE : EM_TRUE;
}

EM_BOOL on_key(int /*type*/, const EmscriptenKeyboardEvent* key, void* user_data) {
    WebBackend& backend = backend_of(user_data);
    const DomKey dom{key->key, key->ctrlKey != 0, key->altKey != 0, key->metaKey != 0};
    if (is_fullscreen_toggle(dom)) {
        if (key->repeat == 0) {
            page_toggle_fullscreen();
        }
        return EM_TRUE;
    }
    if (is_exact_pixels_toggle(dom)) {
        if (key->repeat == 0) {
            page_toggle_exact_pixels();
        }
        return EM_TRUE;
    }
    // Keys meant for the page's own links and buttons stay theirs.
    if (!backend.graphics_open() || page_keys_for_game() == 0) {
        return EM_FALSE;
    }
    KitEvent event;
    event.type = KitEvent::Type::Key;
    event.key = key_text_for_dom_key(dom);
    if (event.key.empty()) {
        return EM_FALSE;  // the browser's own keys stay the browser's
    }
    backend.queue(event);
    return EM_TRUE;
}

EM_BOOL on_pointer_crossing(int type, const EmscriptenMouseEvent* /*mouse*/, void* user_data) {
    backend_of(user_data).pointer_outside(type == EMSCRIPTEN_EVENT_MOUSELEAVE);
    return EM_FALSE;
}

EM_BOOL on_wheel(int /*type*/, const EmscriptenWheelEvent* wheel, void* user_data) {
    WebBackend& backend = backend_of(user_data);
    const int notches = wheel_notches(wheel->deltaY);
    if (!backend.graphics_open() || notches == 0) {
        return EM_FALSE;
    }
    KitEvent event;
    event.type = KitEvent::Type::Wheel;
    set_pointer(wheel->mouse, event);
    event.wheel = notches;
    backend.queue(event);
    return EM_TRUE;
}

EM_BOOL on_resize(int /*type*/, const EmscriptenUiEvent* /*ui*/, void* user_data) {
    backend_of(user_data).lay_out_canvas();
    return EM_FALSE;
}

EM_BOOL on_fullscreen(int /*type*/, const EmscriptenFullscreenChangeEvent* /*change*/, void* user_data) {
    backend_of(user_data).lay_out_canvas();
    return EM_FALSE;
}

bool write_whole(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

}  // namespace

WebBackend::WebBackend(std::string again_label, std::string saved_game)
    : again_label_(std::move(again_label)),
      last_frame_(kFramePixels, 0),
      rgba_(kFramePixels, kRgbaPalette[0]),
      start_ms_(emscripten_get_now()) {
    // The browser's C library starts with a umask of 0777, under which every
    // file the programs write (working files, the saved game) could not be
    // read back: the usual 022 instead.
    ::umask(022);
    page_mount_saves(saved_game.c_str());
    measured_backend = this;
}

WebBackend::~WebBackend() {
    if (callbacks_set_) {
        emscripten_html5_remove_all_event_listeners();
    }
    if (measured_backend == this) {
        measured_backend = nullptr;
    }
}

// ---- detection ---------------------------------------------------------------------------

bool WebBackend::display_available() { return page_has_canvas() != 0; }
int WebBackend::mouse_count() { return display_available() ? 1 : 0; }
int WebBackend::joystick_count() { return 0; }

// ---- graphics ----------------------------------------------------------------------------

bool WebBackend::open_graphics() {
    if (open_) {
        return true;
    }
    if (!display_available()) {
        return false;
    }
    if (!callbacks_set_) {
        emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, on_mouse);
        emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, on_mouse);
        // A release outside the canvas still ends a press begun on it.
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, on_mouse);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, on_key);
        emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, on_wheel);
        emscripten_set_mouseleave_callback(kCanvas, this, EM_FALSE, on_pointer_crossing);
        emscripten_set_mouseenter_callback(kCanvas, this, EM_FALSE, on_pointer_crossing);
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, on_resize);
        emscripten_set_fullscreenchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_FALSE, on_fullscreen);
        callbacks_set_ = true;
    }
    page_open_picture();
    lay_out_canvas();
    open_ = true;
    have_frame_ = false;
    return true;
}

void WebBackend::close_graphics() {
    // The last picture stays on the canvas; the page dims it at the end.
    if (open_) {
        page_close_picture();
    }
    open_ = false;
    events_.clear();
}

void WebBackend::lay_out_canvas() {
    std::array<double, 4> stage{};
    page_stage_size(stage.data());
    const double ratio = stage[2] > 0.0 && std::isfinite(stage[2]) ? stage[2] : 1.0;
    // In the screen's own pixels; a hair of slack, so that 1280 CSS pixels at
    // a ratio of 1.5 are 1920 of them, not 1919.
    const auto screen_pixels = [ratio](double css) {
        return std::isfinite(css) ? static_cast<int>(std::clamp(std::floor(css * ratio + 1e-6), 1.0, 1e6)) : 1;
    };
    const kit::PictureLook look = stage[3] != 0.0 ? kit::PictureLook::ExactPixels : kit::PictureLook::Fitted;
    const kit::PictureFit fit = kit::picture_fit_for(screen_pixels(stage[0]), screen_pixels(stage[1]), look);
    page_size_canvas(fit.width / ratio, fit.height / ratio, fit.whole_scale, fit.exact() ? 1 : 0);
}

void WebBackend::pointer_outside(bool outside) {
    if (outside == pointer_outside_ || !open_) {
        return;
    }
    pointer_outside_ = outside;
    std::array<std::uint8_t, kKitFrameBytes> frame{};
    kit_compose_frame(frame);
    present(frame);
}

void WebBackend::present(std::span<const std::uint8_t> given) {
    if (!open_ || given.size() < kFramePixels) {
        return;
    }
    std::array<std::uint8_t, kKitFrameBytes> bare{};
    std::span<const std::uint8_t> frame = given;
    if (pointer_outside_) {
        kit_compose_frame_without_pointer(bare);
        frame = bare;
    }
    // Only what changed goes to the canvas, as a few rectangles (the pointer,
    // the walker, each wanderer), and an unchanged picture not at all: the
    // browser then repaints little, and an idle page costs a comparison.
    const std::uint8_t* source = frame.data();
    const auto row_at = [](int row) { return static_cast<std::size_t>(row) * kPictureWidth; };
    const auto changed_columns = [&](int row, int& left, int& right) {
        const std::size_t at = row_at(row);
        if (same_row(source + at, last_frame_.data() + at)) return false;
        int l = 0;
        while (l < kPictureWidth && source[at + l] == last_frame_[at + l]) ++l;
        if (l == kPictureWidth) return false;
        int r = kPictureWidth;
        while (source[at + r - 1] == last_frame_[at + r - 1]) --r;
        left = std::min(left, l);
        right = std::max(right, r);
        return true;
    };
    int row = 0;
    while (row < kPictureHeight) {
        int left = kPictureWidth;
        int right = 0;
        if (have_frame_ && !changed_columns(row, left, right)) {
            ++row;
            continue;
        }
        // A band of changed rows, gaps of a few unchanged rows included.
        const int top = row;
        int bottom = row + 1;
        if (!have_frame_) {
            left = 0;
            right = kPictureWidth;
            bottom = kPictureHeight;
        } else {
            for (int next = bottom; next < kPictureHeight && next < bottom + kBandGapRows; ++next) {
                if (changed_columns(next, left, right)) bottom = next + 1;
            }
        }
        convert_rect(source, left, top, right, bottom);
        page_put_rect(rgba_.data(), left, top, right - left, bottom - top);
        row = bottom;
    }
    have_frame_ = true;
}

void WebBackend::convert_rect(const std::uint8_t* source, int left, int top, int right, int bottom) {
    // Unaliased pointers, the copy kept apart: byte stores in the same loop
    // would make the compiler reload everything after every pixel.
    const std::uint8_t* __restrict from = source;
    std::uint32_t* __restrict target = rgba_.data();
    const std::uint32_t* __restrict palette = kRgbaPalette.data();
    const auto width = static_cast<std::size_t>(right - left);
    for (int y = top; y < bottom; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * kPictureWidth + static_cast<std::size_t>(left);
        std::memcpy(last_frame_.data() + at, from + at, width);
        for (std::size_t i = at; i < at + width; ++i) {
            target[i] = palette[from[i]];
        }
    }
}

// ---- input -------------------------------------------------------------------------------

void WebBackend::queue(const KitEvent& event) {
    if (events_.size() < kMaxQueuedEvents) {
        events_.push_back(event);
    }
    page_wake();
}

bool WebBackend::next_event(KitEvent& event) {
    if (events_.empty()) {
        return false;
    }
    event = std::move(events_.front());
    events_.pop_front();
    return true;
}

void WebBackend::wait(double seconds) {
    if (!(seconds > 0.0)) {
        return;
    }
    // The page's events arrive while the program sleeps; the first one ends the wait.
    if (events_.empty()) {
        page_sleep(std::min(seconds, kSecondsPerDay) * 1000.0);
    }
}

// ---- time --------------------------------------------------------------------------------

double WebBackend::monotonic_seconds() { return (emscripten_get_now() - start_ms_) / 1000.0; }

float WebBackend::seconds_since_midnight() {
    return static_cast<float>(std::clamp(page_local_seconds(), 0.0, kSecondsPerDay - 0.001));
}

// ---- speaker -----------------------------------------------------------------------------

bool WebBackend::sound_available() { return page_can_sound() != 0; }

void WebBackend::queue_tones(std::span<const KitTone> tones) {
    if (tones.empty() || page_sound_queued() >= kMaxQueuedSeconds) {
        return;
    }
    // The same square waves as the desktop's, made here and handed over whole.
    kit_sdl::SquareWaveSynth synth(tones, kit_sdl::kToneSampleRate);
    const std::size_t longest = static_cast<std::size_t>(kMaxQueuedSeconds * kit_sdl::kToneSampleRate);
    std::vector<std::int16_t> samples(std::min(synth.total_samples(), longest));
    const std::size_t count = synth.render(samples);
    page_play_samples(samples.data(), static_cast<int>(count), kit_sdl::kToneSampleRate);
}

void WebBackend::play_music(std::string_view /*music: the notes are already parsed*/, std::span<const KitTone> tones) {
    queue_tones(tones);
}

void WebBackend::bell() {
    const std::array<KitTone, 1> beep = {{{kit_sdl::kBellFrequencyHz, kit_sdl::kBellSeconds}}};
    queue_tones(beep);
}

// ---- the saved game ----------------------------------------------------------------------

void WebBackend::saved_file_written(std::string_view name) {
    const std::string file(name);
    const FileRead written = read_regular_file(file, kMaxSavedGameBytes);
    if (!written.ok()) {
        return;
    }
    // Kept only once the browser has it: otherwise a reload would lose the weeks without asking.
    if (!write_whole(kSavesFolder + file, written.bytes) || page_sync_saves(0) == 0) {
        console_print_error_line("The saved game could not be kept in this browser.");
        return;
    }
    page_set_unsaved(0);
}

void WebBackend::mark(std::string_view /*note: a week has passed*/) { page_set_unsaved(1); }

bool WebBackend::check_saved_game(const std::string& path, std::string& why) const {
    if (!check_saved_game_) {
        why = "this page cannot read saved games";
        return false;
    }
    return check_saved_game_(path, why);
}

void WebBackend::saved_file_wanted(std::string_view name) {
    const std::string file(name);
    page_sync_saves(1);
    const FileRead kept = read_regular_file(kSavesFolder + file, kMaxSavedGameBytes);
    // No lasting copy (or none the game could load): no file either, so the
    // game finds none, as on a fresh desktop.
    if (!kept.ok()) {
        std::remove(file.c_str());
        page_note("No game has been saved in this browser yet.");
        return;
    }
    write_whole(file, kept.bytes);
    std::string why;
    if (check_saved_game(file, why)) {
        page_set_unsaved(0);  // the colony is the saved one again
    } else {
        page_note(("The saved game in this browser cannot be loaded: " + why + ".").c_str());
    }
}

// ---- console -----------------------------------------------------------------------------

void WebBackend::console_colour(int /*foreground*/, int /*background*/) {}
void WebBackend::console_clear() { page_console_clear(); }

void WebBackend::console_print_line(std::string_view line) {
    const std::string text(line);
    page_console_line(text.c_str());
}

void WebBackend::console_print_error_line(std::string_view line) { console_print_line(line); }

void WebBackend::show_fast_forward(int times) { page_fast_forward(times); }

// Nobody types at the page's text: the program does not wait for a key there.
bool WebBackend::console_is_terminal() { return false; }
void WebBackend::console_wait_key() {}

void WebBackend::show_ended() {
    page_set_unsaved(0);  // Quit and Escape end the run unsaved, as on the desktop
    close_graphics();
    page_ended(again_label_.c_str());
}

float WebBackend::measure_frames(int count) {
    std::array<std::uint8_t, kKitFrameBytes> frame{};
    const double start = emscripten_get_now();
    for (int i = 0; i < count; ++i) {
        kit_compose_frame(frame);
        have_frame_ = false;  // every frame drawn whole, as after a change of the whole picture
        present(frame);
    }
    return static_cast<float>((emscripten_get_now() - start) / std::max(count, 1));
}

// For measuring from the page's console or a test: milliseconds per frame
// composed and presented whole, 0 while no picture is open.
extern "C" EMSCRIPTEN_KEEPALIVE float ostmere_measure_frames(int count) {
    return measured_backend != nullptr && measured_backend->graphics_open() ? measured_backend->measure_frames(count)
                                                                            : 0.0f;
}

// For the page's "Open a saved game...": whether the file the page put at
// /tmp/chosen.sav is one the game can load (1), else 0 and the reason told
// to the page first.
extern "C" EMSCRIPTEN_KEEPALIVE int ostmere_check_chosen_save() {
    if (measured_backend == nullptr) {
        return 0;
    }
    std::string why;
    if (measured_backend->check_saved_game("/tmp/chosen.sav", why)) {
        return 1;
    }
    page_save_refused(why.c_str());
    return 0;
}
