// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Built-in players: who looks at the colony once a week and gives orders,
// for balance studies and for the soak that plays the game through its
// screens. A player only decides; the orders are given through the colony's
// own order rules (colony/orders.h) or, by the soak, through the screens.
//
// `idle` gives no orders at all.
//
// `sensible` follows a few standing rules a player could keep by hand,
// looked at once a week (numbers are per week; "short" means the stock would
// not last half a year at that rate):
//  - Farmers enough that grain, fruit and (once there is a Plant) cotton for
//    the clothes come in at least as fast as they are used, more while a
//    stock is short;
//  - Laborers, six for each building under construction (one stage a week),
//    at most two buildings at a time, and only with tools to spend;
//  - once a Plant stands: Seamstresses for a cloth per woman, Craftswomen for
//    the tools the building uses and a reserve of 60;
//  - once a Child Center stands: a Teacher per 20 women;
//  - no Doctors: any Doctor puts every child under four at health 0, so the
//    colony would have no more daughters;
//  - everyone else mines or fells, in the proportion the next building's
//    missing rocks and wood ask for, with at least two Foresters, who also
//    plant the fruit trees;
//  - buildings, the first wanted one in this order, saving up for it: a Well
//    when the wells do not give what the women drink; a House when the
//    Houses (with those being built) leave room for fewer than the next
//    tenth of the colony; a Plant, a Child Center, a Town Center, a Health
//    Center (the advice asks for one) and two Temples; then, with stone and
//    wood to spare, more Houses for the daughters to come, until there is
//    room for twice the colony. Each goes on the
//    first open land that holds it, reading the map row by row.
// Women are taken from the Civilians first, then from the occupations that
// have more than they need: the best-skilled for work that depends on
// skill, the least-skilled for Laborers and Seamstresses.

#include <optional>
#include <string_view>

#include "colony/colony_state.h"

// `manual` does what the manual's "A good start" says (colony/manual_player.h).

enum class PlayerKind { Idle, Sensible, Manual };

// "idle", "sensible" or "manual"; nothing for any other name.
std::optional<PlayerKind> player_named(std::string_view name);
inline constexpr std::string_view kPlayerNames = "idle, sensible, manual";

struct PlayerOrder {
    enum class Type { Occupation, Building };
    Type type = Type::Occupation;
    int woman = 0;  // Occupation: the woman's slot
    Occupation occupation = Occupation::Civilian;
    BuildingKind kind = BuildingKind::None;  // Building: the kind, paid for, with its top-left tile
    int column = 0;
    int row = 0;
};

// The next order the player gives to the colony as it stands, or nothing
// when she is content for this week. Giving it changes what comes next.
// `manual` takes her week's counts once, at its start: this is the first
// order of a week starting now, and only play_week plays her whole week.
std::optional<PlayerOrder> next_order(PlayerKind player, const ColonyState& state);

// Bounds a week's orders even if an order would not settle what asked for it.
inline constexpr int kMaxOrdersPerWeek = 2 * kMaxWomen + 16;

// One week's orders, given through the colony's order rules until the player
// is content (or an order is refused, which a sound player's never is).
// Returns the number of orders given.
int play_week(PlayerKind player, ColonyState& state);
