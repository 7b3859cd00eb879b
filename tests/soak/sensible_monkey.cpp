// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/soak/sensible_monkey.h"

#include "colony/orders.h"
#include "colony/players.h"
#include "screens/construction_table.h"
#include "screens/roster_table.h"
#include "screens/status_layout.h"
#include "shell/game_run.h"

namespace {

// The main menu's buttons (x 10..89): the construction screen and the roster.
constexpr ClickArea kBuildButton{10, 33, 89, 60};
constexpr ClickArea kWomenButton{10, 61, 89, 88};
constexpr ClickArea kStatusButton{10, 89, 89, 116};
// A key no screen acts on: it ends the year panel's and the announcement's wait.
constexpr std::string_view kHarmlessKey = " ";
// Between two scripted steps: enough for a press, its release and the
// button's animation.
constexpr double kStep = 0.3;
constexpr double kHold = 0.05;
// The roster reads one key a pass; keys come this far apart, so that the
// kit's key queue never fills up however many women there are to reach.
constexpr double kKeyGap = 0.05;
// Passes of the main loop a screen visit may take before it counts as stuck.
constexpr int kPassLimit = 50;

int middle_x(const ClickArea& a) { return (a.x1 + a.x2) / 2; }
int middle_y(const ClickArea& a) { return (a.y1 + a.y2) / 2; }

std::string_view key_for(Occupation occupation) {
    for (const roster::OccupationButton& button : roster::kOccupationButtons) {
        if (button.occupation == occupation) return button.key;
    }
    return {};
}

bool give_on_copy(ColonyState& copy, const PlayerOrder& order) {
    if (order.type == PlayerOrder::Type::Building) {
        return place_building(copy, order.kind, order.column, order.row).outcome == PlacementOutcome::Placed;
    }
    return give_occupation(copy, order.woman, order.occupation) == OccupationOutcome::Given;
}

std::string difference(const ColonyState& real, const ColonyState& planned) {
    if (real.women_count != planned.women_count) return "the number of women";
    for (int i = 1; i <= real.women_count; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (real.women[slot].occupation != planned.women[slot].occupation) {
            return "the occupation of woman " + std::to_string(i);
        }
    }
    if (real.buildings != planned.buildings) return "the building records";
    if (real.map_rows != planned.map_rows) return "the map";
    if (real.rocks != planned.rocks || real.wood != planned.wood) return "the rocks or the wood";
    return "";
}

}  // namespace

void SensibleMonkey::quiet_pass_setup(Game& game) {
    if (backend_.pending_events() == 0) backend_.key_now(kHarmlessKey);
    // Straight to just before the next week; the passes between would only animate.
    for (double step : {8.0, 1.0, 0.1}) {
        while (!game.week_clock.due(backend_.now() + step)) backend_.advance(step);
    }
}

bool SensibleMonkey::run_script(Game& game, int limit) {
    for (int pass = 0; pass < limit; ++pass) {
        const PassOutcome outcome = main_loop_pass(game);
        if (!outcome.keep_running) return false;
        if (backend_.pending_events() == 0) return true;
    }
    return false;
}

bool SensibleMonkey::load_saved_game(Game& game) {
    const auto area_of = [](status_layout::Control control) {
        for (const auto& c : status_layout::kControls) {
            if (c.control == control) return c.area;
        }
        return ClickArea{};
    };
    const ClickArea load = area_of(status_layout::Control::Load), ok = area_of(status_layout::Control::Ok);
    double at = backend_.now() + 0.02;
    backend_.click(at, middle_x(kStatusButton), middle_y(kStatusButton), 0, kHold);
    backend_.click(at += kStep, middle_x(load), middle_y(load), 0, kHold);
    backend_.click(at += kStep, middle_x(ok), middle_y(ok), 0, kHold);
    return run_script(game, kPassLimit);
}

std::string SensibleMonkey::place(Game& game, BuildingKind kind, int column, int row) {
    const construction::KindEntry& entry = construction::kind_entry(static_cast<int>(kind));
    const ClickArea item = construction::frame_area(entry);
    const ClickArea ok = construction::kOkArea;
    const int x = 20 * column - 10, y = 20 * row - 10;
    double at = backend_.now() + 0.02;
    backend_.click(at, middle_x(kBuildButton), middle_y(kBuildButton), 0, kHold);
    backend_.click(at += kStep, middle_x(item), middle_y(item), 0, kHold);
    backend_.click(at += kStep, middle_x(ok), middle_y(ok), 0, kHold);
    backend_.move_mouse(at += kStep, x, y);
    backend_.click(at += kStep, x, y, 0, kHold);
    if (!run_script(game, kPassLimit)) return "the construction screen did not come back";
    ++tally_.buildings;
    return "";
}

std::string SensibleMonkey::staff(Game& game, const ColonyState& planned) {
    double at = backend_.now() + 0.02;
    backend_.click(at, middle_x(kWomenButton), middle_y(kWomenButton), 0, kHold);
    at += kStep;
    // The list opens at woman 1; each Down moves the bar one woman on.
    int selected = 1;
    for (int i = 1; i <= game.state.women_count; ++i) {
        const Occupation wanted = planned.women[static_cast<std::size_t>(i)].occupation;
        if (game.state.women[static_cast<std::size_t>(i)].occupation == wanted) continue;
        for (; selected < i; ++selected, ++tally_.roster_moves) backend_.key(at += kKeyGap, kKeyDown);
        backend_.key(at += kKeyGap, key_for(wanted));
        ++tally_.occupations;
    }
    backend_.key(at += kKeyGap, kKeyEscape);
    ++tally_.roster_visits;
    if (!run_script(game, kPassLimit)) return "the roster did not come back";
    return "";
}

std::string SensibleMonkey::give_orders(Game& game) {
    // The first birth is announced at the start of the next pass: a key
    // closes the announcement before any order begins.
    if (game.state.first_birth_mark == 1) {
        backend_.key_now(kHarmlessKey);
        if (!run_script(game, kPassLimit)) return "the first birth's announcement did not close";
    }
    // The week's orders worked out first, on a copy, with the colony's rules.
    ColonyState planned = game.state;
    bool occupations = false;
    for (int given = 0; given < kMaxOrdersPerWeek; ++given) {
        const auto order = next_order(PlayerKind::Sensible, planned);
        if (!order) break;
        if (!give_on_copy(planned, *order)) return "the colony refused one of the sensible player's orders";
        if (order->type == PlayerOrder::Type::Building) {
            // Buildings come before any occupation change a week asks for.
            if (occupations) return "a building was wanted after the occupations";
            if (std::string why = place(game, order->kind, order->column, order->row); !why.empty()) return why;
            if (std::string why = difference(game.state, planned); !why.empty()) {
                return "after placing a building through the screens, " + why + " differs";
            }
        } else {
            occupations = true;
        }
    }
    if (occupations) {
        if (std::string why = staff(game, planned); !why.empty()) return why;
    }
    if (std::string why = difference(game.state, planned); !why.empty()) {
        return "after the roster, " + why + " differs from the orders";
    }
    return "";
}
