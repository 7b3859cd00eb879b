// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/soak/viewer_monkey.h"

#include <array>
#include <string_view>

#include "helpview/viewer_layout.h"
#include "kit/kit.h"

namespace {

using viewer_layout::Box;

// A button's place as polling sees it, edges included.
constexpr Box button_area(int index) {
    for (const viewer_layout::ButtonPlace& b : viewer_layout::kButtons) {
        if (b.index == index) return Box{b.x, b.y, b.x + b.width, b.y + b.height};
    }
    return Box{};
}

constexpr std::array<Box, 3> kTopicAreas = {{
    button_area(viewer_layout::kHistoryButton),
    button_area(viewer_layout::kCultureButton),
    button_area(viewer_layout::kGamePlayButton),
}};
constexpr Box kQuitArea = button_area(viewer_layout::kQuitButton);
constexpr Box kUpArea = button_area(viewer_layout::kUpButton);
constexpr Box kDownArea = button_area(viewer_layout::kDownButton);
constexpr viewer_layout::Frame kTrack = viewer_layout::kScrollTrack.frame;
constexpr Box kTrackArea{kTrack.x, kTrack.y, kTrack.x + kTrack.width, kTrack.y + kTrack.height};
constexpr Box kWholeScreen{0, 0, kScreenWidth - 1, kScreenHeight - 1};

constexpr std::array<std::string_view, 6> kTopicKeys = {"h", "e", "s", "H", "E", "S"};
constexpr std::array<std::string_view, 7> kArrowKeys = {kKeyUp, kKeyUp, kKeyUp, kKeyDown, kKeyDown, kKeyDown, kKeyDown};
// Keys that choose nothing: among them the letters of the arrows' extended
// codes, which must not scroll.
constexpr std::array<std::string_view, 10> kStrayKeys = {
    "P", "x", "a", "7", " ", "\t", kKeyEnter, kKeyLeft, kKeyRight, std::string_view{"\0G", 2},
};
constexpr std::array<std::string_view, 3> kQuitKeys = {"q", "Q", kKeyEscape};

// A short click, or a press held for a long stretch on the arrows: held
// down, they repeat about ten lines a second.
constexpr double kShortHoldMin = 0.02;
constexpr double kShortHoldMax = 0.3;
// Down is held longer than Up, so that the page reaches the end of the
// longest text (some seven hundred lines) now and then.
constexpr double kLongHoldMin = 1.0;
constexpr double kLongDownMax = 80.0;
constexpr double kLongUpMax = 25.0;
constexpr double kNoLongHold = 0.0;
// Before each scripted input the clock stops this far ahead of it.
constexpr double kQuietMargin = 0.2;

}  // namespace

void ViewerMonkey::keep_scripted(double horizon) {
    if (scripted_until_ < backend_.now()) scripted_until_ = backend_.now();
    while (scripted_until_ < backend_.now() + horizon) {
        // Bursts of quick input, then a quiet stretch.
        const double at = scripted_until_ + (uniform(0, 9) < 8 ? real(0.05, 0.6) : real(1.0, 8.0));
        scripted_until_ = script_action(at);
    }
}

void ViewerMonkey::skip_quiet(double step) {
    while (!busy_.empty() && busy_.front().to < backend_.now()) busy_.pop_front();
    if (busy_.empty() || busy_.front().from <= backend_.now()) return;
    const double gap = busy_.front().from - backend_.now() - kQuietMargin;
    if (gap > 0.0) backend_.advance(gap < step ? gap : step);
}

double ViewerMonkey::click(double at, const Box& area, double long_hold_max) {
    const int button = uniform(0, 3) == 0 ? 1 : 0;  // the right button chooses as the left one does
    if (button == 1) ++tally_.right_clicks;
    double hold = real(kShortHoldMin, kShortHoldMax);
    if (long_hold_max > kLongHoldMin && uniform(0, 4) < 2) {
        hold = real(kLongHoldMin, long_hold_max);
        ++tally_.long_holds;
    }
    backend_.click(at, uniform(area.x1, area.x2), uniform(area.y1, area.y2), button, hold);
    busy_.push_back(Busy{at, at + hold});
    return at + hold;
}

double ViewerMonkey::script_action(double at) {
    const int choice = uniform(0, 99);
    auto pick = [this](auto& table) {
        return table[static_cast<std::size_t>(uniform(0, static_cast<int>(table.size()) - 1))];
    };
    auto instant = [this, at](std::string_view key) {
        backend_.key(at, key);
        busy_.push_back(Busy{at, at});
        return at;
    };
    if (choice < 6) {
        ++tally_.topic_clicks;
        return click(at, pick(kTopicAreas), kNoLongHold);
    }
    if (choice < 26) {
        ++tally_.down_clicks;
        return click(at, kDownArea, kLongDownMax);
    }
    if (choice < 38) {
        ++tally_.up_clicks;
        return click(at, kUpArea, kLongUpMax);
    }
    if (choice < 42) {
        ++tally_.thumb_clicks;
        return click(at, kTrackArea, kNoLongHold);
    }
    if (choice < 58) {
        ++tally_.clicks;
        return click(at, kWholeScreen, kNoLongHold);
    }
    if (choice < 68) {
        ++tally_.moves;
        backend_.move_mouse(at, uniform(0, kScreenWidth - 1), uniform(0, kScreenHeight - 1));
        busy_.push_back(Busy{at, at});
        return at;
    }
    if (choice < 73) {
        ++tally_.topic_keys;
        return instant(pick(kTopicKeys));
    }
    if (choice < 90) {
        ++tally_.arrow_keys;
        return instant(pick(kArrowKeys));
    }
    if (choice < 99 || uniform(0, 1) == 0) {
        ++tally_.stray_keys;
        return instant(pick(kStrayKeys));
    }
    // Seldom, since it ends the run: the Quit button, or its keys.
    ++tally_.quits;
    if (uniform(0, 1) == 0) return click(at, kQuitArea, kNoLongHold);
    return instant(pick(kQuitKeys));
}
