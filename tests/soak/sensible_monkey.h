// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A player who plays well, through the game's own screens: once a week she
// looks at the colony and gives the sensible player's orders (colony/
// players.h, the same decisions ostmere-sim's studies use), each building
// through the construction menu and its placement, the occupations in one
// visit to the roster. The orders are first worked out on a copy of the
// colony with the colony's own order rules; after the screens have given
// them the colony must equal that copy.

#include <string>

#include "colony/colony_state.h"
#include "kit/backends/headless_backend.h"
#include "shell/game.h"

struct SensibleTally {
    long buildings = 0;    // placed through the construction screen
    long occupations = 0;  // given through the roster
    long roster_visits = 0;
    long roster_moves = 0;  // Down presses to reach the women
};

class SensibleMonkey {
public:
    explicit SensibleMonkey(HeadlessBackend& backend) : backend_(backend) {}

    // This week's orders through the screens, right after a weekly turn (the
    // next one must be at least a screen visit away). Empty when the colony
    // came out as the orders' copy, otherwise what differs.
    std::string give_orders(Game& game);

    // Loads the saved game through the status screen's Load button, then OK.
    // False when the status screen did not come back.
    bool load_saved_game(Game& game);

    // One pass of the map between the orders: a key waits for the year panel
    // or the first-birth announcement, and the clock skips to the next week.
    void quiet_pass_setup(Game& game);

    const SensibleTally& tally() const { return tally_; }

private:
    // Runs main-loop passes until the scripted input is used up (at most `limit`).
    bool run_script(Game& game, int limit);
    std::string place(Game& game, BuildingKind kind, int column, int row);
    std::string staff(Game& game, const ColonyState& planned);

    HeadlessBackend& backend_;
    SensibleTally tally_;
};
