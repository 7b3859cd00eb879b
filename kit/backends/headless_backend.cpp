// SPDX-License-Identifier: GPL-3.0-or-later
#include "kit/backends/headless_backend.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/kit.h"

namespace {

// Plays scripted input against a virtual clock and keeps what it is asked to do as counts and
// lists. The scripting calls build a KitEvent and pass it to schedule(), which keeps the script
// sorted by time, so next_event() need only look at the front entry. All of it hangs on now_:
// wait() and advance() move it, and event delivery, the wall clock and the times of presented
// frames are read from it.
constexpr double kSecondsPerDay = 86400.0;
constexpr std::size_t kFrameBytes = static_cast<std::size_t>(kScreenWidth) * kScreenHeight;
// Scripted times are sums of doubles; an event due "now" must not miss by a rounding step.
constexpr double kTimeSlack = 1e-9;

// Zero and negative times are refused so the clock cannot run backwards. An infinity or NaN would
// stay in now_ for good, since no later addition could bring it back to a number.
bool usable_seconds(double seconds) { return std::isfinite(seconds) && seconds > 0.0; }

KitEvent mouse_event(KitEvent::Type type, int x, int y, int button) {
    KitEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

}  // namespace

// The frame has its full size from the start, so frame_pixel() can index it before anything is
// presented.
HeadlessBackend::HeadlessBackend() : last_frame_(kFrameBytes, 0) {}

HeadlessBackend::~HeadlessBackend() { kit_forget_backend(*this); }

void HeadlessBackend::advance(double seconds) {
    if (usable_seconds(seconds)) now_ += seconds;
}

void HeadlessBackend::wait(double seconds) {
    if (!usable_seconds(seconds)) return;
    // As a real machine's wait ends when input arrives, this one ends at the
    // next scripted event; one already due ends it at once.
    double until = now_ + seconds;
    // At 1.0 s, wait(0.5) with an event at 1.2 ends at 1.2. With an event at 0.9 the max gives
    // 1.0, so an overdue event does not turn the clock back.
    if (!script_.empty() && script_.front().at < until) until = std::max(now_, script_.front().at);
    now_ = until;
}

// Only the offset is stored: setting 100 when now_ is 40 keeps 60, and ten seconds later the wall
// clock reads 60 + 50 = 110.
void HeadlessBackend::set_seconds_since_midnight(double seconds) { midnight_offset_ = seconds - now_; }

float HeadlessBackend::seconds_since_midnight() {
    double wall = std::fmod(midnight_offset_ + now_, kSecondsPerDay);
    // fmod keeps the sign of its first argument, so a sum of -10 stays -10 and becomes 86390 here.
    if (wall < 0.0) wall += kSecondsPerDay;
    return static_cast<float>(wall);
}

void HeadlessBackend::schedule(double at, KitEvent event) {
    Scripted entry{at, next_order_++, std::move(event)};
    // Keep the script sorted by time; an equal time goes after those already there.
    const auto place = std::upper_bound(script_.begin(), script_.end(), entry.at,
                                        [](double t, const Scripted& s) { return t < s.at; });
    script_.insert(place, std::move(entry));
}

void HeadlessBackend::move_mouse(double at, int x, int y) {
    schedule(at, mouse_event(KitEvent::Type::MouseMove, x, y, 0));
}

void HeadlessBackend::press_mouse(double at, int x, int y, int button) {
    schedule(at, mouse_event(KitEvent::Type::MouseDown, x, y, button));
}

void HeadlessBackend::release_mouse(double at, int x, int y, int button) {
    schedule(at, mouse_event(KitEvent::Type::MouseUp, x, y, button));
}

void HeadlessBackend::click(double at, int x, int y, int button, double hold) {
    press_mouse(at, x, y, button);
    // A negative hold counts as zero. The release still follows the press, because schedule() puts
    // equal times in the order of the calls.
    release_mouse(at + std::max(hold, 0.0), x, y, button);
}

void HeadlessBackend::key(double at, std::string_view key) {
    KitEvent e;
    e.type = KitEvent::Type::Key;
    e.key = std::string(key);
    schedule(at, std::move(e));
}

void HeadlessBackend::type(double at, std::string_view text) {
    // The view points at the loop's own character, which is enough because key() copies it into a
    // string before returning.
    for (char c : text) key(at, std::string_view(&c, 1));
}

void HeadlessBackend::turn_wheel(double at, int notches) {
    KitEvent e;
    e.type = KitEvent::Type::Wheel;
    e.wheel = notches;
    schedule(at, std::move(e));
}

void HeadlessBackend::quit(double at) {
    KitEvent e;
    e.type = KitEvent::Type::Quit;
    schedule(at, std::move(e));
}

bool HeadlessBackend::next_event(KitEvent& event) {
    if (script_.empty() || script_.front().at > now_ + kTimeSlack) return false;
    event = std::move(script_.front().event);
    script_.erase(script_.begin());
    return true;
}

bool HeadlessBackend::open_graphics() {
    ++open_graphics_calls_;
    graphics_open_ = open_graphics_result_;
    return graphics_open_;
}

void HeadlessBackend::close_graphics() {
    ++close_graphics_calls_;
    graphics_open_ = false;
}

void HeadlessBackend::present(std::span<const std::uint8_t> frame) {
    ++frames_presented_;
    present_times_.push_back(now_);
    // The observer runs before the copy below: the count and time already include this frame,
    // while last_frame() still holds the one before.
    if (present_observer_) present_observer_(now_, frame);
    // A short frame replaces only the leading pixels and leaves the rest from earlier; a long one
    // is cut.
    const std::size_t n = std::min(frame.size(), last_frame_.size());
    std::copy_n(frame.begin(), n, last_frame_.begin());
}

std::uint8_t HeadlessBackend::frame_pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
    return last_frame_[static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x)];
}

void HeadlessBackend::play_music(std::string_view music, std::span<const KitTone> tones) {
    music_.emplace_back(music);
    tones_.insert(tones_.end(), tones.begin(), tones.end());
}

void HeadlessBackend::console_colour(int foreground, int background) {
    console_foreground_ = foreground;
    console_background_ = background;
}

void HeadlessBackend::console_print_line(std::string_view line) {
    console_lines_.push_back(ConsoleLine{std::string(line), console_foreground_, console_background_});
}

bool HeadlessBackend::show_message_box(std::string_view title, std::string_view text) {
    if (!display_available_) return false;
    message_boxes_.push_back(MessageBox{std::string(title), std::string(text)});
    return true;
}
