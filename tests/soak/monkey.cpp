// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/soak/monkey.h"

#include <array>
#include <string_view>

#include "kit/kit.h"

namespace {

struct Area {
    int x1, y1, x2, y2;
};

// Where the game's controls are, so that random clicks often hit one: the
// menu buttons, the status screen's buttons, the roster window, the middle of
// the screen where the menus and panels open.
constexpr std::array<Area, 5> kMenuButtons = {{
    {10, 33, 89, 60},
    {10, 61, 89, 88},
    {10, 89, 89, 116},
    {10, 117, 89, 144},
    {10, 145, 89, 172},
}};
// The controls that close a screen without a key: the roster's Close, the
// construction menu's OK and Cancel, the status screen's OK. On the map they
// are harmless clicks on the land. Only Close or Escape leave the roster, so
// its Close comes up most.
constexpr std::array<Area, 6> kClosers = {{
    {479, 101, 507, 129},
    {479, 101, 507, 129},
    {479, 101, 507, 129},
    {230, 357, 310, 385},
    {330, 357, 410, 385},
    {380, 342, 460, 369},
}};
constexpr std::array<Area, 4> kHotAreas = {{
    {125, 95, 165, 260},   // increase and decrease buttons
    {375, 280, 465, 372},  // Load, Save, OK
    {240, 100, 639, 479},  // the roster window and its buttons
    {100, 80, 540, 420},   // panels and the construction menu
}};

constexpr std::array<std::string_view, 18> kKeys = {
    "1",    "2",      "3",      "4",       "5",       "6",       "7", "8", "9",
    kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyEnter, kKeyEnter, "a", " ", "q",
};

}  // namespace

void Monkey::keep_scripted(double horizon) {
    while (!times_.empty() && times_.front() <= backend_.now()) times_.pop_front();
    if (scripted_until_ < backend_.now()) scripted_until_ = backend_.now();
    while (scripted_until_ < backend_.now() + horizon) {
        // Bursts of quick input, then a quiet stretch for the map.
        scripted_until_ += uniform(0, 9) < 7 ? real(0.05, 0.6) : real(1.0, 8.0);
        script_action(scripted_until_);
    }
}

void Monkey::skip_quiet(double step) {
    while (!times_.empty() && times_.front() <= backend_.now()) times_.pop_front();
    if (times_.empty()) return;
    const double gap = times_.front() - backend_.now() - 0.2;
    if (gap > 0.0) backend_.advance(gap < step ? gap : step);
}

void Monkey::forget_script() {
    backend_.clear_script();
    times_.clear();
    scripted_until_ = backend_.now();
}

void Monkey::script_action(double at) {
    const int choice = uniform(0, 999) / 10;
    auto point_in = [this](const Area& area, int& x, int& y) {
        x = uniform(area.x1, area.x2);
        y = uniform(area.y1, area.y2);
    };
    int x = 0;
    int y = 0;
    if (choice < 8) {
        // Mostly the four screens; Quit seldom, since it ends the game.
        const int button = uniform(0, 400) == 0 ? 4 : uniform(0, 3);
        point_in(kMenuButtons[static_cast<std::size_t>(button)], x, y);
        ++tally_.menu_clicks[button];
        backend_.click(at, x, y, 0, real(0.02, 0.3));
    } else if (choice < 20) {
        point_in(kClosers[static_cast<std::size_t>(uniform(0, 5))], x, y);
        ++tally_.clicks;
        backend_.click(at, x, y, 0, real(0.02, 0.3));
    } else if (choice < 44) {
        if (uniform(0, 2) == 0) {
            x = uniform(0, kScreenWidth - 1);
            y = uniform(0, kScreenHeight - 1);
        } else {
            point_in(kHotAreas[static_cast<std::size_t>(uniform(0, 3))], x, y);
        }
        ++tally_.clicks;
        backend_.click(at, x, y, 0, real(0.02, 0.3));
    } else if (choice < 52) {
        ++tally_.right_clicks;
        backend_.click(at, uniform(100, 639), uniform(0, 459), 1, real(0.02, 0.2));
    } else if (choice < 64) {
        ++tally_.moves;
        backend_.move_mouse(at, uniform(0, kScreenWidth - 1), uniform(0, kScreenHeight - 1));
    } else if (choice < 65 && uniform(0, 49) == 0) {
        // Escape closes every screen, and ends the game when it reaches the map.
        ++tally_.escapes;
        backend_.key(at, kKeyEscape);
    } else {
        ++tally_.keys;
        backend_.key(at, kKeys[static_cast<std::size_t>(uniform(0, static_cast<int>(kKeys.size()) - 1))]);
    }
    // A click is two events: the release may come after the next action's time.
    times_.push_back(at);
}
