// SPDX-License-Identifier: GPL-3.0-or-later
#include "colony/colony_hash.h"

#include <cstdio>

#include "colony/saved_game.h"
#include "numbers/fnv1a_hash.h"

std::uint64_t colony_hash(const ColonyState& state) {
    // The saved text is hashed first and its result carried into the hash of the advice codes, so
    // one number depends on both.
    return fnv1a_64(state.advice_codes, fnv1a_64(saved_game_text(state)));
}

std::string colony_hash_text(const ColonyState& state) { return hex64(colony_hash(state)); }

std::string colony_mark(const ColonyState& s) {
    // The longest line fits: 87 characters of labels, 18 for three 16-bit values, 88 for eight
    // 32-bit ones and 8 hash digits make 201.
    char text[256];
    std::snprintf(text, sizeof text,
                  "year %d week %d population %d rocks %d wood %d fruit %d grain %d water %d cotton %d clothes %d "
                  "tools %d hash %08llx",
                  s.year, s.week, s.women_count, s.rocks, s.wood, s.fruit, s.grain, s.water, s.cotton, s.clothes,
                  s.tools, static_cast<unsigned long long>(colony_hash(s) & 0xffffffffu));
    return text;
}
