// SPDX-License-Identifier: GPL-3.0-or-later
// Fruit trees: Foresters plant them on forest ground, they grow through five
// stages of 80..89 weeks each, and full-grown trees carry birds.

#include "colony/stages.h"
#include "colony/turn_steps.h"
#include "numbers/rounding.h"

namespace {

// Only this corner of the island is searched for forest ground.
constexpr int kPlantingFirstRow = 14;
constexpr int kPlantingLastRow = 24;
constexpr int kPlantingFirstColumn = 1;
constexpr int kPlantingLastColumn = 8;
constexpr int kTreeKinds = 4;
constexpr int kMaxBirds = 6;

// INT(r x 10) + 80: the weeks a growth stage lasts.
std::int16_t stage_countdown(Random& random) {
    return static_cast<std::int16_t>(int_floor(static_cast<double>(random.next()) * 10.0) + 80);
}

}  // namespace

void plant_tree(ColonyState& state, TurnQuantities& q, Random& random, TurnView& view) {
    for (int row = kPlantingFirstRow; row <= kPlantingLastRow; ++row) {
        for (int col = kPlantingFirstColumn; col <= kPlantingLastColumn; ++col) {
            if (state.map_rows.at(col, row) != map_letter::kForestGround) continue;
            state.map_rows.set(col, row, map_letter::kTree);
            const int slot = q.trees_in_use + 1;
            FruitTree& tree = state.trees[static_cast<std::size_t>(slot)];
            tree.kind = static_cast<TreeKind>(random.d(kTreeKinds));
            tree.col = static_cast<std::int16_t>(col);
            tree.row = static_cast<std::int16_t>(row);
            tree.stage = kFirstStage;
            tree.countdown = stage_countdown(random);
            tree.birds = 0;
            view.tree_planted(state, slot);
            ++q.trees_in_use;
            return;
        }
    }
}

void tree_pass(ColonyState& state, Random& random, TurnView& view) {
    for (int t = 1; t <= kMaxTrees; ++t) {
        FruitTree& tree = state.trees[static_cast<std::size_t>(t)];
        if (static_cast<int>(tree.kind) <= 0) continue;
        if (tree.stage < kFullGrownStage) --tree.countdown;
        const std::int16_t stage_before = tree.stage;
        if (tree.countdown <= 0 && tree.stage < kFullGrownStage) {
            ++tree.stage;
            tree.countdown = stage_countdown(random);
        }
        if (tree.stage == kFullGrownStage) tree.birds = static_cast<std::int16_t>(random.d(kMaxBirds));
        if (tree.stage != stage_before) view.tree_grown(state, t);
    }
}
