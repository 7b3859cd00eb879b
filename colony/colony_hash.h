// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fingerprint of the whole colony, for telling two runs of the same
// session apart: the saved game's bytes and the advice codes, hashed.

#include <cstdint>
#include <string>

#include "colony/colony_state.h"

std::uint64_t colony_hash(const ColonyState& state);
// 16 hex digits.
std::string colony_hash_text(const ColonyState& state);
// How the colony stands after a week, as names and values: "year 3 week 12
// population 19 rocks 480 ... hash 1a2b3c4d" (the hash's last 8 digits).
std::string colony_mark(const ColonyState& state);
