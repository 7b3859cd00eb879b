// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/colony/colony_fixtures.h"

#include <algorithm>

#include "colony/island_map.h"
#include "colony/orders.h"
#include "numbers/rounding.h"

#ifndef OSTMERE_COLONY_FIXTURES
#error "OSTMERE_COLONY_FIXTURES names the folder of the test island"
#endif

namespace {

// Both ends can come up. For 4 to 80 the die has 77 sides: a 1 gives 4 and a 77 gives 80. The
// caller must keep hi at or above lo. The full 16-bit range, -32768 to 32767, needs 65536 sides,
// which still fits an int.
int draw(Random& random, int lo, int hi) { return lo + random.d(hi - lo + 1) - 1; }

}  // namespace

std::string fixture_map_path() { return std::string(OSTMERE_COLONY_FIXTURES) + "/island.map"; }

// The map is read from disk again on each call, so a test may change its copy without touching
// another's.
TerrainMap fixture_map() {
    TerrainMap map;
    read_island_map(fixture_map_path(), map);
    return map;
}

ColonyState empty_colony() {
    ColonyState state;
    set_new_game_values(state);
    state.map_rows = fixture_map();
    place_builtin_records(state);
    // The count is cleared last, so whatever the steps before it set does not matter. Only the
    // count changes; add_women then fills from slot 1.
    state.women_count = 0;
    return state;
}

Woman make_woman(std::int16_t age, Occupation occupation, std::int16_t skill) {
    Woman w;
    w.set_name("Tessa");
    w.age = age;
    w.skill1 = w.skill2 = w.skill3 = w.skill4 = w.skill5 = w.skill6 = skill;
    // A hundred years below zero is what keeps children away; stable_colony relies on it together
    // with a birth rate of 0. Callers that want births overwrite the field, as full_colony does.
    w.years_since_birth = -100;
    w.health = 10;
    w.occupation = occupation;
    return w;
}

void add_women(ColonyState& state, int count, const Woman& woman) {
    // The count is raised before it is used as an index, so the first woman goes into slot 1 and
    // slot 0 stays unused. Nothing here stops at kMaxWomen; the caller must leave room for count
    // more.
    for (int i = 0; i < count; ++i) state.women[static_cast<std::size_t>(++state.women_count)] = woman;
}

int add_building(ColonyState& state, BuildingKind kind, std::int16_t col, std::int16_t row, std::int16_t stage) {
    // Slot 1 holds a built-in building, so the first one added to an empty colony lands in slot 2.
    // The tests count on that number.
    const int slot = used_building_slots(state) + 1;
    state.buildings[static_cast<std::size_t>(slot)] = Building{kind, col, row, stage, 4, 0};
    // The built_ tallies must follow each change of the buildings, or a building added at stage 5
    // would not be counted as complete.
    recount_building_tallies(state);
    return slot;
}

ColonyState full_colony(std::uint32_t seed) {
    Random random(seed);
    ColonyState state = empty_colony();
    for (int i = 1; i <= kMaxWomen; ++i) {
        Woman w =
            make_woman(static_cast<std::int16_t>(draw(random, 4, 80)), static_cast<Occupation>(i % kOccupationCount),
                       static_cast<std::int16_t>(draw(random, 1, 10)));
        // The second skill is the one that may be 0, so it is drawn again over the value
        // make_woman gave it.
        w.skill2 = static_cast<std::int16_t>(draw(random, 0, 10));
        w.years_since_birth = static_cast<std::int16_t>(draw(random, 0, 30));
        add_women(state, 1, w);
    }
    for (int b = 2; b <= kMaxBuildings; ++b) {
        // The kinds repeat every 8 slots and the stages every 5, so for the kinds that are built
        // in steps each pairing turns up within 40 slots. Slot 2 gets kind 3 at stage 3, slot 8
        // gets kind 1 at stage 4.
        const auto kind = static_cast<BuildingKind>(1 + b % 8);
        // A Fountain or a Well has no building stages here: it is put down complete, at stage 5.
        const bool placed_complete = kind == BuildingKind::Fountain || kind == BuildingKind::Well;
        const auto stage = static_cast<std::int16_t>(placed_complete ? 5 : 1 + b % 5);
        // Column and row use the same remainder, so the buildings share twenty spots on a diagonal
        // from (11, 2) to (30, 21). The overlap does no harm to the map, since add_building leaves
        // the letters alone.
        add_building(state, kind, static_cast<std::int16_t>(11 + b % 20), static_cast<std::int16_t>(2 + b % 20), stage);
    }
    // Slots 1 to 4 hold the built-in trees. Slot 5 becomes kind 2 at column 6, row 20, stage 1.
    for (int t = 5; t <= kMaxTrees; ++t) {
        state.trees[static_cast<std::size_t>(t)] = FruitTree{static_cast<TreeKind>(1 + t % 4),
                                                             static_cast<std::int16_t>(1 + t % 8),
                                                             static_cast<std::int16_t>(15 + t % 9),
                                                             static_cast<std::int16_t>(1 + t % 5),
                                                             85,
                                                             0};
    }
    state.tools = 5000;
    return state;
}

ColonyState stable_colony() {
    ColonyState state = empty_colony();
    // 300 women of 20..59 at full skill; their children are more than a
    // century away at birth rate 0, and the Doctors keep every adult alive.
    struct Crew {
        Occupation occupation;
        int count;
    };
    constexpr Crew kCrews[] = {
        {Occupation::Farmer, 160},     {Occupation::Seamstress, 30}, {Occupation::Doctor, 15},
        {Occupation::Teacher, 15},     {Occupation::Miner, 10},      {Occupation::Forester, 10},
        {Occupation::Craftswoman, 20}, {Occupation::Laborer, 20},    {Occupation::Civilian, 20},
    };
    // This index runs on across the crews, so the ages keep cycling through 20 to 59 and do not
    // start over at 20 for each. The Doctors begin at index 190, which gives 20 + 30 = 50.
    int i = 0;
    for (const Crew& crew : kCrews) {
        for (int k = 0; k < crew.count; ++k, ++i)
            add_women(state, 1, make_woman(static_cast<std::int16_t>(20 + i % 40), crew.occupation));
    }
    state.birth_rate = 0.0f;
    // Houses for everyone above 50 (6 each), Wells for the water, one of each
    // of the others, two Temples, and two buildings still to be built.
    std::int16_t col = 11, row = 2;
    // Lays buildings side by side from column 11, each starting where the one before it ended, and
    // keeps the position between calls through the captured col and row.
    const auto place = [&](BuildingKind kind, std::int16_t stage) {
        const Footprint f = building_footprint(kind);
        // The right edge may reach column 31 at most. A building two columns wide at column 31
        // would end at 32, so it starts again at column 11, two rows down. The comma keeps both
        // assignments under the if.
        if (col + f.columns - 1 > 31) col = 11, row = static_cast<std::int16_t>(row + 2);
        add_building(state, kind, col, row, stage);
        // add_building writes only the record, so the map letters have to be marked separately to
        // agree with it.
        mark_building_tiles(state.map_rows, kind, col, row);
        col = static_cast<std::int16_t>(col + f.columns);
    };
    for (int w = 0; w < 4; ++w) place(BuildingKind::Well, 5);
    place(BuildingKind::Fountain, 5);
    for (int h = 0; h < 40; ++h) place(BuildingKind::House, 5);
    place(BuildingKind::TownCenter, 5);
    place(BuildingKind::Temple, 5);
    place(BuildingKind::Temple, 5);
    place(BuildingKind::Plant, 5);
    place(BuildingKind::HealthCenter, 5);
    place(BuildingKind::ChildCenter, 5);
    // These two start at stage 1, so the building pass still has something to work on.
    place(BuildingKind::House, 1);
    place(BuildingKind::Temple, 1);
    // These are the rates that completing the first TownCenter sets. Here it is placed already
    // complete, so no building pass does that and they are written by hand.
    state.rate_rocks = 75, state.rate_wood = 50, state.rate_cotton = 25, state.rate_fruit = 7;
    state.rate_grain = 25, state.rate_spare = 7, state.rate_tools = 15;
    // Every tree slot full grown, on the forest ground.
    int t = 5;
    // The scan stops when the ground or the slots run out, and t moves on only when a tree is
    // placed, so the used slots have no gaps. Letter and record are changed together to keep map
    // and trees in step.
    for (int r = 14; r <= 24 && t <= kMaxTrees; ++r) {
        for (int c = 1; c <= 8 && t <= kMaxTrees; ++c) {
            if (state.map_rows.at(c, r) != map_letter::kForestGround) continue;
            state.map_rows.set(c, r, map_letter::kTree);
            state.trees[static_cast<std::size_t>(t)] = FruitTree{
                static_cast<TreeKind>(1 + t % 4), static_cast<std::int16_t>(c), static_cast<std::int16_t>(r), 5, 0, 1};
            ++t;
        }
    }
    state.rocks = state.wood = state.fruit = state.grain = state.water = state.clothes = 100000;
    state.cotton = 0;
    state.tools = 1000;
    return state;
}

ColonyState random_valid_colony(Random& random) {
    ColonyState state;
    // Gives every field a sound value first, so that anything not drawn below is still valid.
    set_new_game_values(state);
    // Map rows of any printable letters but the comma, never starting with a blank.
    for (int r = 1; r <= kMapRows; ++r) {
        std::string row;
        const int length = draw(random, 0, 40);
        for (int c = 0; c < length; ++c) {
            char letter = static_cast<char>(draw(random, ' ', '~'));
            // A letter that is not allowed is replaced and not drawn again, so each position costs
            // exactly one draw.
            if (letter == ',' || (c == 0 && letter == ' ')) letter = 'E';
            row += letter;
        }
        state.map_rows.rows[static_cast<std::size_t>(r)] = row;
    }
    state.week = static_cast<std::int16_t>(draw(random, 1, 52));
    state.year = static_cast<std::int16_t>(draw(random, 0, 32767));
    // Mostly small colonies, with one in four ranging up to the full 500.
    state.women_count = static_cast<std::int16_t>(random.d(4) == 1 ? draw(random, 0, 500) : draw(random, 0, 60));
    for (int i = 1; i <= state.women_count; ++i) {
        Woman& w = state.women[static_cast<std::size_t>(i)];
        std::string name(static_cast<std::size_t>(draw(random, 1, 5)), 'a');
        for (char& c : name) c = static_cast<char>(draw(random, '!', '~'));
        // A comma anywhere replaces the whole name. The substitute has five letters, the longest
        // length drawn above.
        if (name.find(',') != std::string::npos) name = "Comma";
        w.set_name(name);
        // One age in ten may run up to the largest 16-bit value, to reach ages that ordinary play
        // would hardly give.
        w.age = static_cast<std::int16_t>(random.d(10) == 1 ? draw(random, 0, 32767) : draw(random, 0, 90));
        w.skill1 = static_cast<std::int16_t>(draw(random, 1, 10));
        w.skill2 = static_cast<std::int16_t>(draw(random, 0, 10));
        w.skill3 = static_cast<std::int16_t>(draw(random, 1, 10));
        w.skill4 = static_cast<std::int16_t>(draw(random, 1, 10));
        w.skill5 = static_cast<std::int16_t>(draw(random, 1, 10));
        w.skill6 = static_cast<std::int16_t>(draw(random, 1, 10));
        w.years_since_birth = static_cast<std::int16_t>(draw(random, -32768, 32767));
        w.health = static_cast<std::int16_t>(draw(random, 0, 10));
        w.occupation = static_cast<Occupation>(draw(random, 0, 8));
    }
    place_builtin_records(state);
    // Drawn after the built-in records are placed, so that the placing cannot overwrite it.
    state.buildings[1].occupants = static_cast<std::int16_t>(draw(random, 0, 32767));
    // The last building slot in use; 1 leaves only the built-in building. Slots 2 to m are filled
    // without a gap.
    const int m = draw(random, 1, 240);
    for (int b = 2; b <= m; ++b) {
        const auto kind = static_cast<BuildingKind>(draw(random, 1, 8));
        const Footprint f = building_footprint(kind);
        const bool placed_complete = kind == BuildingKind::Fountain || kind == BuildingKind::Well;
        // The position is limited by the footprint so the whole building stays on the map: one two
        // columns wide may start at kMapColumns - 1 at the latest. Values in braces are evaluated
        // left to right, so the draws keep this order.
        state.buildings[static_cast<std::size_t>(b)] = Building{
            kind,
            static_cast<std::int16_t>(draw(random, 1, kMapColumns - f.columns + 1)),
            static_cast<std::int16_t>(draw(random, 1, kMapRows - f.rows + 1)),
            static_cast<std::int16_t>(placed_complete ? 5 : draw(random, 1, 5)),
            static_cast<std::int16_t>(draw(random, -32768, 32767)),
            static_cast<std::int16_t>(draw(random, 0, 32767)),
        };
    }
    const int trees = draw(random, 0, kMaxTrees);
    for (int t = 1; t <= kMaxTrees; ++t) {
        // Trees fill slots 1 up to the drawn number and the rest are emptied. The built-in trees
        // are overwritten as well, so a colony may have no trees at all.
        state.trees[static_cast<std::size_t>(t)] =
            t > trees
                ? FruitTree{}
                : FruitTree{
                      static_cast<TreeKind>(draw(random, 1, 4)),      static_cast<std::int16_t>(draw(random, 1, 32)),
                      static_cast<std::int16_t>(draw(random, 1, 24)), static_cast<std::int16_t>(draw(random, 1, 5)),
                      static_cast<std::int16_t>(draw(random, 0, 89)), static_cast<std::int16_t>(draw(random, 0, 6))};
    }
    // One rate in five is drawn from nearly the whole 32-bit range. 2147483520 is the largest
    // single below 2 to the power 31, so a factor below 1 cannot carry the conversion past the
    // largest integer.
    for (std::int32_t* rate : {&state.rate_rocks, &state.rate_wood, &state.rate_cotton, &state.rate_fruit,
                               &state.rate_grain, &state.rate_spare, &state.rate_tools}) {
        *rate = static_cast<std::int32_t>(random.d(5) == 1 ? random.next() * 2147483520.0f : draw(random, 0, 100));
    }
    for (std::int32_t* stock : {&state.rocks, &state.wood, &state.cotton, &state.fruit, &state.grain, &state.clothes,
                                &state.tools, &state.water}) {
        *stock = draw(random, 0, 500000);
    }
    state.speed = static_cast<std::int16_t>(draw(random, 1, 60));
    // The birth rates the status screen can reach, or any single in 0..1.
    float rate = 1.0f;
    // The first way walks from 1.0 in up to 30 steps of 0.1 and clamps after each, so a step up at
    // 1.0 is lost. Adding singles step by step keeps the small rounding errors that such a walk
    // collects.
    if (random.d(2) == 1) {
        for (int step = draw(random, 0, 30); step > 0; --step)
            rate = std::clamp(rate + (random.d(2) == 1 ? 0.1f : -0.1f), 0.0f, 1.0f);
    } else {
        rate = random.next();
    }
    state.birth_rate = rate;
    state.first_birth_mark = static_cast<std::int16_t>(draw(random, 0, 2));
    // The buildings were written straight into the array, without add_building, so the tallies are
    // counted once here at the end.
    recount_building_tallies(state);
    return state;
}

int RecordingView::count(const std::string& what) const {
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.what == what; }));
}
