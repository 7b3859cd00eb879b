// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/tile_info_content.h"

#include <string_view>

#include "colony/stages.h"
#include "present/text.h"
#include "screens/tile_info_texts.h"

namespace {

using namespace inspection_layout;

// Works out what the inspection panel says about a tile, without drawing anything. The tile's map
// letter picks the path: a landmark text, a building looked up by its digit, a tree, or nothing.
// For buildings and trees the map only says what kind of thing to expect, and the matching record
// in the colony supplies the stage and the counts. Slots run from 1, so 0 can mean that no record
// was found, and the answer then falls back to the open land text.
void add(InspectionContent& content, std::string text, const TilePlace& place) {
    // The count doubles as the next free index. There is room for three lines, and each builder
    // here adds at most three.
    content.lines[static_cast<std::size_t>(content.line_count++)] =
        InspectionLine{std::move(text), place.column, place.row, place.colour};
}

InspectionContent landmark(const Landmark& mark) {
    InspectionContent content;
    int row = kLandmarkFirstRow;
    for (const std::string_view line : mark.lines) {
        if (!line.empty()) add(content, std::string(line), TilePlace{kLandmarkColumn, row, kWhite});
        // The row advances for an empty line too, so a text after a gap would keep its own row.
        ++row;
    }
    return content;
}

// The pointer leads into the constant table, so it stays valid. nothing_here() uses the result
// without a null test, so the table must keep an entry for kOpenLand.
const Landmark* landmark_for(char letter) {
    for (const Landmark& mark : kLandmarks) {
        if (mark.letter == letter) return &mark;
    }
    return nullptr;
}

// Open land's one line, for a record the map promises but the colony lacks.
InspectionContent nothing_here() { return landmark(*landmark_for(map_letter::kOpenLand)); }

// The building's col and row are its top-left tile, and the far edges are exclusive: col 10 with 3
// columns covers 10 to 12.
bool covers(const Building& building, int column, int row) {
    const Footprint size = building_footprint(building.kind);
    return column >= building.col && column < building.col + size.columns && row >= building.row &&
           row < building.row + size.rows;
}

// The digit serves both as the BuildingKind and as the index into kBuildingLooks, so the two must
// stay in the same order and the caller must pass only digits inside the table.
InspectionContent building_content(const ColonyState& state, int digit, int column, int row) {
    const auto kind = static_cast<BuildingKind>(digit);
    const int slot = building_slot_on_tile(state, kind, column, row);
    if (slot == 0) return nothing_here();
    const Building& building = state.buildings[static_cast<std::size_t>(slot)];
    const BuildingLook& look = kBuildingLooks[static_cast<std::size_t>(digit)];

    InspectionContent content;
    content.icon_sprite = look.icon_sprite;
    add(content, std::string(look.name), kBuildingName);
    add(content, std::string(building.stage < kCompleteStage ? kUnderConstruction : kComplete), kBuildingState);
    // The occupants field counts people in a house and cats at a fountain; other kinds get no
    // third line.
    if (building.kind == BuildingKind::House) {
        add(content, std::string(kOccupants) + format_number(building.occupants), kBuildingCount);
    } else if (building.kind == BuildingKind::Fountain) {
        add(content, std::string(kCats) + format_number(building.occupants), kBuildingCount);
    }
    return content;
}

InspectionContent tree_content(const ColonyState& state, int column, int row) {
    const int slot = tree_slot_on_tile(state, column, row);
    if (slot == 0) return nothing_here();
    const FruitTree& tree = state.trees[static_cast<std::size_t>(slot)];
    // The slot search accepts only kinds from Orange to Apricot, which bounds the name index
    // below.
    const int kind = static_cast<int>(tree.kind);

    InspectionContent content;
    content.icon_sprite = kind + kTreeSpriteOffset;
    add(content, std::string(kTreeNames[static_cast<std::size_t>(kind)]), kTreeName);
    add(content, std::string(tree.stage < kFullGrownStage ? kGrowing : kFullGrown), kTreeState);
    add(content, std::string(kBirds) + format_number(tree.birds), kTreeBirds);
    return content;
}

}  // namespace

// The icon stays 0, so the announcement is text only.
InspectionContent first_birth_content() {
    InspectionContent content;
    int row = kAnnouncementFirstRow;
    for (const std::string_view line : kAnnouncement) {
        add(content, std::string(line), TilePlace{kAnnouncementTextColumn, row++, kWhite});
    }
    return content;
}

int building_slot_on_tile(const ColonyState& state, BuildingKind kind, int column, int row) {
    for (int slot = 1; slot <= kMaxBuildings; ++slot) {
        const Building& building = state.buildings[static_cast<std::size_t>(slot)];
        // The kind must match as well, so a building of another kind covering the same tile is
        // passed over.
        if (building.kind == kind && covers(building, column, row)) return slot;
    }
    return 0;
}

int tree_slot_on_tile(const ColonyState& state, int column, int row) {
    for (int slot = 1; slot <= kMaxTrees; ++slot) {
        const FruitTree& tree = state.trees[static_cast<std::size_t>(slot)];
        // A slot without a kind holds no tree, wherever it says it stands.
        if (tree.kind < TreeKind::Orange || tree.kind > TreeKind::Apricot) continue;
        if (tree.col == column && tree.row == row) return slot;
    }
    return 0;
}

InspectionContent inspection_content(const ColonyState& state, int column, int row) {
    const char letter = state.map_rows.at(column, row);
    if (const Landmark* mark = landmark_for(letter)) return landmark(*mark);
    // '3' gives 3, while a letter such as 'A' gives 17 and fails the range test below.
    const int digit = letter - '0';
    if (digit >= 1 && digit <= 9) {
        // A digit beyond the eight kinds has no building behind it either.
        if (digit >= static_cast<int>(kBuildingLooks.size())) return nothing_here();
        return building_content(state, digit, column, row);
    }
    if (letter == map_letter::kTree) return tree_content(state, column, row);
    return {};
}
