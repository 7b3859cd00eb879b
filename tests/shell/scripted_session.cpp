// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/shell/scripted_session.h"

#include <string>
#include <string_view>

#include "colony/setting_orders.h"
#include "kit/kit.h"
#include "screens/construction_table.h"
#include "screens/roster_table.h"
#include "screens/status_layout.h"

namespace {

// One x serves all three buttons; each y lies inside its 28-pixel-high menu face, such as 45 in 33
// to 60.
constexpr int kMenuX = 50;
constexpr int kBuildY = 45;
constexpr int kWomenY = 75;
constexpr int kStatusY = 100;

// A control absent from the table gives an empty area, whose centre is (0, 0).
ClickArea control_area(status_layout::Control control) {
    for (const status_layout::ControlArea& c : status_layout::kControls) {
        if (c.control == control) return c.area;
    }
    return {};
}

}  // namespace

void script_session(HeadlessBackend& backend) {
    double at = 2.0;
    // The gap is added before the event is queued, so the order of calls is the order in virtual
    // time.
    const auto click = [&](int x, int y, double gap = 0.3) { backend.click(at += gap, x, y); };
    const auto click_in = [&](ClickArea a, double gap = 0.3) { click((a.x1 + a.x2) / 2, (a.y1 + a.y2) / 2, gap); };
    const auto key = [&](std::string_view k) { backend.key(at += 0.15, k); };
    // A Well beside the Tree of Unity.
    click(kMenuX, kBuildY);
    key(construction::kNextKey);
    key(construction::kConfirmKey);
    // The middle of tile column 16, row 13: tiles are 20 pixels wide and count from 1, giving
    // (310, 250).
    backend.move_mouse(at += 0.3, 20 * 16 - 10, 20 * 13 - 10);
    click(20 * 16 - 10, 20 * 13 - 10);
    // Miners and Foresters.
    at += 1.0;
    click(kMenuX, kWomenY);
    for (const char k : std::string("3333322222")) {
        key(std::string_view(&k, 1));
        key(roster::kDownKey);
    }
    key(roster::kCloseKey);
    // The fastest weeks, and Save.
    at += 1.0;
    click(kMenuX, kStatusY);
    // One click per step, counted from the new game's speed of 30.
    for (int s = 30; s < kFastestSpeed; ++s) click_in(control_area(status_layout::Control::SpeedUp), 0.2);
    click_in(control_area(status_layout::Control::Save));
    click_in(control_area(status_layout::Control::Ok));
    // The year turns after some fifty weeks of a second: its report ends on any key.
    for (double t = 55.0; t < 85.0; t += 1.0) backend.key(t, "x");
    // The keys above do not move this clock, so it is set past the last one, at 84.
    at = 86.0;
    click(kMenuX, kStatusY);
    click_in(control_area(status_layout::Control::Save));
    click_in(control_area(status_layout::Control::Ok));
    backend.key(at + 2.0, kKeyEscape);
}
