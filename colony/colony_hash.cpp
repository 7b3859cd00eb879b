// SPDX-License-Identifier: GPL-3.0-or-later
#include "colony/colony_hash.h"

#include <cstdio>

#include "colony/saved_game.h"

namespace {

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash) {
    for (const char ch : bytes) {
        hash ^= static_cast<unsigned char>(ch);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

std::uint64_t colony_hash(const ColonyState& state) {
    std::uint64_t hash = fnv1a(saved_game_text(state), 14695981039346656037ull);
    return fnv1a(state.advice_codes, hash);
}

std::string colony_hash_text(const ColonyState& state) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(colony_hash(state)));
    return text;
}

std::string colony_mark(const ColonyState& s) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "year %d week %d population %d rocks %d wood %d fruit %d grain %d water %d cotton %d clothes %d "
                  "tools %d hash %08llx",
                  s.year, s.week, s.women_count, s.rocks, s.wood, s.fruit, s.grain, s.water, s.cotton, s.clothes,
                  s.tools, static_cast<unsigned long long>(colony_hash(s) & 0xffffffffu));
    return text;
}
