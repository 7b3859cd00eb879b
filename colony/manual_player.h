// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player who does what the manual's "A good start" says, and nothing
// else, once a week: she places the buildings the rules below ask for, then
// takes the counts of women they ask for once, from the colony as the week
// found it with those buildings placed, and gives work until the counts are
// met (so a short week makes one more Farmer, as the manual says, and not one
// more after every order). The rules (n is the number of women):
//  - a Well at once, and one more for every further 100 women;
//  - half the women (rounded up) Farmers, never fewer than farm now, and
//    one more each week while grain or fruit is under 100 for each woman or
//    clothes under 50 (Laborers, Seamstresses and the Craftswoman first);
//  - a Plant first of the other buildings, alone; then a House whenever
//    the Houses (50 women without any, six more each) leave room for fewer
//    than a fifth more women than there are (at least six); then a Town
//    Center; at most two rising at a time, each ordered when Build shows
//    its price in bright green;
//  - five Laborers while a building rises, eleven while two do, back to
//    their work when they stand;
//  - once the Plant stands: one Seamstress for every ten women and one
//    Craftswoman;
//  - no Teachers and no Doctors;
//  - everyone else (newborn daughters too) mines or fells, half and half.
// A woman is taken from the Civilians first, then from work that has more
// women than it needs.

#include <optional>

#include "colony/colony_state.h"
#include "colony/players.h"

// One week's orders; returns how many were given.
int play_manual_week(ColonyState& state);

// The first order of a week that starts from this colony. Giving it and
// asking again is not her week: she takes her counts only once a week.
std::optional<PlayerOrder> manual_first_order(const ColonyState& state);
