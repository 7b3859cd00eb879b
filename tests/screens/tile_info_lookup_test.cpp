// SPDX-License-Identifier: GPL-3.0-or-later
// Which record the map inspection finds for a tile when buildings of the same
// kind stand side by side, above and below each other and corner to corner,
// and fruit trees share rows and columns: every tile of a crowded quarter
// must name its own building or tree, never a neighbour's.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "colony/colony_state.h"
#include "screens/tile_info_content.h"

namespace {

// The quarter, from column 3 and row 3: each letter is one building and
// covers its whole footprint; "." is open land.
constexpr int kPlanColumn = 3;
constexpr int kPlanRow = 3;
constexpr std::array<std::string_view, 7> kPlan = {
    "abc.ddeeff.",  //
    "ii..gghh...",  //
    "jjvvgghh...",  //
    "kkllmmnn...",  //
    "kkllmmnn...",  //
    "ooppqq.rsw.",  //
    "ooppqq.tux.",  //
};

struct PlannedBuilding {
    BuildingKind kind;
    int slot;
    std::int16_t occupants;  // a House's occupants, a Fountain's cats
};

// Slots out of the plan's reading order, so that for every pair of
// neighbours of one kind, one or the other comes first in the list.
const std::map<char, PlannedBuilding> kBuildings = {
    {'a', {BuildingKind::House, 17, 1}},        {'b', {BuildingKind::House, 2, 2}},
    {'c', {BuildingKind::House, 9, 3}},         {'d', {BuildingKind::Plant, 14, 0}},
    {'e', {BuildingKind::Plant, 3, 0}},         {'f', {BuildingKind::Plant, 20, 0}},
    {'i', {BuildingKind::HealthCenter, 12, 0}}, {'j', {BuildingKind::HealthCenter, 5, 0}},
    {'v', {BuildingKind::HealthCenter, 21, 0}}, {'g', {BuildingKind::Temple, 15, 0}},
    {'h', {BuildingKind::Temple, 4, 0}},        {'m', {BuildingKind::Temple, 22, 0}},
    {'n', {BuildingKind::Temple, 6, 0}},        {'k', {BuildingKind::ChildCenter, 10, 0}},
    {'l', {BuildingKind::ChildCenter, 7, 0}},   {'o', {BuildingKind::ChildCenter, 8, 0}},
    {'p', {BuildingKind::TownCenter, 16, 0}},   {'q', {BuildingKind::TownCenter, 11, 0}},
    {'r', {BuildingKind::House, 18, 4}},        {'s', {BuildingKind::House, 13, 5}},
    {'t', {BuildingKind::House, 19, 6}},        {'u', {BuildingKind::Fountain, 23, 7}},
    {'w', {BuildingKind::Fountain, 24, 8}},     {'x', {BuildingKind::Fountain, 25, 9}},
};

char plan_letter(int column, int row) {
    const int i = row - kPlanRow;
    const int j = column - kPlanColumn;
    if (i < 0 || i >= static_cast<int>(kPlan.size()) || j < 0 || j >= static_cast<int>(kPlan[0].size())) {
        return '.';
    }
    return kPlan[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
}

// Every tile of the plan, and a ring of open land around it.
template <typename Visit>
void for_each_tile(Visit visit) {
    for (int r = kPlanRow - 1; r <= kPlanRow + static_cast<int>(kPlan.size()); ++r) {
        for (int c = kPlanColumn - 1; c <= kPlanColumn + static_cast<int>(kPlan[0].size()); ++c) visit(c, r);
    }
}

class CrowdedQuarter : public testing::Test {
protected:
    void SetUp() override {
        for (int r = 1; r <= kMapRows; ++r) {
            state.map_rows.rows[static_cast<std::size_t>(r)] = std::string(kMapColumns, 'E');
        }
        for (int s = 1; s <= kMaxBuildings; ++s) state.buildings[static_cast<std::size_t>(s)] = Building{};
        state.buildings[1] = Building{BuildingKind::FixedEntry, 1, 1, 5, 0, 0};
        // Each letter's record at its top-left tile, its kind's digit on every tile.
        std::map<char, bool> anchored;
        for_each_tile([&](int c, int r) {
            const char letter = plan_letter(c, r);
            if (letter == '.') return;
            const PlannedBuilding& b = kBuildings.at(letter);
            state.map_rows.set(c, r, static_cast<char>('0' + static_cast<int>(b.kind)));
            if (anchored[letter]) return;
            anchored[letter] = true;
            state.buildings[static_cast<std::size_t>(b.slot)] =
                Building{b.kind, static_cast<std::int16_t>(c), static_cast<std::int16_t>(r), 3, 4, b.occupants};
        });
        // The plan itself must draw each building as its footprint, whole.
        for (const auto& [letter, b] : kBuildings) {
            const Building& record = state.buildings[static_cast<std::size_t>(b.slot)];
            const Footprint size = building_footprint(b.kind);
            int tiles = 0;
            for_each_tile([&](int c, int r) { tiles += plan_letter(c, r) == letter; });
            ASSERT_EQ(tiles, size.columns * size.rows) << letter;
            for (int dc = 0; dc < size.columns; ++dc) {
                for (int dr = 0; dr < size.rows; ++dr) {
                    ASSERT_EQ(plan_letter(record.col + dc, record.row + dr), letter) << letter;
                }
            }
        }
    }

    ColonyState state;
};

TEST_F(CrowdedQuarter, EveryTileNamesTheBuildingThatCoversIt) {
    int looked_at = 0;
    for_each_tile([&](int c, int r) {
        const char letter = plan_letter(c, r);
        if (letter == '.') return;
        const PlannedBuilding& b = kBuildings.at(letter);
        EXPECT_EQ(building_slot_on_tile(state, b.kind, c, r), b.slot)
            << "tile (" << c << ", " << r << ") belongs to " << letter;
        ++looked_at;
    });
    EXPECT_EQ(looked_at, 57);
}

TEST_F(CrowdedQuarter, OpenLandBesideTheBuildingsBelongsToNone) {
    for_each_tile([&](int c, int r) {
        if (plan_letter(c, r) != '.') return;
        for (int kind = 1; kind <= 8; ++kind) {
            EXPECT_EQ(building_slot_on_tile(state, static_cast<BuildingKind>(kind), c, r), 0)
                << "kind " << kind << " at (" << c << ", " << r << ")";
        }
        const InspectionContent content = inspection_content(state, c, r);
        ASSERT_EQ(content.line_count, 1);
        EXPECT_EQ(content.lines[0].text, "Nothing is here!");
    });
}

TEST_F(CrowdedQuarter, EachHouseAndFountainTellsItsOwnCount) {
    for_each_tile([&](int c, int r) {
        const char letter = plan_letter(c, r);
        if (letter == '.') return;
        const PlannedBuilding& b = kBuildings.at(letter);
        const InspectionContent content = inspection_content(state, c, r);
        SCOPED_TRACE(testing::Message() << "tile (" << c << ", " << r << ") belongs to " << letter);
        if (b.kind == BuildingKind::House) {
            ASSERT_EQ(content.line_count, 3);
            EXPECT_EQ(content.lines[2].text, "Occupants : " + std::to_string(b.occupants));
        } else if (b.kind == BuildingKind::Fountain) {
            ASSERT_EQ(content.line_count, 3);
            EXPECT_EQ(content.lines[2].text, "Cats : " + std::to_string(b.occupants));
        } else {
            EXPECT_EQ(content.line_count, 2);
        }
    });
}

TEST_F(CrowdedQuarter, EachLargeBuildingTellsItsOwnStage) {
    // Neighbours of one kind in different stages wherever two values allow it.
    const std::string complete = "dfjgnkp";
    auto is_complete = [&](char letter) { return complete.find(letter) != std::string::npos; };
    for (const auto& [letter, b] : kBuildings) {
        state.buildings[static_cast<std::size_t>(b.slot)].stage = is_complete(letter) ? 5 : 2;
    }
    for_each_tile([&](int c, int r) {
        const char letter = plan_letter(c, r);
        if (letter == '.') return;
        const InspectionContent content = inspection_content(state, c, r);
        ASSERT_GE(content.line_count, 2);
        EXPECT_EQ(content.lines[1].text, is_complete(letter) ? "Complete" : "Under Construction")
            << "tile (" << c << ", " << r << ") belongs to " << letter;
    });
}

TEST_F(CrowdedQuarter, OfTwoRecordsOnOneTileTheFirstSlotCounts) {
    // A second record of Temple h in a later slot, and one of House b.
    const Building h = state.buildings[4];
    state.buildings[30] = Building{h.kind, h.col, h.row, 5, 4, 0};
    state.buildings[31] = Building{BuildingKind::House, 4, 3, 5, 4, 40};
    for (const auto& [c, r] : {std::pair{9, 4}, {10, 4}, {9, 5}, {10, 5}}) {
        EXPECT_EQ(building_slot_on_tile(state, BuildingKind::Temple, c, r), 4) << c << "," << r;
    }
    EXPECT_EQ(building_slot_on_tile(state, BuildingKind::House, 4, 3), 2);
    EXPECT_EQ(inspection_content(state, 4, 3).lines[2].text, "Occupants : 2");
}

// ---- fruit trees ------------------------------------------------------------

struct PlannedTree {
    int slot;
    TreeKind kind;
    int column;
    int row;
    std::int16_t stage;
    std::int16_t birds;
    const char* name;
};

// Trees sharing rows and columns, in slots out of their order on the map.
constexpr PlannedTree kTrees[] = {
    {9, TreeKind::Orange, 20, 10, 5, 1, "Orange Tree"}, {3, TreeKind::Apple, 21, 10, 5, 2, "Apple Tree"},
    {7, TreeKind::Plum, 20, 11, 5, 3, "Plum Tree"},     {2, TreeKind::Apricot, 22, 11, 2, 0, "Apricot Tree"},
    {5, TreeKind::Apple, 21, 12, 5, 5, "Apple Tree"},   {1, TreeKind::Plum, 22, 10, 5, 6, "Plum Tree"},
};

class CrowdedOrchard : public testing::Test {
protected:
    void SetUp() override {
        for (int r = 1; r <= kMapRows; ++r) {
            state.map_rows.rows[static_cast<std::size_t>(r)] = std::string(kMapColumns, 'E');
        }
        for (int t = 1; t <= kMaxTrees; ++t) state.trees[static_cast<std::size_t>(t)] = FruitTree{};
        for (const PlannedTree& t : kTrees) {
            state.map_rows.set(t.column, t.row, 'G');
            state.trees[static_cast<std::size_t>(t.slot)] = FruitTree{
                t.kind, static_cast<std::int16_t>(t.column), static_cast<std::int16_t>(t.row), t.stage, 40, t.birds};
        }
        // An empty slot, before them all in the list, naming one of their tiles.
        state.trees[4] = FruitTree{TreeKind::None, 21, 12, 5, 0, 4};
    }

    ColonyState state;
};

TEST_F(CrowdedOrchard, EachTreeTileNamesItsOwnTree) {
    for (const PlannedTree& t : kTrees) {
        SCOPED_TRACE(testing::Message() << "tree of slot " << t.slot << " at (" << t.column << ", " << t.row << ")");
        EXPECT_EQ(tree_slot_on_tile(state, t.column, t.row), t.slot);
        const InspectionContent content = inspection_content(state, t.column, t.row);
        ASSERT_EQ(content.line_count, 3);
        EXPECT_EQ(content.icon_sprite, 34 + static_cast<int>(t.kind));
        EXPECT_EQ(content.lines[0].text, t.name);
        EXPECT_EQ(content.lines[1].text, t.stage < 5 ? "Growing" : "Full Grown");
        EXPECT_EQ(content.lines[2].text, "Birds : " + std::to_string(t.birds));
    }
}

TEST_F(CrowdedOrchard, TilesBesideTheTreesHoldNone) {
    // (21, 11) shares its row and its column with trees, but holds none.
    for (const auto& [c, r] : {std::pair{21, 11}, {20, 12}, {22, 12}, {19, 10}, {23, 11}}) {
        EXPECT_EQ(tree_slot_on_tile(state, c, r), 0) << c << "," << r;
    }
}

}  // namespace
