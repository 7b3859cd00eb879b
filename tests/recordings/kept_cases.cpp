// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/recordings/kept_cases.h"

#include <array>
#include <string>

#include "colony/setting_orders.h"
#include "helpview/viewer_layout.h"
#include "kit/kit.h"
#include "screens/construction_table.h"
#include "screens/roster_table.h"
#include "screens/status_layout.h"

namespace {

constexpr int kMenuX = 50;
constexpr int kBuildY = 45, kWomenY = 75, kStatusY = 100, kAdviceY = 130;
constexpr int kStartingSpeed = 30;

// A hand that moves on in virtual seconds as it goes.
class Hand {
public:
    Hand(HeadlessBackend& backend, double at) : backend_(backend), at_(at) {}
    void click(int x, int y, double gap = 0.3) {
        backend_.move_mouse(at_ += gap, x, y);
        backend_.click(at_ += 0.05, x, y);
    }
    void control(status_layout::Control which, double gap = 0.3) {
        for (const status_layout::ControlArea& c : status_layout::kControls) {
            if (c.control == which) click((c.area.x1 + c.area.x2) / 2, (c.area.y1 + c.area.y2) / 2, gap);
        }
    }
    void key(std::string_view k, double gap = 0.15) { backend_.key(at_ += gap, k); }
    void wait(double seconds) { at_ += seconds; }
    void until(double at) { at_ = at; }
    double at() const { return at_; }
    // A key every second until `to`: the year's panel (or the game's end) closes on any key.
    void keys_through(double to, std::string_view k) {
        for (; at_ < to; at_ += 1.0) backend_.key(at_, k);
    }

    // Build's menu, `downs` entries down, confirmed, placed at (x, y).
    void build(int downs, int x, int y) {
        click(kMenuX, kBuildY);
        for (int i = 0; i < downs; ++i) key(construction::kNextKey);
        key(construction::kConfirmKey, 0.5);
        click(x, y, 1.0);
    }
    // The roster from the first woman down, one occupation key each, then closed.
    void roster(std::string_view keys, int skip = 0) {
        click(kMenuX, kWomenY);
        for (int i = 0; i < skip; ++i) key(roster::kDownKey);
        for (const char k : keys) {
            key(std::string_view(&k, 1));
            key(roster::kDownKey);
        }
        key(roster::kCloseKey, 0.5);
    }
    void fastest_weeks() {
        click(kMenuX, kStatusY);
        for (int s = kStartingSpeed; s < kFastestSpeed; ++s) control(status_layout::Control::SpeedUp, 0.15);
        control(status_layout::Control::Ok, 0.5);
    }

private:
    HeadlessBackend& backend_;
    double at_;
};

// The first week turns 31 seconds after the start (the week clock was set at
// the starting speed); at the fastest speed the others follow a second apart,
// so the year's panel comes some 82 seconds in.
constexpr double kFirstWeek = 31.0;
constexpr double kYearPanel = 82.0;

void save_the_game(Hand& hand) {
    hand.click(kMenuX, kStatusY);
    hand.control(status_layout::Control::Save);
    hand.control(status_layout::Control::Ok);
}

// The README's first minutes: a Well at once; ten Farmers, five Miners, five
// Foresters; the fastest weeks; the advice read; a House once the stocks pay,
// with five Laborers until it stands; the new year, Save, then Escape.
void first_year_played_well(HeadlessBackend& backend) {
    Hand hand(backend, 2.0);
    hand.build(1, 270, 110);
    hand.roster("11111111113333322222");
    hand.fastest_weeks();
    hand.until(kFirstWeek + 4.0);
    hand.click(kMenuX, kAdviceY);
    hand.key("x", 1.0);
    hand.until(kFirstWeek + 20.0);
    hand.build(2, 270, 150);
    hand.roster("88888", 15);
    hand.until(kYearPanel - 2.0);
    hand.keys_through(kYearPanel + 15.0, kKeyEnter);
    save_the_game(hand);
    hand.key(kKeyEscape, 2.0);
}

// Nobody grows food: twenty Miners at the fastest weeks, saved some weeks in,
// starve by the year's end.
void game_lost(HeadlessBackend& backend) {
    Hand hand(backend, 2.0);
    hand.roster("33333333333333333333");
    hand.fastest_weeks();
    hand.until(kFirstWeek + 10.0);
    save_the_game(hand);
    hand.until(kYearPanel - 2.0);
    hand.keys_through(kYearPanel + 15.0, "x");
    hand.key(kKeyEscape, 2.0);
}

// Five Farmers and five Foresters, saved some weeks in, changed (ten Miners,
// a slower birth rate), then loaded back ten weeks later, played on and saved
// again.
void load_in_the_middle(HeadlessBackend& backend) {
    Hand hand(backend, 2.0);
    hand.roster("1111122222");
    hand.fastest_weeks();
    hand.until(kFirstWeek + 5.0);
    save_the_game(hand);
    hand.wait(3.0);
    hand.roster("3333333333");
    hand.click(kMenuX, kStatusY);
    for (int i = 0; i < 3; ++i) hand.control(status_layout::Control::BirthRateDown, 0.15);
    hand.control(status_layout::Control::Ok);
    hand.until(kFirstWeek + 15.0);
    hand.click(kMenuX, kStatusY);
    hand.control(status_layout::Control::Load);
    hand.wait(8.0);
    save_the_game(hand);
    hand.key(kKeyEscape, 2.0);
}

// Five Farmers, then fast forward from the first seconds: a few weeks go by
// in as many seconds, saved, a recording short enough to watch whole.
void a_few_weeks_fast(HeadlessBackend& backend) {
    Hand hand(backend, 1.0);
    hand.roster("11111");
    hand.key("f");
    hand.wait(6.0);
    save_the_game(hand);
    hand.key(kKeyEscape);
}

const viewer_layout::ButtonPlace& viewer_button(int index) {
    for (const viewer_layout::ButtonPlace& button : viewer_layout::kButtons) {
        if (button.index == index) return button;
    }
    return viewer_layout::kButtons.front();
}

// Every topic read through to its end by the page key, back up by the arrow,
// then Quit.
void viewer_read_through(HeadlessBackend& backend) {
    Hand hand(backend, 1.0);
    for (const viewer_layout::Topic& topic : viewer_layout::kTopics) {
        hand.key(viewer_button(topic.button).hot_key, 0.5);
        for (int page = 0; page < 25; ++page) hand.key(kKeyPageDown, 0.2);
        const viewer_layout::ButtonPlace& up = viewer_button(viewer_layout::kUpButton);
        for (int line = 0; line < 3; ++line) hand.click(up.x + up.width / 2, up.y + up.height / 2, 0.3);
    }
    hand.key(kKeyEscape, 0.5);
}

constexpr std::array<KeptCase, 5> kCases = {{
    {"first_year_played_well", KeptProgram::Game, first_year_played_well},
    {"game_lost", KeptProgram::Game, game_lost},
    {"load_in_the_middle", KeptProgram::Game, load_in_the_middle},
    {"viewer_read_through", KeptProgram::Viewer, viewer_read_through},
    {"a_few_weeks_fast", KeptProgram::Game, a_few_weeks_fast},
}};

}  // namespace

std::span<const KeptCase> kept_cases() { return kCases; }
