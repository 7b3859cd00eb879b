// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the island map reader. A refused map leaves the
// colony's map untouched; an accepted one starts a new game that saves and
// loads back to the same bytes and then plays a few weeks, so the weekly turn
// and the tree planting meet whatever letters a map can hold.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "colony/island_map.h"
#include "colony/new_game.h"
#include "colony/random.h"
#include "colony/saved_game.h"
#include "colony/weekly_turn.h"

namespace {
struct SilentView final : TurnView {};
constexpr int kWeeksPlayed = 60;  // past a new year, so the year's end runs too
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TerrainMap map;
    map.rows[1] = "untouched";
    const TerrainMap before = map;
    if (!island_map_from_text(text, map).empty()) {
        if (!(map == before)) __builtin_trap();  // a refused map changed the colony
        return 0;
    }
    ColonyState state;
    Random random(static_cast<std::uint32_t>(size));
    start_new_game(state, map, random);
    const std::string saved = saved_game_text(state);
    ColonyState loaded;
    if (!parse_saved_game(saved, loaded)) __builtin_trap();  // an accepted map the save cannot carry
    if (saved_game_text(loaded) != saved) __builtin_trap();

    SilentView view;
    for (int week = 0; week < kWeeksPlayed; ++week) {
        if (weekly_turn(state, random, view) != TurnResult::Running) break;
    }
    return 0;
}
