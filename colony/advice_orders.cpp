// SPDX-License-Identifier: GPL-3.0-or-later
#include "colony/advice_orders.h"

#include <utility>

void note_advice(ColonyState& state, char code) { state.advice_codes.push_back(code); }

// The exchange hands over the codes and leaves an empty string, so none is read twice.
std::string take_advice(ColonyState& state) { return std::exchange(state.advice_codes, std::string()); }
